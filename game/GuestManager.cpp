/*
 * Keeps a pool of inactive guests and sends them out over time. The first LateUpdate fills the
 * pool and starts the countdown; Update runs it down and calls SpawnNewGuestIfNeeded, which takes
 * an inactive guest from the pool if the limits allow. GuestLeave returns a guest and raises the
 * leave count, which makes room for another. The flags, the pool size and the current instance are
 * static state that the static methods reach through S().
 */
#include "game/GuestManager.h"

#include <algorithm>
#include <string>

#include "app/CameraManager.h"
#include "foundation/StaticResets.h"
#include "game/Customer.h"
#include "platform/core/Debug.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/text/InvariantText.h"

namespace {
// Kept together in one ResettableStatic, so a reset restores all of these starting values at once.
struct Statics {
    int maxGuests = 9;
    bool guestsAdded = false;
    bool allSeatsEmpty = false;
    bool winSequenceFinished = false;
    platform::Ref<GuestManager> instance;
};
Statics& S() {
    return ResettableStatic<Statics>();
}
}  // namespace

int& GuestManager::MAX_GUESTS() {
    return S().maxGuests;
}
bool& GuestManager::GUESTS_ADDED() {
    return S().guestsAdded;
}
bool& GuestManager::ALL_SEATS_EMPTY() {
    return S().allSeatsEmpty;
}
bool& GuestManager::WIN_SEQUENCE_FINISHED() {
    return S().winSequenceFinished;
}
GuestManager* GuestManager::_instance() {
    return S().instance.get();
}

platform::GameObject* GuestManager::_pExit() {
    GuestManager* m = _instance();
    return m ? m->_ExitObj.get() : nullptr;
}

platform::Transform* GuestManager::GetTransform() {
    GuestManager* m = _instance();
    return m ? m->transform() : nullptr;
}

// Having no manager or an empty pool gives the same log line and null as a bad index. The guest
// returned may also be null if it has been destroyed.
Customer* GuestManager::GetGuest(int index, bool /*init*/) {
    GuestManager* m = _instance();
    if (!m || m->_guests.empty() || index < 0 || index >= static_cast<int>(m->_guests.size())) {
        platform::Debug::Log("GetGuest index out of range for _guests");
        return nullptr;
    }
    return m->_guests[index].get();
}

// Call it once for each departure: the count rises on every call with a guest, and guests out is
// spawned minus left.
void GuestManager::GuestLeave(Customer* guest) {
    GuestManager* m = _instance();
    if (!guest || !m) return;
    guest->OnReturnToGuestPool();
    ++m->_guestLeaveCount;
}

void GuestManager::StartAI() {
    CameraManager::ResetZoomToDefault(false);
}

void GuestManager::Awake() {
    S().instance = platform::Ref(this);
}

void GuestManager::OnDestroy() {
    // Clears the instance only if it is still this one, so that an old manager destroyed after a
    // new one's Awake does not wipe the new one.
    if (S().instance.get() == this) S().instance = {};
}

void GuestManager::Start() {
    ALL_SEATS_EMPTY() = true;
}

void GuestManager::LateUpdate() {
    // The flag is static, so it has to read false again before another manager can fill its own
    // pool.
    if (GUESTS_ADDED()) return;
    for (int i = 0; i < MAX_GUESTS(); ++i) {
        platform::GameObject* copy =
            _genericBaseGuest ? platform::Instantiate(_genericBaseGuest.get()) : nullptr;
        Customer* guest = copy ? copy->GetComponent<Customer>() : nullptr;
        // A bad template ends the loop, but the flag below is still set, so the error is logged
        // once and not on every frame; the pool then stays short or empty.
        if (!guest) {
            platform::Debug::LogError(
                std::string(DEBUG_LOG_PREFIX) + "The guest template has no Customer.", this);
            if (copy) platform::Object::Destroy(copy);
            break;
        }
        // The agent is warped as well as the transform, so that its own idea of the position
        // agrees.
        if (auto* agent = guest->_pNavMeshAgent()) agent->Warp(transform()->position());
        guest->transform()->position(transform()->position());
        _guests.push_back(platform::Ref(guest));
        // Being inactive is what marks a guest as free for GetNextAvailiableGuestFromPool.
        copy->SetActive(false);
    }
    _nextGuestCountdown = FIRST_COUNTDOWN;
    GUESTS_ADDED() = true;
}

void GuestManager::Update() {
    const float dt = platform::Time::deltaTime();
    if (_nextGuestCountdown > 0.0f) {
        _nextGuestCountdown -= dt;
        // Reaching 0 counts as expiry: a fixed step equal to the countdown lands on 0 exactly.
        if (_nextGuestCountdown <= 0.0f) {
            // Runs before the two clocks below are advanced, so it sees times up to the previous
            // frame.
            SpawnNewGuestIfNeeded();
            const int n = platform::Random::Range(SPAWN_IN_TIME_MIN, SPAWN_IN_TIME_MAX + 1);
            // Waits are shorter early on: the factor is 0.618 until about 9.9 s, 0.75 at 12 s and
            // 1 from 16 s. With n = 4 at 12 s the next try is 3 s away. A new countdown is set
            // whether or not a guest came out.
            _nextGuestCountdown =
                std::clamp(_lifetime / 16.0f, 0.618f, 1.0f) * static_cast<float>(n);
        }
    }
    _lifetime += dt;
    _timeSinceLastSpawn += dt;
}

void GuestManager::SpawnNewGuestIfNeeded() {
    using platform::InvariantText;
    _animalPenCount = 0;
    const int guestsOut = _guestSpawnedCount - _guestLeaveCount;
    // The test for guests out also avoids a division by zero. With the pen count at 0, the
    // fraction is 1 when anyone is out and 0 when nobody is.
    const float capacityFrac =
        guestsOut > 0 ? 1.0f - static_cast<float>(_animalPenCount) / static_cast<float>(guestsOut)
                      : 0.0f;
    platform::Debug::Log(
        "SpawnNewGuestIfNeeded: _guestSpawnedCount:" + std::to_string(_guestSpawnedCount) +
        " _animalPenCount:" + std::to_string(_animalPenCount) +
        " _timeSinceLastSpawn:" + InvariantText::ToString(_timeSinceLastSpawn));
    // With the pen count at 0 the limit is 2. With nobody out, any time above 0 since the last
    // spawn will do; with one out, more than SPAWN_FILL_RATE_SECONDS has to pass; with two out, 2
    // > 2 fails and none comes.
    const float allowed = std::max(2.0f, static_cast<float>(_animalPenCount) * 1.33f + 1.0f);
    if (!(allowed > static_cast<float>(guestsOut) &&
          _timeSinceLastSpawn > capacityFrac * capacityFrac * SPAWN_FILL_RATE_SECONDS))
        return;
    Customer* guest = GetNextAvailiableGuestFromPool();
    // Leaves before the counters change, so an exhausted pool does not count as a spawn and the
    // next countdown tries again.
    if (!guest) return;
    guest->gameObject()->SetActive(true);
    guest->Initialise(BehaviourBase::EBehaviour::CUSTOMER_MOVE_ON_ANIMAL_WORLD);
    ++_guestSpawnedCount;
    _timeSinceLastSpawn = 0.0f;
    // The value labelled _couplePointCount in this log line is _animalPenCount.
    platform::Debug::Log("_guestSpawnedCount:" + std::to_string(_guestSpawnedCount) +
                         " : _couplePointCount:" + std::to_string(_animalPenCount) +
                         " capacticyFrac:" + InvariantText::ToString(capacityFrac));
}

Customer* GuestManager::GetNextAvailiableGuestFromPool() {
    const int count = static_cast<int>(_guests.size());
    // Starts after the guest picked last and wraps, so guests take turns: with 9 guests and index
    // 8, the search begins at 0. It looks at each slot once at most, and an empty pool skips the
    // loop and with it the modulo by zero.
    for (int i = 0; i < count; ++i) {
        _guestNextIndex = (_guestNextIndex + 1) % count;
        Customer* guest = _guests[_guestNextIndex].get();
        // Tests for null first, as a guest in the list may have been destroyed.
        if (guest && !guest->gameObject()->activeSelf()) return guest;
    }
    return nullptr;
}

// These names are the keys of the three objects set from outside; the counters and the pool are
// not registered.
VEMLAK_REGISTER_TYPE(GuestManager, "GuestManager", "GuestManager") {
    using T = GuestManager;
    type.Base<platform::Behaviour>()
        .Field("_genericBaseGuest", &T::_genericBaseGuest)
        .Field("_ExitObj", &T::_ExitObj)
        .Field("_confettiFX", &T::_confettiFX);
}
