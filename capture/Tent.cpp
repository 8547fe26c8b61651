/*
 * Runs one tent's life: loading and saving its state, sizing its circle, passing between enemy,
 * neutral and player, upgrading, and being retaken when a timer runs out. Awake loads the record
 * and paints the look; Start reads the team index and schedules SetupTent, which sizes the circle
 * and sets up either the upgrader or the enemy team. Upgrading a tent other than the home tent
 * starts its recapture timer, which Update counts down until EnemyCaptureTent gives the tent back
 * to the enemy. The owner flags, level and circle size are shared by these steps.
 */
#include "capture/Tent.h"

#include <algorithm>
#include <cmath>

#include "capture/AISpawner.h"
#include "capture/PVPTeamSpawner.h"
#include "capture/Rope.h"
#include "capture/TentUpgrader.h"
#include "game/GameManager.h"
#include "game/Player.h"
#include "game/ReactBounce.h"
#include "game/ReactShock.h"
#include "game/SaveData.h"
#include "game/TileLocked.h"
#include "persistence/SaveDataFacade.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/text/InvariantText.h"
#include "platform/tween/TransformTweens.h"

using platform::Debug;
using platform::Vector3;
using Facade = ZarvikEngine::SaveData::SaveDataFacade;

namespace {

constexpr float START_ROPE_TIGHTNESS = 0.18f;
constexpr float CIRCLE_FRACTION = 0.37142858f;
constexpr float FIRST_LEVEL_SHARE = 0.332f;
constexpr float UPGRADER_SPREAD = 0.30769232f;
constexpr float UPGRADER_STEP = 1.125f;
constexpr float CIRCLE_TWEEN_SECONDS = 1.75f;
constexpr float SETUP_STAGGER_SECONDS = 1.82f;
constexpr float GIVE_ITEM_FIRST_SECONDS = 1.0f;
constexpr float GIVE_ITEM_REPEAT_SECONDS = 0.75f;

std::string Text(float value) {
    return platform::InvariantText::ToString(value);
}

std::string Text(bool value) {
    return platform::InvariantText::ToString(value);
}

}  // namespace

// The key joins the truncated position, the parent's tag and the ID: a tent at x 12.7, z -3.4 with
// ID 2 under a parent tagged Zone gets T-12_-3_Zonetent2. Moving, reparenting or renumbering a
// tent can therefore change its key, and its stored state is then no longer found.
std::string Tent::_pSaveKey() const {
    const Vector3 p = transform()->position();
    const platform::Transform* parent = transform()->parent();
    const std::string tag = parent ? parent->gameObject()->tag() : std::string();
    return "T-" + std::to_string(static_cast<int>(p.x)) + "_" +
           std::to_string(static_cast<int>(p.z)) + "_" + tag + "tent" + std::to_string(ID);
}

bool Tent::_pPlayerInsideCirclePerimeter() const {
    const CharacterBase* player = GameManager::_pPlayer();
    if (!player) return false;
    // The circle size is a diameter: with 10 the player must be nearer than 5, height difference
    // included.
    return Vector3::Distance(transform()->position(), player->_pPosition()) <
           _ropeCircleSize * 0.5f;
}

Player* Tent::ThePlayer() const {
    if (Player* assigned = _player.get()) return assigned;
    return dynamic_cast<Player*>(GameManager::_pPlayer());
}

// Points straight into the save record, so writing through it changes the stored time. Null means
// there is no record or the ID is outside the slots, and callers then skip recapture. A short list
// is padded with zeros, which read as no timer running. Fetch it anew for each use, as a resize
// can move the entries.
float* Tent::RecaptureTimer() const {
    SaveData* record = GameManager::_pSaveData();
    if (!record || !record->_data || ID < 0 || ID >= RECAPTURE_TIMER_SLOTS) return nullptr;
    auto& timers = record->_data->_tentRecaptureTimes;
    if (timers.size() < RECAPTURE_TIMER_SLOTS) timers.resize(RECAPTURE_TIMER_SLOTS, 0.0f);
    return &timers[static_cast<std::size_t>(ID)];
}

namespace {
// The scene's manager, if any; asking for the instance would make one.
const GameManager* SceneManagerOf() {
    const auto managers = platform::World::Current().FindObjectsOfType<GameManager>();
    return managers.empty() ? nullptr : managers.front();
}
}  // namespace

// Without a manager in the scene the answer is 0, which Start and SetupTent take as a cue to keep
// the circle size they have.
float Tent::RadiusForLvl(int lvl) const {
    const GameManager* manager = SceneManagerOf();
    return manager ? manager->GetTentRadiusForLvl(lvl) : 0.0f;
}

void Tent::Awake() {
    _startRopeTightness = START_ROPE_TIGHTNESS;
    if (ID < 0 || ID >= RECAPTURE_TIMER_SLOTS)
        Debug::LogError("Tent " + name() + ": ID " + std::to_string(ID) +
                            " has no recapture timer slot; it is never retaken",
                        this);
    // Load runs before the visuals are painted, because it takes the enemy materials from
    // renderers that UpdateTentVisual may repaint in the neutral or player look.
    Load();
    if (!_subscribedToSave) {
        _subscribedToSave = true;
        Facade::_pOnSave().Add(platform::Delegate<void()>(this, &Tent::Save));
    }
    UpdateTentVisual();
}

void Tent::OnDestroy() {
    _tasks.Cancel();
    if (_subscribedToSave) Facade::_pOnSave().Remove(platform::Delegate<void()>(this, &Tent::Save));
    _subscribedToSave = false;
}

void Tent::Load() {
    const std::string key = _pSaveKey();
    _lvl = Facade::GetInt(key, _lvl);
    // Without level visuals the level has no upper bound to keep to.
    const int top =
        _tentVisualByLvl.empty() ? std::max(1, _lvl) : static_cast<int>(_tentVisualByLvl.size());
    // With three level visuals a stored 5 becomes 3 and a stored 0 becomes 1, so level - 1 stays a
    // valid index into the visuals.
    if (_lvl < 1 || _lvl > top) {
        const int clamped = std::clamp(_lvl, 1, top);
        Debug::LogWarning("Tent " + name() + ": stored level " + std::to_string(_lvl) +
                              " is outside 1.." + std::to_string(top) + ", using " +
                              std::to_string(clamped),
                          this);
        _lvl = clamped;
    }
    // Tent 0 belongs to the player whatever the record says.
    _capturedByPlayer = Facade::GetBool(key + "_capturedByPlayer", _pCapturedByPlayer()) || ID == 0;
    _isNeutral = Facade::GetBool(key + "_isNeutral", _isNeutral);
    _shouldCaptureTentOnInit = _capturedByPlayer;
    Debug::Log("_shouldCaptureTentOnInit:" + Text(_shouldCaptureTentOnInit) + " tent:" + name());
    // The enemy look is the scene's: a later load would find the grey or the player's look.
    if (_radiusSphereMeshRend && !_enemyLookTaken) {
        _enemyLookTaken = true;
        _baseEnemyTentSphereMaterial = platform::Ref(_radiusSphereMeshRend->sharedMaterial());
        if (_dottedRadiusMeshRend)
            _baseEnemyTentDottedPerimeterMaterial =
                platform::Ref(_dottedRadiusMeshRend->sharedMaterial());
        if (_mainTentMeshRend)
            _baseEnemyTentMaterial = platform::Ref(_mainTentMeshRend->sharedMaterial());
    }
}

void Tent::Save() {
    const std::string key = _pSaveKey();
    Facade::SetInt(key, _lvl);
    Facade::SetBool(key + "_capturedByPlayer", _pCapturedByPlayer());
    Facade::SetBool(key + "_isNeutral", _isNeutral);
    if (const PVPTeamSpawner* site = _pvpTeamSpawner.get())
        Facade::SetInt(key + "_TeamIndex", site->GetActiveTeamIndex());
}

void Tent::Start() {
    _pvpTeamSpawner = platform::Ref(GetComponent<PVPTeamSpawner>());
    if (_pvpTeamSpawner)
        _activePVPTeamIndex = Facade::GetInt(_pSaveKey() + "_TeamIndex", _activePVPTeamIndex);
    if (const float size = RadiusForLvl(_lvl); size > 0.0f) _ropeCircleSize = size;
    InvokeRepeating("GiveItemToPlayer", GIVE_ITEM_FIRST_SECONDS, GIVE_ITEM_REPEAT_SECONDS);
    // Setup is staggered by ID: tent 0 after 1.82 s, tent 3 after 4.82 s.
    Invoke("SetupTent", static_cast<float>(ID) + SETUP_STAGGER_SECONDS);
}

void Tent::SetupTent() {
    // The first call reloads the record and keeps the size from Start; later calls, such as the
    // one from MakeTentNeutral, take the size for the present level.
    if (_loadDone) {
        if (const float size = RadiusForLvl(_lvl); size > 0.0f) _ropeCircleSize = size;
        Debug::Log("SetupTent: _lvl:" + std::to_string(_lvl) + " _ropeCircleSize " +
                   Text(_ropeCircleSize));
    } else {
        Load();
        _loadDone = true;
    }
    // With a circle size of 10 and a level 1 radius of 10, c is 3.71 + 1.23 = 4.95 or so: the
    // effect starts at scale 2.95 and the trigger gets radius 2.47.
    const float c =
        _ropeCircleSize * CIRCLE_FRACTION + RadiusForLvl(1) * CIRCLE_FRACTION * FIRST_LEVEL_SHARE;
    _initialRopeCircleSize = c;
    platform::Transform* fx = _ropeAreaRadiusFX ? _ropeAreaRadiusFX->transform() : nullptr;
    if (fx) fx->localScale(Vector3::one() * (c - 2.0f));
    if (_triggerSphere) _triggerSphere->radius(c * 0.5f);

    if (_pCapturedByPlayer() || _isNeutral) {
        if (!_upgrader) _upgrader = platform::Ref(GetComponentInChildren<TentUpgrader>(true));
        if (TentUpgrader* upgrader = _upgrader.get()) {
            Debug::Log(gameObject()->name());
            // Continuing that example at level 1, b is 1.125 + 2.95 * 0.308 = 2.03, so the
            // upgrader is given the diagonal offset (2.03, 0, -2.03), which grows with level and
            // circle.
            const float b = static_cast<float>(_lvl) * UPGRADER_STEP + (c - 2.0f) * UPGRADER_SPREAD;
            upgrader->Setup(this, {b, 0.0f, -b});
        } else {
            Debug::LogError("UPGRADER NOT FOUND ON TENT " + name(), this);
        }
    }

    if (fx) {
        const platform::Ease ease =
            _lvl == 1 ? platform::Ease::OutExpo : platform::Ease::OutElastic;
        platform::TransformTweens::ScaleX(fx, _ropeCircleSize, CIRCLE_TWEEN_SECONDS)->SetEase(ease);
        platform::TransformTweens::ScaleZ(fx, _ropeCircleSize, CIRCLE_TWEEN_SECONDS)->SetEase(ease);
    }

    if (PVPTeamSpawner* site = _pvpTeamSpawner.get();
        site && !_pCapturedByPlayer() && !_isNeutral) {
        site->SetActiveTeamIndex(_activePVPTeamIndex);
        site->SpawnTeamIdle(this);
    }
}

// The height is the squared level capped at 6, plus 0.75, plus one per level above the first:
// 1.75, 5.75 and 8.75 for levels 1 to 3. A neutral tent is repainted; a player's tent shows the
// visual at index level - 1 and hides the others. For other owners the level visuals are left as
// they are.
void Tent::UpdateTentVisual() {
    _tentHeight =
        static_cast<float>(std::min(6, _lvl * _lvl)) + 0.75f + static_cast<float>(_lvl - 1);
    if (_isNeutral) MakeTentNeutral(false);
    if (!_pCapturedByPlayer()) return;
    platform::GameObject* shown = nullptr;
    for (std::size_t i = 0; i < _tentVisualByLvl.size(); ++i) {
        platform::GameObject* visual = _tentVisualByLvl[i].get();
        if (!visual) continue;
        const bool show = static_cast<int>(i) == _lvl - 1;
        visual->SetActive(show);
        if (show) shown = visual;
    }
    if (shown) RevealReact(shown);
}

void Tent::RevealReact(platform::GameObject* visual) {
    if (!visual) return;
    ReactShock* shock = visual->GetComponent<ReactShock>();
    if (!shock) shock = visual->AddComponent<ReactShock>();
    shock->bypassHorizontal = true;
    shock->animSpeed = (2.0f - 0.05f * static_cast<float>(_lvl + 3)) / 2.0f;
    shock->Bounce(1.0f, true);
}

void Tent::SetOwnerMaterial(platform::Material* material) {
    if (_mainTentMeshRend && material) _mainTentMeshRend->sharedMaterial(material);
}

void Tent::CaptureTentRadius() {
    if (_radiusSphereMeshRend && _playerTentSphereMaterial)
        _radiusSphereMeshRend->sharedMaterial(_playerTentSphereMaterial.get());
    if (_dottedRadiusMeshRend && _playerTentDottedPerimeterMaterial)
        _dottedRadiusMeshRend->sharedMaterial(_playerTentDottedPerimeterMaterial.get());
}

void Tent::EnemyReCaptureTentRadius() {
    if (_radiusSphereMeshRend && _baseEnemyTentSphereMaterial)
        _radiusSphereMeshRend->sharedMaterial(_baseEnemyTentSphereMaterial.get());
    if (_dottedRadiusMeshRend && _baseEnemyTentDottedPerimeterMaterial)
        _dottedRadiusMeshRend->sharedMaterial(_baseEnemyTentDottedPerimeterMaterial.get());
    SetOwnerMaterial(_baseEnemyTentMaterial.get());
}

// A neutral tent has a grey body but the player's circle. UpdateTentVisual passes false because it
// changes only the look; true also runs SetupTent, which then sets up the upgrader.
void Tent::MakeTentNeutral(bool doSetup) {
    SetOwnerMaterial(_greyscaleTentMaterial.get());
    _isNeutral = true;
    CaptureTentRadius();
    if (doSetup) SetupTent();
}

// The flag is set even without a main renderer, but the look and the notice to the player are then
// skipped. The body hidden here is the renderer's parent, which OnCapturePlayerTent shows again
// when the enemy retakes the tent.
void Tent::PlayerCaptureTent(bool onLoad) {
    _capturedByPlayer = true;
    if (!_mainTentMeshRend) return;
    if (platform::Transform* body = _mainTentMeshRend->transform()->parent())
        body->gameObject()->SetActive(false);
    CaptureTentRadius();
    UpdateTentVisual();
    if (!onLoad)
        if (Player* player = ThePlayer()) player->OnCaptureTent(this);
}

// On a neutral tent the first upgrade is the capture itself and leaves the level alone; later ones
// add a level up to the number of visuals. Even at the top level, a call draws the recapture timer
// afresh.
void Tent::UpgradeTent() {
    if (_isNeutral) {
        _capturedByPlayer = true;
        // Cleared before the capture, as UpdateTentVisual would otherwise find a neutral tent and
        // paint it grey again.
        _isNeutral = false;
        PlayerCaptureTent(false);
    } else if (_lvl < static_cast<int>(_tentVisualByLvl.size())) {
        _lvl += 1;
        if (_localShop && _lvl == 2) _localShop->gameObject()->SetActive(true);
        UpdateTentVisual();
    }
    // The home tent is never retaken, so it keeps no timer.
    float* timer = RecaptureTimer();
    if (ID == 0 || !timer) return;
    // Levels 1 and 2 keep the plain range; level 4 doubles it, so the fallback 3 to 6 becomes 6 to
    // 12.
    const float s = std::max(1.0f, static_cast<float>(_lvl) * 0.5f);
    Debug::Log("lvlScaler:" + Text(s));
    const GameManager* manager = SceneManagerOf();
    const float lo = manager ? manager->_pMinCaptureTime() : 3.0f;
    const float hi = manager ? manager->_pMaxCaptureTime() : 6.0f;
    *timer = platform::Random::Range(lo * s, hi * s);
}

void Tent::Update() {
    _ropeLifeTime += platform::Time::deltaTime();
    UpdateRecapture();
    if (_tentRope) {
        UpdateRope();
        UpdateCameraZoomLevel();
    }
}

void Tent::UpdateRecapture() {
    float* timer = RecaptureTimer();
    if (!timer || *timer <= 0.0f) return;
    if (ID == 0) {
        *timer = 0.0f;  // a timer stored for the home tent is dropped unused
        return;
    }
    // A team battle, or the player being assigned to this tent, pauses the countdown without
    // resetting it.
    if (AISpawner::PVP_ATTACK()) return;
    if (const Player* player = dynamic_cast<Player*>(GameManager::_pPlayer());
        player && player->_pAssignedTent() == this)
        return;
    *timer -= platform::Time::deltaTime();
    if (*timer >= 0.0f) return;
    *timer = 0.0f;
    if (_pCapturedByPlayer()) {
        Debug::Log("ReCapture: PVP Team Spawner, spawn next team in data list.");
        EnemyCaptureTent();
    }
}

void Tent::EnemyCaptureTent() {
    _capturedByPlayer = false;
    Debug::Log("ReCapture:" + name() + "  " +
               (_mainTentMeshRend ? _mainTentMeshRend->name() : std::string("null")));
    if (_mainTentMeshRend) StartCoroutine(OnCapturePlayerTent());
}

// Plays the retaking in three beats: the camera goes to the tent for 1.25 s, the shake and the
// state changes happen together, and 2.25 s later the camera returns to the player.
platform::Routine Tent::OnCapturePlayerTent() {
    GameManager::SetCameraTarget(GameManager::ECamera::FOLLOW, transform(), transform());
    co_await platform::WaitForSeconds{1.25f};

    GameManager::ShakeCamera(0.5f, 0.75f, 3.75f);
    if (platform::MeshRenderer* body = _mainTentMeshRend.get()) {
        ReactBounce* bounce = body->gameObject()->GetComponent<ReactBounce>();
        if (!bounce) bounce = body->gameObject()->AddComponent<ReactBounce>();
        SetOwnerMaterial(_baseEnemyTentMaterial.get());
        if (platform::Transform* parent = body->transform()->parent())
            parent->gameObject()->SetActive(true);
        bounce->Bounce(1.0f, true);
    }
    Debug::Log("ReCapture: 1");
    EnemyReCaptureTentRadius();
    for (const auto& visual : _tentVisualByLvl)
        if (visual) visual->SetActive(false);
    Debug::Log("ReCapture: 2");
    // The level drops before Save so that the record holds a level 1 tent; EnemyCaptureTent has
    // already cleared the owner flag.
    _lvl = 1;
    Save();
    if (_upgrader) _upgrader->gameObject()->SetActive(false);
    Debug::Log("ReCapture: 3");
    if (Player* player = ThePlayer()) player->OnEnemyReCaptureTent(this);
    Debug::Log("ReCapture: 4");
    if (PVPTeamSpawner* site = _pvpTeamSpawner.get()) {
        site->SelectNextTeam();
        _activePVPTeamIndex = site->GetActiveTeamIndex();
        site->SpawnTeamIdle(this);
    }
    Debug::Log("ReCapture: 5");
    co_await platform::WaitForSeconds{2.25f};

    if (const CharacterBase* player = GameManager::_pPlayer())
        GameManager::SetCameraTarget(GameManager::ECamera::FOLLOW, player->transform(),
                                     player->transform());
}

// Null drops the assignment, after which ThePlayer falls back on the manager's player; no
// transform is moved.
void Tent::AssignPlayer(Player* player) {
    _player = platform::Ref(player);
    // The rope measures the player in the tent's frame.
    if (player) player->transform()->SetParent(transform(), true);
}

// SetupTent and GiveItemToPlayer are registered because Start schedules them by name, so these
// names and the strings in Start must stay the same.
VEMLAK_REGISTER_TYPE(Tent, "Tent", "Tent") {
    using T = Tent;
    type.Base<platform::Behaviour>()
        .Field("ID", &T::ID)
        .Field("_lvl", &T::_lvl)
        .Field("_capturedByPlayer", &T::_capturedByPlayer)
        .Field("_isNeutral", &T::_isNeutral)
        .Field("_items", &T::_items)
        .Field("_tentHeight", &T::_tentHeight)
        .Field("_tentVisualByLvl", &T::_tentVisualByLvl)
        .Field("_mainTentMeshRend", &T::_mainTentMeshRend)
        .Field("_radiusSphereMeshRend", &T::_radiusSphereMeshRend)
        .Field("_dottedRadiusMeshRend", &T::_dottedRadiusMeshRend)
        .Field("_greyscaleTentMaterial", &T::_greyscaleTentMaterial)
        .Field("_playerTentSphereMaterial", &T::_playerTentSphereMaterial)
        .Field("_playerTentDottedPerimeterMaterial", &T::_playerTentDottedPerimeterMaterial)
        .Field("_ropeAreaRadiusFX", &T::_ropeAreaRadiusFX)
        .Field("_triggerSphere", &T::_triggerSphere)
        .Field("_fightDirOffset", &T::_fightDirOffset)
        .Field("_localShop", &T::_localShop)
        .Field("_tentRopeTemplate", &T::_tentRopeTemplate)
        .Field("_ropeTemplate", &T::_ropeTemplate)
        .Field("_ropeCircleSize", &T::_ropeCircleSize)
        .Field("_tentRope", &T::_tentRope)
        .Method("SetupTent", &T::SetupTent)
        .Method("GiveItemToPlayer", &T::GiveItemToPlayer);
}
