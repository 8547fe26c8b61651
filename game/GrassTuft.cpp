/*
 * Takes a tuft of grass through growing in, idle wiggles and being pulled out. Start schedules
 * GrowGrass, which sets the grow timer and begins the NoticeMe chain; ShrinkGrass sets the shrink
 * timer. Update advances both: the grow timer counts down and rests at 0, the shrink timer counts
 * up and rests at 1. Both phases share _startYOffset and _targetYOffset, as local heights while
 * growing and as world heights while shrinking.
 */
#include "game/GrassTuft.h"

#include "game/CharacterBase.h"
#include "game/GameManager.h"
#include "game/ParticleManager.h"
#include "game/Tile.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/EaseCurves.h"
#include "platform/render/Material.h"
#include "platform/tween/TransformTweens.h"

using platform::Random;
using platform::Vector3;

void GrassTuft::Awake() {
    if (!_rend) _rend = platform::Ref(GetComponentInChildren<platform::MeshRenderer>(true));
    if (!_box) _box = platform::Ref(GetComponentInChildren<platform::BoxCollider>(true));
    if (_grassObj) {
        platform::Transform* grass = _grassObj->transform();
        // The height set in the scene is the resting one: 0.1 gives a start height of 0.5, where
        // the grass is placed until growing begins.
        _targetYOffset = grass->localPosition().y;
        _startYOffset = 5.0f * _targetYOffset;
        Vector3 p = grass->localPosition();
        p.y = _startYOffset;
        grass->localPosition(p);
    }
    if (_rend) _rend->material();
    if (_box) _box->enabled(false);
    // 1 means that no pull is running. Left at its default of 0, Update would play the shrink at
    // once and switch the grass off.
    _shrinkAnimTime = 1.0f;
}

void GrassTuft::Start() {
    const float r1 = Random::value();
    const float r2 = Random::value();
    // The sum of two random numbers favours the middle of the range. The delay runs from 0.7 to
    // about 1.37 s, which spreads out tufts that start together.
    Invoke("GrowGrass", (r1 + r2) * 0.333f + 0.7f);
}

void GrassTuft::GrowGrass() {
    if (_grassObj) _grassObj->SetActive(true);
    _tuftAnimTime = 1.0f;
    const float r1 = Random::value();
    const float r2 = Random::value();
    // The first wiggle comes 0.5 to 2.5 s from now; growing itself takes about 0.54 s (0.75 /
    // GROW_RATE).
    Invoke("NoticeMe", r1 + 0.5f + r2);
}

void GrassTuft::NoticeMe() {
    // The punch of ShrinkGrass sets the flag too, so a wiggle that falls due during it schedules
    // no other.
    if (TWEENING) return;
    Punch(0.618f);
    const float r1 = Random::value();
    const float r2 = Random::value();
    Invoke("NoticeMe", (r1 + r2) * 1.5f + 1.0f);
}

void GrassTuft::Punch(float height) {
    TWEENING = true;
    // The callback holds a Ref and not a raw this, as the tuft may be destroyed before the tween
    // completes.
    platform::Ref<GrassTuft> self(this);
    platform::TransformTweens::PunchScale(transform(), Vector3(0.0f, height, 0.0f), 1.0f, 2, 1.382f)
        ->SetTarget(gameObject())
        .OnComplete([self] {
            if (GrassTuft* tuft = self.get()) tuft->TWEENING = false;
        });
}

void GrassTuft::ShrinkGrass() {
    _shrinkAnimTime = 0.0f;
    if (_grassObj) {
        // A world height, so it stays valid when the grass gets a new parent below. Both offsets
        // take it, so the blend in Update gives this height at every step: grass at 1.2 is held at
        // 0.7 while the cutoff rises.
        const float y = _grassObj->transform()->position().y - 0.5f;
        _targetYOffset = y;
        _startYOffset = y;
        CharacterBase* player = GameManager::_pPlayer();
        if (Tile* tile = player ? player->_pTileUnderFoot() : nullptr)
            _grassObj->transform()->SetParent(tile->transform());
    }
    if (platform::GameObject* fx = ParticleManager::Get_GrassPullFX())
        platform::Instantiate(fx, transform()->position() + Vector3(0.0f, 0.18f, 0.0f),
                              platform::Quaternion::identity());
    if (!TWEENING) Punch(0.382f);
}

void GrassTuft::SetCutoff(float value) {
    if (_rend)
        if (platform::Material* m = _rend->material()) m->SetFloat("_Cutoff", value);
}

void GrassTuft::Update() {
    const float dt = platform::Time::deltaTime();
    // The cutoff falls from 1 to about 0.62 as the timer runs from 1 to 0.25, which lets more and
    // more of the texture through.
    if (_tuftAnimTime > 0.0f) {
        _tuftAnimTime -= dt * GROW_RATE;
        SetCutoff(_tuftAnimTime * 0.5f + 0.5f);
        // The grass starts at its resting height and bounces towards the start height;
        // the step ends before the bounce settles.
        const float b = platform::EaseCurves::OutBounce(1.0f - _tuftAnimTime, 1.0f);
        if (_grassObj) {
            platform::Transform* grass = _grassObj->transform();
            Vector3 p = grass->localPosition();
            p.y = b * _startYOffset + (1.0f - b) * _targetYOffset;
            grass->localPosition(p);
        }
        // Both tests come after the subtraction, so a long frame that jumps past 0.5 and 0.25
        // together still switches the collider on before the timer is put to rest.
        if (_tuftAnimTime < 0.5f && _box) _box->enabled(true);
        if (_tuftAnimTime < 0.25f) _tuftAnimTime = 0.0f;
    }
    if (_shrinkAnimTime < 1.0f) {
        _shrinkAnimTime += dt * SHRINK_RATE;
        SetCutoff(_shrinkAnimTime * 0.5f + 0.5f);
        const float a = platform::EaseCurves::InQuint(1.0f - _shrinkAnimTime, 1.0f);
        if (_grassObj) {
            platform::Transform* grass = _grassObj->transform();
            Vector3 p = grass->position();
            p.y = a * _startYOffset + (1.0f - a) * _targetYOffset;
            grass->position(p);
        }
        // Reached after about 0.62 s (0.382 / SHRINK_RATE), with the cutoff near 0.69. Setting the
        // timer to 1 keeps this block from running again until the next pull.
        if (_shrinkAnimTime > 0.382f) {
            if (_grassObj) _grassObj->SetActive(false);
            _shrinkAnimTime = 1.0f;
        }
    }
}

// GrowGrass and NoticeMe are registered by name because Invoke is given their names as text; a
// rename has to change both places.
VEMLAK_REGISTER_TYPE(GrassTuft, "GrassTuft", "GrassTuft") {
    using T = GrassTuft;
    type.Base<platform::Behaviour>()
        .Field("_grassObj", &T::_grassObj)
        .Field("_rend", &T::_rend)
        .Field("_box", &T::_box)
        .Method("GrowGrass", &T::GrowGrass)
        .Method("NoticeMe", &T::NoticeMe);
}
