/*
 * Plays a hit reaction by moving the transform from code. OnGUI finds the components and keeps
 * looking until each is found; OnImpact records the start position, sets the animator flag and
 * starts one of two timers; LateUpdate counts that timer down and places the character each frame.
 * EndMove closes either motion by handing the position back to the controller and the agent. The
 * `_hasFound` flags gate the use of the controller and agent, so these are left alone until OnGUI
 * has found them.
 */
#include "game/CharacterHitAnim.h"

#include <algorithm>

#include "app/CameraManager.h"
#include "game/ParticleManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/EaseCurves.h"
#include "platform/math/Mathf.h"

using platform::Vector3;

void CharacterHitAnim::Awake() {
    _hasFoundAnimator = false;
    _hasFoundCharacterController = false;
    _hasFoundNavMeshAgent = false;
}

namespace {
// Keeps first-seen order, on which `_selectedIndex` depends, and lets the parameters be listed
// again after a new search without doubling names.
void AddOnce(std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}
}  // namespace

void CharacterHitAnim::ListParameters() {
    using Type = platform::AnimatorControllerParameterType;
    for (const auto& p : _animator->parameters()) {
        if (p.type == Type::Bool) AddOnce(_paramsBool, p.name);
        if (p.type == Type::Float) AddOnce(_paramsFloat, p.name);
        if (p.type == Type::Int) AddOnce(_paramsInt, p.name);
    }
}

void CharacterHitAnim::OnGUI() {
    if (!_hasFoundAnimator) {
        _animator = platform::Ref(GetComponentInChildren<platform::Animator>());
        _hasFoundAnimator = static_cast<bool>(_animator);
        if (_animator) ListParameters();
    }
    if (!_hasFoundCharacterController) {
        _characterController =
            platform::Ref(GetComponentInChildren<platform::CharacterController>());
        _hasFoundCharacterController = static_cast<bool>(_characterController);
    }
    if (!_hasFoundNavMeshAgent) {
        _navAgent = platform::Ref(GetComponentInChildren<platform::NavMeshAgent>());
        _hasFoundNavMeshAgent = static_cast<bool>(_navAgent);
    }
    // Without an editor, a change of the designer's choices counts as the GUI's change.
    const DesignerChoice now = Choice();
    // The first pass has no earlier choice to compare with, so it never counts as a change.
    const bool changed = _hasChoice && !(now == _lastChoice);
    _lastChoice = now;
    _hasChoice = true;
    if (changed) {
        platform::Debug::Log("GUI CHANGED");
        // Clearing the flags makes the next OnGUI pass search again; until then OnImpact and
        // EndMove skip the controller, and EndMove skips the agent.
        _hasFoundAnimator = false;
        _hasFoundCharacterController = false;
        _hasFoundNavMeshAgent = false;
    }
}

void CharacterHitAnim::OnImpact() {
    if (_hasFoundCharacterController && _characterController) {
        // The controller stays off while LateUpdate writes the position directly; EndMove turns it
        // on again.
        _characterController->enabled(false);
        if (_animator) {
            _animator->Play("Idle");
            _animator->SetBool("RUN", false);
        }
    }
    // A name already set wins over the index. One taken from the list is stored, so later impacts
    // reuse it, and LateUpdate needs it to clear the same flag.
    if (_impactAnimName.empty() && !_paramsBool.empty() && _selectedIndex >= 0 &&
        _selectedIndex < static_cast<int>(_paramsBool.size()))
        _impactAnimName = _paramsBool[_selectedIndex];
    platform::Debug::Log("HIT ON IMPACT:" + _impactAnimName);
    if (!_impactAnimName.empty() && _animator) _animator->SetBool(_impactAnimName, true);
    CameraManager::SetCameraPlayerTakeHit();
    CameraManager::ShakeCamera(0.382f, 0.75f, 5.0f);
    platform::Transform* t = transform();
    // Both motions are computed from this point rather than step by step, so frame rate errors do
    // not add up.
    _baseImpactPos = t->position();
    if (_hitType == HitType::PUSH_BACK) {
        _pushBackAnimTime = 1.0f;
        const Vector3 f = t->forward();
        _impactDir = Vector3(f.x, 0.0f, f.z);
        const float r1 = platform::Random::value();
        const float r2 = platform::Random::value();
        // Two random values add 0 to 0.5 to the scale. With scale 1 and draws of 0.4 and 0.8, m is
        // 1.3, so a character at z = 5 facing +z ends at z = 3.7. The height is kept.
        const float m = _movementScale + (r1 + r2) * 0.25f;
        _endImpactPos =
            Vector3(_baseImpactPos.x - f.x * m, _baseImpactPos.y, _baseImpactPos.z - f.z * m);
        if (platform::GameObject* dust = ParticleManager::Get_PushedBackDustFX()) {
            // The dust appears halfway along the push, raised above the ground line between the
            // two points.
            const Vector3 at = (t->position() + _endImpactPos) * 0.5f + Vector3::up() * 1.382f;
            platform::Object::Destroy(
                platform::Instantiate(dust, at, platform::Quaternion::identity()), 1.25f);
        }
    } else {
        _takeDamageAnimTime = 1.0f;
    }
}

void CharacterHitAnim::EndMove() {
    if (_hasFoundCharacterController && _characterController) _characterController->enabled(true);
    // The motion bypassed the agent, so it is warped to the final position; callers must therefore
    // place the transform before calling EndMove.
    if (_hasFoundNavMeshAgent && _navAgent) _navAgent->Warp(transform()->position());
}

void CharacterHitAnim::LateUpdate() {
    platform::Transform* t = transform();
    const float dt = platform::Time::deltaTime();
    if (_hasFoundAnimator && _animator && !_impactAnimName.empty() &&
        _animator->GetBool(_impactAnimName)) {
        for (int layer = 0; layer < _animator->layerCount(); ++layer) {
            // A normalized time of 1 is one full play of the state. The first layer to reach it
            // clears the flag, without waiting for the others.
            if (_animator->GetCurrentAnimatorStateInfo(layer).normalizedTime >= 1.0f) {
                _animator->SetBool(_impactAnimName, false);
                break;
            }
        }
    }
    if (_takeDamageAnimTime > 0.0f) {
        // Falls at two per second, so the reaction lasts half a second.
        _takeDamageAnimTime -= 2.0f * dt;
        if (_takeDamageAnimTime <= 0.0f) {
            _takeDamageAnimTime = 0.0f;
            // Land on the base height, not on the last step above it.
            const Vector3 p = t->position();
            t->position({p.x, _baseImpactPos.y, p.z});
            CameraManager::ResetZoomToDefault(false);
            EndMove();
        } else {
            // By default the height follows the timer: it starts near the top and sinks evenly. At
            // 0.8 with scale 1 the character is 0.8 above the base.
            float h = _takeDamageAnimTime;
            if (_hitType == HitType::JUMP_UP_RECOIL) {
                const float b =
                    1.0f - platform::EaseCurves::OutBounce(1.0f - _takeDamageAnimTime, 1.0f);
                // The recoil starts at up to 2.618 times the scale and comes down with a bounce; b
                // goes from 1 to 0 as the timer runs out.
                h = b * b * 2.618f;
            }
            const Vector3 p = t->position();
            // Only the height is written; x and z are taken from the current position, so other
            // sideways movement survives.
            t->position({p.x, _baseImpactPos.y + h * _movementScale, p.z});
        }
    }
    if (_pushBackAnimTime > 0.0f) {
        float p = _pushBackAnimTime;
        // The speed eases from about 2.09 to 1.91 during the push and goes back to 1 at the end.
        if (_animator) _animator->speed(p * p * 0.18f + 1.91f);
        p -= dt;
        _pushBackAnimTime = p;
        // The easing input stays within [0, 1]: no overshoot on the last frame.
        const float e = platform::EaseCurves::OutQuint(platform::Mathf::Clamp01(1.0f - p), 1.0f);
        // The timer runs for one second. At p = 1 the blend gives the start point; at p = 0 or
        // below e is 1, which gives exactly the end point.
        t->position(_baseImpactPos * (1.0f - e) + _endImpactPos * e);
        // Trail puffs are made once per frame during roughly the first 0.18 seconds, so their
        // number depends on the frame rate.
        if (p > 0.82f) {
            if (platform::GameObject* trail = ParticleManager::Get_DustTrailFX()) {
                const float v =
                    (platform::Random::value() + platform::Random::value()) * 0.125f + 0.95f;
                const Vector3 pos = t->position();
                platform::GameObject* made = platform::Instantiate(
                    trail, Vector3(pos.x, 3.5f + v, pos.z), platform::Quaternion::identity());
                // Scales the prefab's own size, so later puffs are smaller: at p = 0.9 the factor
                // is about 0.56.
                made->transform()->localScale(made->transform()->localScale() * (p * 0.618f));
                made->transform()->rotation(platform::Quaternion::LookRotation(Vector3::up()));
                platform::Object::Destroy(made, 0.382f);
            }
        }
        // Ends also when a step lands exactly on 0.
        if (p <= 0.0f) {
            EndMove();
            _baseImpactPos = t->position();
            if (_animator) _animator->speed(1.0f);
            if (p == 0.0f) _pushBackAnimTime = -1e-6f;
        }
    }
}

VEMLAK_REGISTER_TYPE(CharacterHitAnim, "CharacterHitAnim", "CharacterHitAnim") {
    using T = CharacterHitAnim;
    type.Base<platform::Behaviour>()
        .Field("_coloredDust", &T::_coloredDust)
        .Field("_hitType", &T::_hitType)
        .Field("_movementScale", &T::_movementScale)
        .Field("_selectedIndex", &T::_selectedIndex)
        .Field("_impactAnimName", &T::_impactAnimName)
        .Method("OnImpact", &T::OnImpact);
}
