// Guests come out of their pool at paced intervals, two at most; the till marks a guest
// who stands in it with the player.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Customer.h"
#include "game/GlobalDefines.h"
#include "game/GuestManager.h"
#include "game/SpawnPickupOnStaticWorld.h"
#include "game/Till.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "support/EngineFixture.h"

namespace {

// StartWorld has to come first in each test: it starts the engine and writes the Guest template
// that MakeManager loads.
class GuestTest : public EngineTest {
protected:
    // The fixed frame length is what lets the tests turn a number of frames into game seconds.
    void StartWorld(float frameSeconds) {
        WriteContent("scenes/build.json", R"({"scenes": ["Start"]})");
        WriteContent("scenes/Start.json", R"({"objects": []})");
        WriteContent("resources/Guest.json",
                     R"({"object": {"name": "Guest", "tag": "Customer",
                         "components": [{"type": "Customer"}]}})");
        platform::EngineOptions options;
        options.frameSeconds = frameSeconds;
        StartEngine(options);
        platform::SceneManager::LoadScene("Start");
    }

    GuestManager* MakeManager() {
        auto* go = platform::GameObject::Create("GuestManager");
        // The guest template is assigned while the object is inactive, so the manager does not
        // start without it.
        go->SetActive(false);
        go->transform()->position({5, 0, 5});
        auto* manager = go->AddComponent<GuestManager>();
        manager->_genericBaseGuest = platform::Resources::Load<platform::GameObject>("Guest");
        go->SetActive(true);
        return manager;
    }

    static int GuestsOut(const GuestManager* manager) {
        int n = 0;
        // Pooled guests exist from the start but are inactive, so being out is read from the
        // active flag; empty entries are skipped.
        for (const auto& guest : manager->_pGuests())
            if (guest && guest->gameObject()->activeSelf()) ++n;
        return n;
    }
};

// The parameter is the frame rate in frames per second.
class GuestPacingTest : public GuestTest, public ::testing::WithParamInterface<int> {};

// With 1/30 s frames the first countdown lands on 0 exactly; it still expires.
TEST_P(GuestPacingTest, TwoGuestsComeOutTheSecondAtLeastTheFillRateLater) {
    const float dt = 1.0f / static_cast<float>(GetParam());
    StartWorld(dt);
    GuestManager* manager = MakeManager();
    std::vector<float> spawnTimes;
    float maxCountdown = 0.0f;
    // Rate times 40 frames is 40 s of game time at either rate, long after the second guest, so a
    // third one would show up in spawnTimes.
    for (int frame = 0; frame < GetParam() * 40; ++frame) {
        // The counter is read on both sides of a single frame, which dates each spawn to the frame
        // it happened in.
        const int before = manager->_pGuestSpawnedCount();
        Frames(1);
        if (manager->_pGuestSpawnedCount() != before) spawnTimes.push_back(platform::Time::time());
        maxCountdown = std::max(maxCountdown, manager->_pNextGuestCountdown());
    }
    // The pool holds nine guests although two at most are let out.
    EXPECT_EQ(manager->_pGuests().size(), 9u);
    ASSERT_EQ(spawnTimes.size(), 2u);
    EXPECT_LE(spawnTimes[0], 3.0f * dt);
    EXPECT_GE(spawnTimes[1] - spawnTimes[0], GuestManager::SPAWN_FILL_RATE_SECONDS);
    EXPECT_EQ(GuestsOut(manager), 2);
    EXPECT_LE(maxCountdown, 3.0f);
    // The search steps before it looks: the first guest out is the second of the pool.
    EXPECT_TRUE(manager->_pGuests()[1]->gameObject()->activeSelf());
    EXPECT_TRUE(manager->_pGuests()[2]->gameObject()->activeSelf());
    EXPECT_EQ(manager->_pGuests()[1]->_pState(), Customer::EServiceState::SEARCHING_FOR_ANIMAL);
    // Guest 0 was passed over by the search and never came out, so it has not begun any service.
    EXPECT_EQ(manager->_pGuests()[0]->_pState(), Customer::EServiceState::NONE);
    // The log text is matched letter for letter, odd spelling included, so rewording the message
    // breaks this check.
    EXPECT_TRUE(log_.Contains("_guestSpawnedCount:2 : _couplePointCount:0 capacticyFrac:1"));
    EXPECT_TRUE(log_.Contains("[Customer]  OnBehaviourStart") == false)
        << "no behaviour of the guest's id exists, so none starts";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, GuestPacingTest, ::testing::Values(60, 30),
                         [](const auto& info) { return std::to_string(info.param) + "Hz"; });

// Covers three things in one run: the lookup of valid and invalid indexes, the manager's
// transform, and what a second manager finds after the first is destroyed.
TEST_F(GuestTest, ThePoolIsBuiltOncePerRunAndGuestsAreLookedUpSafely) {
    StartWorld(1.0f / 60.0f);
    GuestManager* first = MakeManager();
    Frames(2);
    EXPECT_EQ(GuestManager::GetGuest(0), first->_pGuests()[0].get());
    // With nine guests the valid indexes are 0 to 8, so -1 and 9 are the nearest ones outside. The
    // log is cleared each time so that the second index cannot pass on the message of the first.
    for (int index : {-1, 9}) {
        log_.Clear();
        EXPECT_EQ(GuestManager::GetGuest(index), nullptr) << index;
        EXPECT_TRUE(log_.Contains("GetGuest index out of range for _guests")) << index;
    }
    EXPECT_EQ(GuestManager::GetTransform()->position(), (platform::Vector3{5, 0, 5}));

    platform::Object::Destroy(first->gameObject());
    // Destruction takes effect with the frame, so the first manager is gone before the second is
    // made.
    Frames(1);
    GuestManager* second = MakeManager();
    // At 1/60 s this is 5 s, far more than the first manager needed to build its pool. The second
    // stays empty because the pool is built once per run, not once per manager.
    Frames(300);
    EXPECT_TRUE(second->_pGuests().empty());
    EXPECT_EQ(second->_pGuestSpawnedCount(), 0);
}

TEST_F(GuestTest, TakeItemWithoutAnItemOnlyLogsAndAnItemGoesToTheHand) {
    StartWorld(1.0f / 60.0f);
    auto* guestGo = platform::GameObject::Create("Guest");
    auto* guest = guestGo->AddComponent<Customer>();
    auto* hand = platform::GameObject::Create("Hand");
    hand->transform()->SetParent(guestGo->transform());
    // The hand is 2 above the guest's origin. An item placed relative to the hand would end at
    // 5.5, so the height of 3.5 below tells the two orders apart.
    hand->transform()->localPosition({0, 2, 0});
    guest->_rightHand = platform::Ref(hand->transform());
    // Done before a real item is given, so the child count of 0 shows that nothing was attached.
    guest->TakeItem(nullptr);
    EXPECT_TRUE(log_.Contains("[Customer]  TakeItem: NULL"));
    EXPECT_EQ(hand->transform()->childCount(), 0);

    auto* item = platform::GameObject::Create("Item");
    guest->TakeItem(item);
    EXPECT_EQ(item->transform()->parent(), hand->transform());
    // (0, 3.5, 0) is set before the parenting, which keeps the world placement.
    EXPECT_EQ(item->transform()->position(), (platform::Vector3{0, 3.5f, 0}));
    EXPECT_FLOAT_EQ(item->transform()->localScale().x, 0.618f);
}

// A guest whose queue contact a test hands in directly.
class ProbeCustomer : public Customer {
public:
    using Customer::OnTriggerEnter;
};

// The amount and direction are read through static accessors, so the test needs no pickup object
// of its own.
TEST_F(GuestTest, ACoinDropSetsTheWorldPickupsAmountAndFromTheQueueTheirDirection) {
    StartWorld(1.0f / 60.0f);
    auto* queue = platform::GameObject::Create("Queue");
    queue->tag(GlobalDefines::TAG_QUEUE_AREA);
    auto* queueBox = queue->AddComponent<platform::BoxCollider>();
    auto* guest = platform::GameObject::Create("Guest")->AddComponent<ProbeCustomer>();

    guest->DropCoin(3);  // out of the queue: the direction stays as it was
    EXPECT_EQ(SpawnPickupOnStaticWorld::MULTIPLIER(), 3);
    EXPECT_EQ(SpawnPickupOnStaticWorld::DIRECTION(), platform::Vector3::zero());

    // The collider's object carries the queue tag, and that contact is what puts the guest in the
    // queue area.
    guest->OnTriggerEnter(queueBox);
    ASSERT_TRUE(guest->_pInQueueArea());
    guest->DropCoin(2);
    // The new amount replaces the old one: 3 and then 2 gives 2, not 5.
    EXPECT_EQ(SpawnPickupOnStaticWorld::MULTIPLIER(), 2);
    EXPECT_EQ(SpawnPickupOnStaticWorld::DIRECTION(), platform::Vector3::forward());
    EXPECT_FALSE(guest->_pInQueueArea()) << "a drop leaves the queue";
}

// Trigger hooks called as the contact dispatcher would.
class ProbeTill : public Till {
public:
    // These forwarders make the protected trigger hooks callable, so a test decides the exact
    // order of contacts.
    void Enter(platform::Collider* c) { OnTriggerEnter(c); }
    void Stay(platform::Collider* c) { OnTriggerStay(c); }
    void Exit(platform::Collider* c) { OnTriggerExit(c); }
};

// One frame is 0.125 s, so the till's wait of 0.5 s is four frames. The steps build on each other:
// the player enters once and stays in the till to the end.
TEST_F(GuestTest, TheTillMarksTheGuestStandingWithThePlayer) {
    StartWorld(0.125f);
    auto* till = platform::GameObject::Create("Till")->AddComponent<ProbeTill>();
    auto* playerGo = platform::GameObject::Create("Player");
    playerGo->tag("Player");
    auto* playerBox = playerGo->AddComponent<platform::BoxCollider>();
    // Initialise puts the guest into the searching state, which is the state a mark changes to
    // paid.
    auto makeGuest = [](const std::string& name) {
        auto* go = platform::GameObject::Create(name);
        go->tag("Customer");
        go->AddComponent<Customer>()->Initialise(
            BehaviourBase::EBehaviour::CUSTOMER_MOVE_ON_ANIMAL_WORLD);
        return go->GetComponent<Customer>();
    };
    Customer* a = makeGuest("A");
    Customer* b = makeGuest("B");
    auto* aBox = a->gameObject()->AddComponent<platform::BoxCollider>();
    auto* bBox = b->gameObject()->AddComponent<platform::BoxCollider>();
    const auto searching = Customer::EServiceState::SEARCHING_FOR_ANIMAL;
    const auto paid = Customer::EServiceState::PAID_LEAVING;
    Frames(1);

    till->Enter(aBox);
    Frames(4);
    EXPECT_EQ(a->_pState(), searching) << "a guest alone";
    // The guest leaves before the player enters, so neither half of the test has both in the till.
    till->Exit(aBox);
    till->Enter(playerBox);
    Frames(4);
    EXPECT_EQ(a->_pState(), searching) << "the player alone";

    till->Enter(aBox);
    Frames(1);
    EXPECT_EQ(a->_pState(), paid) << "both";
    // Back to searching, so that a second mark becomes visible.
    a->Initialise(BehaviourBase::EBehaviour::CUSTOMER_MOVE_ON_ANIMAL_WORLD);
    // Two frames are 0.25 s after the mark, still inside the wait. The three below bring it to
    // 0.625 s.
    Frames(2);
    EXPECT_EQ(a->_pState(), searching) << "not again within 0.5 s";
    Frames(3);
    EXPECT_EQ(a->_pState(), paid) << "again after 0.5 s";

    // The till already holds guest A, so neither the entry nor the stay of B replaces it. Five
    // frames are 0.625 s, so it is not the wait that keeps B back.
    till->Enter(bBox);
    till->Stay(bBox);
    Frames(5);
    EXPECT_EQ(b->_pState(), searching) << "a second guest waits for the first to leave";
    EXPECT_EQ(till->_pCustomerAtTill(), a);
    till->Exit(aBox);
    // B does not enter again here; staying in the till is enough to be recorded once the place is
    // free.
    till->Stay(bBox);
    EXPECT_EQ(till->_pCustomerAtTill(), b);
    Frames(6);  // the rest of the 0.5 s wait after the last mark
    EXPECT_EQ(b->_pState(), paid);

    // A recorded guest that is destroyed counts as gone: the next one is served.
    platform::Object::Destroy(b->gameObject());
    // Lets the destruction of B take effect while the till still has it recorded; no exit call is
    // made for it.
    Frames(1);
    a->Initialise(BehaviourBase::EBehaviour::CUSTOMER_MOVE_ON_ANIMAL_WORLD);
    // A left earlier and was marked before, so it needs the fresh state above and a new contact to
    // be served. The six frames after it are 0.75 s, more than the wait.
    till->Stay(aBox);
    Frames(6);
    EXPECT_EQ(a->_pState(), paid);
}

}  // namespace
