/*
 * Runs a shop that takes payment in small instalments and spawns a soldier when the cost is met.
 * Start sets the shop up at once or waits for the game manager; SetupShop then starts it or waits
 * for its tile to unlock. From there one endless routine does the selling, gated by _canPurchase,
 * which the trigger hooks switch. Each payment lowers _purchaseCost at once, while the displayed
 * number follows when the flying resource lands. Update only turns the sign after a sale.
 */
#include "game/InfantryShop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/AudioHelper.h"
#include "app/TarrowBuildInfo.h"
#include "capture/AISpawner.h"
#include "capture/Tent.h"
#include "game/GameFlights.h"
#include "game/GameManager.h"
#include "game/ObjectPool.h"
#include "game/ResourceManager.h"
#include "game/SaveData.h"
#include "game/ScreenGame.h"
#include "game/Tile.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"

using platform::Vector3;

namespace {

constexpr float SPAWN_DISTANCE = 7.0f;
constexpr float JUICE_ANIM_SPEED = 1.25f;
// Counted down at JUICE_ANIM_SPEED, so the animation lasts 1.5 / 1.25 = 1.2 s.
constexpr float JUICE_ANIM_TIME = 1.5f;
constexpr float AFTER_SALE_WAIT = 0.5f;
constexpr float FLIGHT_SPEED = 0.35f;

// Penner's ease-out-quint from 0 to 1.
float OutQuint(float x) {
    const float u = x - 1.0f;
    return u * u * u * u * u + 1.0f;
}

bool IsPlayer(const platform::Collider* other) {
    return other && other->gameObject()->CompareTag("Player");
}

}  // namespace

bool InfantryShop::IsDeveloperBuild() {
    // The fallback is an unlikely value, so a define that is present counts even when it is empty.
    constexpr const char* kAbsent = "\x01";
    return TarrowBuildInfo::GetDefine("DEVELOPMENT_BUILD", kAbsent) != kAbsent;
}

void InfantryShop::Start() {
    purchaseJuiceAnimSpeed = JUICE_ANIM_SPEED;
    // The offset uses a fixed world direction, so turning the shop does not move the spawn point.
    _infantrySpawnPos = transform()->position() + Vector3::back() * SPAWN_DISTANCE;
    if (GameManager::_pIsInitialised()) {
        SetupShop();
    } else if (!_subscribedToInit) {
        _subscribedToInit = true;
        GameManager::_OnInitialised().Add(
            platform::Delegate<void()>(this, &InfantryShop::SetupShopOnInitialised));
    }
}

// Each flag records that a handler was added, so only those are removed, and no event calls a
// destroyed shop. The tile is checked as well, since it may already be gone.
void InfantryShop::OnDestroy() {
    if (_subscribedToInit)
        GameManager::_OnInitialised().Remove(
            platform::Delegate<void()>(this, &InfantryShop::SetupShopOnInitialised));
    if (_subscribedToTile && _tile)
        _tile->_OnUnlock.Remove(
            platform::Delegate<void(bool)>(this, &InfantryShop::OnTileUnlocked));
}

// Without a Tile among its parents the shop shows its price but never starts selling.
void InfantryShop::SetupShop() {
    _tile = platform::Ref(GetComponentInParent<Tile>(true));
    if (Tile* tile = _tile.get()) {
        if (tile->_pIsUnlocked()) {
            StartShop(false);
        } else if (!_subscribedToTile) {
            _subscribedToTile = true;
            tile->_OnUnlock.Add(
                platform::Delegate<void(bool)>(this, &InfantryShop::OnTileUnlocked));
        }
    }
    // _purchaseCost is what is still owed, so a part-paid amount is kept and only an unset one is
    // filled in.
    if (_purchaseCost <= 0) _purchaseCost = _costToPurchase;
    UpdatePurchaseProgress();
}

void InfantryShop::StartShop(bool /*duringGameplay*/) {
    // A second routine would charge the player twice per interval, so later calls do nothing.
    if (_started) return;
    _started = true;
    _closestTent = platform::Ref(GameManager::GetClosestTent(transform()));
    const Tent* tent = _closestTent.get();
    platform::Debug::Log("Tent:" + (tent ? tent->name() : std::string()));
    StartCoroutine(Transactions());
}

platform::Routine InfantryShop::Transactions() {
    for (;;) {
        auto ready = [this] {
            return _canPurchase ||
                   (platform::Input::GetKey(platform::KeyCode::Space) && IsDeveloperBuild());
        };
        co_await platform::WaitUntil(ready);
        // Noted before paying: if it is false, only the Space shortcut ended the wait, and a
        // soldier is then spawned whatever TryPurchase returns.
        const bool couldPurchase = _canPurchase;
        const bool paidOff = TryPurchase();
        if (paidOff || !couldPurchase) {
            AISpawner::SpawnPVPMan(_infantryType, _infantrySpawnPos, _closestTent.get(), false);
            if (SaveData* record = GameManager::_pSaveData(); record && record->_data)
                record->_data->_playerTeam.push_back(_infantryType);
            if (_shopSign) {
                _purchaseJuiceAnimTime = JUICE_ANIM_TIME;
                _signBaseEuler = _shopSign->transform()->localEulerAngles();
                _signStartAngle = _signBaseEuler.y;
                _signEndAngle = _signStartAngle + 180.0f;
            }
            // A sale adds this wait to the normal interval, so with the default 0.5 s the next
            // round comes after 1 s.
            co_await platform::WaitForSeconds{AFTER_SALE_WAIT};
        }
        co_await platform::WaitForSeconds{_purchaseInterval};
    }
}

// Returns true only for the payment that clears the cost. With a cost of 10 and enough in stock,
// five payments of 2 leave 8, 6, 4, 2 and 0; the fifth resets the cost to 10 and returns true.
// With one unit in stock it pays 1, and with none it changes nothing.
bool InfantryShop::TryPurchase() {
    const int qty = std::min(ResourceManager::GetResourceCount(_purchaseResource), MAX_PAYMENT);
    if (qty < 1 || !ResourceManager::TryGetResource(_purchaseResource, qty)) return false;
    _purchaseCost -= qty;
    SendResource();
    if (_purchaseCost > 0) return false;
    _purchaseCost = _costToPurchase;
    return true;
}

void InfantryShop::SendResource() {
    AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_WHOOSH);
    // The flight may outlast the shop, so the callback holds a Ref and checks it on landing.
    platform::Ref<InfantryShop> self(this);
    GameFlights::Fly(_fromPos, transform()->position(), 0.0f, 0.0f, FLIGHT_SPEED, 0.0f,
                     ResourceManager::ResourceToMoverType(_purchaseResource),
                     GameFlights::EAction::UI_TO_WORLD, [self](bool /*flown*/) {
                         if (InfantryShop* shop = self.get()) shop->OnLanded();
                     });
}

void InfantryShop::OnLanded() {
    const Vector3 at = transform()->position();
    // No shake or impact effect in the first two seconds of a level; the sound still plays.
    if (platform::Time::timeSinceLevelLoad() > 2.0f) {
        GameManager::ShakeCamera(1.5f, 0.375f, 2.75f);
        if (platform::GameObject* fx = ObjectPool::AllocateImpactPfxFromPool(at))
            ObjectPool::ReturnImpactPfxToPool(fx, 2.0f);
    }
    if (platform::AudioSource* source = AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_PLACE_HEAVY))
        source->pitch(platform::Random::Range(0.9f, 1.1f));
    // Prepares the start point of the next flight. With none of the resource left, _fromPos keeps
    // its last value.
    if (ResourceManager::GetResourceCount(_purchaseResource) > 0)
        if (const ScreenGame* hud = ScreenGame::_pInstance())
            _fromPos = hud->GetSlotPosition(_purchaseResource);
    UpdatePurchaseProgress();
}

void InfantryShop::UpdatePurchaseProgress() {
    if (_purchaseAmountText) _purchaseAmountText->text(std::to_string(_purchaseCost));
}

void InfantryShop::OnTriggerEnter(platform::Collider* other) {
    if (!IsPlayer(other)) return;
    if (_purchaseBubble) _purchaseBubble->Show();
    if (ResourceManager::GetResourceCount(_purchaseResource) > 0)
        if (const ScreenGame* hud = ScreenGame::_pInstance())
            _fromPos = hud->GetSlotPosition(_purchaseResource);
    // Invoked by name, so the string must match the Method entry registered at the end.
    Invoke("DelayedCanPurchase", TRIGGER_DELAY);
}

void InfantryShop::OnTriggerExit(platform::Collider* other) {
    if (!IsPlayer(other)) return;
    if (_purchaseBubble) _purchaseBubble->Hide();
    // Leaving within the half second cancels the pending call; otherwise it would enable buying
    // with the player already gone. What was paid so far stays paid.
    CancelInvoke("DelayedCanPurchase");
    _canPurchase = false;
}

// The sign turns by plain interpolation to +180, so it always turns the same way round.
void InfantryShop::Update() {
    if (_purchaseJuiceAnimTime <= 0.0f || !_shopSign) return;
    const float dt = platform::Time::deltaTime();
    _purchaseJuiceAnimTime = std::max(0.0f, _purchaseJuiceAnimTime - dt * purchaseJuiceAnimSpeed);
    // The time starts at 1.5, so the eased value is negative until 1.0 remains and the clamp holds
    // the sign still for the first 0.4 s. It then turns fast and settles: at 0.5 left, e is 1 -
    // 0.5^5 = 0.969, about 174 of the 180 degrees.
    const float e = platform::Mathf::Clamp01(OutQuint(1.0f - _purchaseJuiceAnimTime));
    platform::Transform* sign = _shopSign->transform();
    Vector3 euler = _signBaseEuler;
    euler.y = _signStartAngle + (_signEndAngle - _signStartAngle) * e;
    sign->localEulerAngles(euler);
}

VEMLAK_REGISTER_TYPE(InfantryShop, "InfantryShop", "InfantryShop") {
    using T = InfantryShop;
    type.Base<platform::Behaviour>()
        .Field("_purchaseBubble", &T::_purchaseBubble)
        .Field("_infantryType", &T::_infantryType)
        .Field("_purchaseResource", &T::_purchaseResource)
        .Field("_purchaseInterval", &T::_purchaseInterval)
        .Field("_costToPurchase", &T::_costToPurchase)
        .Field("_purchaseAmountText", &T::_purchaseAmountText)
        .Field("_shopSign", &T::_shopSign)
        .Method("DelayedCanPurchase", &T::DelayedCanPurchase);
}
