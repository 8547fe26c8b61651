#pragma once

#include <deque>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"

class Customer;

// Makes a pool of guests from one template once per run, and brings one out at paced
// intervals while fewer than two are out.
class GuestManager : public platform::Behaviour {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[GuestManager] ";
    static constexpr int SPAWN_IN_TIME_MIN = 1;
    static constexpr int SPAWN_IN_TIME_MAX = 3;
    static constexpr float SPAWN_FILL_RATE_SECONDS = 2.75f;
    static constexpr double COINS_PER_MATCH = 15.0;
    static constexpr float FIRST_COUNTDOWN = 1.0f / 30.0f;

    // Process-wide.
    static int& MAX_GUESTS();
    // The pool was built; never cleared, so a later game scene spawns no guests.
    static bool& GUESTS_ADDED();
    static bool& ALL_SEATS_EMPTY();
    static bool& WIN_SEQUENCE_FINISHED();
    static GuestManager* _instance();

    // Designer-set.
    platform::Ref<platform::GameObject> _genericBaseGuest;
    platform::Ref<platform::GameObject> _ExitObj;
    platform::Ref<platform::ParticleSystem> _confettiFX;

    static platform::GameObject* _pExit();
    // Guests are parked at the manager's position.
    static platform::Transform* GetTransform();
    // None, with a log line, for an index outside the list.
    static Customer* GetGuest(int index, bool init = false);
    Customer* GetNextAvailiableGuestFromPool();
    static void GuestLeave(Customer* guest);
    static void StartAI();

    const std::vector<platform::Ref<Customer>>& _pGuests() const { return _guests; }
    int _pGuestSpawnedCount() const { return _guestSpawnedCount; }
    float _pNextGuestCountdown() const { return _nextGuestCountdown; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void SpawnNewGuestIfNeeded();

    std::vector<platform::Ref<Customer>> _guests;
    std::deque<platform::Ref<Customer>> _guestQueue;
    float _nextGuestCountdown = 0.0f;
    int _guestNextIndex = 0;
    int _guestSpawnedCount = 0;
    int _guestLeaveCount = 0;
    int _animalPenCount = 0;
    float _lifetime = 0.0f;
    float _timeSinceLastSpawn = 0.0f;
};
