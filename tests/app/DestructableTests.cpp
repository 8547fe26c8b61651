/*
 * Breaks Destructable objects through simulated contacts and through direct calls, then checks the
 * fragments left in the world, the haptic calls, the camera shakes and the coin that is asked for.
 * The shake and coin hooks and the current haptics bridge are static, so the fixture installs its
 * recorders before a test body runs and takes them out afterwards. A second contact on a broken
 * object does nothing, while a second direct Destruct repeats the bump and the shake. Fragment
 * counts cover the whole world, so tests that break several objects use running totals or
 * differences.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/Destructable.h"
#include "platform/core/World.h"
#include "platform/haptics/HapticsBridge.h"
#include "platform/haptics/RecordingHapticsBridge.h"
#include "platform/physics/FractureFragment.h"
#include "platform/physics/PhysicsFixture.h"

using namespace platform;
using ZarvikEngine::Destruction::Destructable;
using Call = RecordingHapticsBridge::Call;
using Calls = std::vector<Call>;

namespace {

// The game's camera shake and coin pool stand in as recorders; the haptics go to the
// recording bridge.
class DestructableTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        HapticsBridge::SetCurrent(&bridge_);
        Destructable::SetShakeCamera([this](float intensity, float duration, float frequency) {
            shakes_.push_back(Shake{intensity, duration, frequency});
        });
    }
    // The shake hook captures this fixture and the coin allocator captures a test's locals by
    // reference. Being static, both would outlive what they point to, so they are cleared here.
    void TearDown() override {
        Destructable::SetShakeCamera(nullptr);
        Destructable::SetRockFragmentCoinAllocator(nullptr);
        HapticsBridge::SetCurrent(HapticsBridge::Desktop());
        PhysicsTest::TearDown();
    }

    struct Shake {
        float intensity, duration, frequency;
        // Lets EXPECT_EQ compare whole vectors of shakes, with no tolerance on the floats.
        friend bool operator==(const Shake&, const Shake&) = default;
    };

    std::size_t Fragments() { return world().FindObjectsOfType<FractureFragment>().size(); }

    RecordingHapticsBridge bridge_;
    std::vector<Shake> shakes_;
};

// Hears contacts as the physics step would hand them over, several in one frame.
class TouchedDestructable : public Destructable {
public:
    using Destructable::OnTriggerEnter;
};

struct ContactCase {
    const char* what;
    bool trigger;
    const char* tag;
    bool breaks;
};

TEST_F(DestructableTest, ThePlayersFirstContactBreaksItWithABumpAndAShake) {
    const ContactCase cases[] = {
        {"player enters its triggers", true, "Player", true},
        {"player runs into it", false, "Player", true},
        {"someone else enters", true, "Untagged", false},
        {"someone else runs into it", false, "Untagged", false},
    };
    float x = 0;
    int effects = 0;
    for (const ContactCase& c : cases) {
        bridge_.Clear();
        shakes_.clear();
        // Fragments of earlier cases stay in the world, so a case is judged by the difference: the
        // first break goes from 0 to 8, the second from 8 to 16.
        const std::size_t before = Fragments();
        // Ten units apart, a rock is out of reach of the fragments and rocks left by earlier
        // cases.
        x += 10;
        GameObject* rock = MakeBox("Rock", Vector3(x, 0.5f, 0), Vector3::one(), c.trigger);
        // With a second trigger on the same object the player enters two at about the same time,
        // and the count must still be 8 fragments, not 16.
        if (c.trigger) rock->AddComponent<SphereCollider>()->isTrigger(true);
        auto* destructable = rock->AddComponent<Destructable>();
        // Overlapping the triggers from the first step on, or falling onto the box.
        GameObject* player = MakeSphere("Player", Vector3(x, c.trigger ? 0.5f : 1.6f, 0), 0.5f);
        // The sphere is named "Player" in all four cases, so the untagged ones show that the tag
        // decides and not the name.
        player->tag(c.tag);
        AddBody(player, c.trigger, !c.trigger)->velocity(Vector3(0, c.trigger ? 0 : -3, 0));
        Frames(15);

        EXPECT_EQ(destructable->_isDestroyed, c.breaks) << c.what;
        EXPECT_EQ(Fragments() - before, c.breaks ? 8u : 0u) << c.what;
        // The bridge numbers the effects it makes over the whole test.
        if (c.breaks) ++effects;
        const Calls bumped{{"createOneShot", "40, 120"},
                           {"vibrate", "effect #" + std::to_string(effects)}};
        EXPECT_EQ(bridge_.calls(), c.breaks ? bumped : Calls{}) << c.what;
        const std::vector<Shake> shaken =
            c.breaks ? std::vector<Shake>{{5, 0.25f, 5}} : std::vector<Shake>{};
        EXPECT_EQ(shakes_, shaken) << c.what;
        // Without this the old sphere would still be in the world and could add contacts to the
        // next case.
        Object::DestroyImmediate(player);
    }
}

TEST_F(DestructableTest, TwoPlayerContactsInOneFrameBreakItOnce) {
    GameObject* rock = MakeBox("Rock", Vector3(0, 0.5f, 0), Vector3::one(), true);
    auto* destructable = rock->AddComponent<TouchedDestructable>();
    GameObject* player = MakeSphere("Hero", Vector3(0, 0.5f, 0), 0.5f, true);
    player->tag("Player");
    auto* touch = player->GetComponent<Collider>();
    // Both calls come before a frame has run, so the second one must be stopped by state that the
    // first set at once, not by the object having been removed.
    destructable->OnTriggerEnter(touch);
    destructable->OnTriggerEnter(touch);
    EXPECT_EQ(Fragments(), 8u);
    EXPECT_EQ(bridge_.calls(), (Calls{{"createOneShot", "40, 120"}, {"vibrate", "effect #1"}}));
    EXPECT_EQ(shakes_, (std::vector<Shake>{{5, 0.25f, 5}}));
}

// Compare the contact path above, which drops a repeat entirely: here only the breaking is
// guarded, so the count stays at 8 while the effects come twice.
TEST_F(DestructableTest, ADirectSecondDestructBumpsAndShakesAgainWithoutBreakingAgain) {
    GameObject* rock = MakeBox("Rock", Vector3(0, 0.5f, 0), Vector3::one());
    auto* destructable = rock->AddComponent<Destructable>();
    destructable->Destruct(nullptr);
    EXPECT_EQ(Fragments(), 8u);
    destructable->Destruct(nullptr);
    EXPECT_EQ(Fragments(), 8u);
    EXPECT_EQ(bridge_.calls(), (Calls{{"createOneShot", "40, 120"},
                                      {"vibrate", "effect #1"},
                                      {"createOneShot", "40, 120"},
                                      {"vibrate", "effect #2"}}));
    EXPECT_EQ(shakes_.size(), 2u);

    // Without the game's shake nothing shakes, and the rest still happens.
    Destructable::SetShakeCamera(nullptr);
    GameObject* other = MakeBox("Other", Vector3(5, 0.5f, 0), Vector3::one());
    other->AddComponent<Destructable>()->Destruct(nullptr);
    // The 8 fragments of the first rock plus 8 of this one.
    EXPECT_EQ(Fragments(), 16u);
    EXPECT_EQ(shakes_.size(), 2u);
}

TEST_F(DestructableTest, ARockFragmentCoinComesFromTheGamesPoolAtTheObject) {
    GameObject* rock = MakeBox("Rock", Vector3(1, 2, 3), Vector3::one());
    auto* destructable = rock->AddComponent<Destructable>();
    destructable->DropRockFragment();  // no pool yet: nothing

    std::vector<std::string> asked;
    Destructable::SetRockFragmentCoinAllocator(
        [&](std::optional<Vector3> at, std::optional<Quaternion> rotation, Transform* parent) {
            asked.push_back(at ? at->ToString() : "none");
            EXPECT_FALSE(rotation.has_value());
            EXPECT_EQ(parent, nullptr);
            return GameObject::Create("Coin");
        });
    destructable->DropRockFragment();
    // The single entry also shows that the earlier drop, made without a pool, was not saved up and
    // replayed.
    EXPECT_EQ(asked, std::vector<std::string>{Vector3(1, 2, 3).ToString()});
}

}  // namespace
