// Wrappable objects: capture into the tent's holder, the hidden copy and its regrowth.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WrapFixture.h"
#include "platform/core/SceneManager.h"
#include "platform/tween/Tweens.h"

namespace {

using platform::Vector3;

TEST_F(WrapTest, ACaptureLeavesThreeItemsPerVisibleMemberAndAHiddenCopy) {
    WrappableGroup* group = MakeGroup("Trees", {-4, 0, 5}, 4);
    const Vector3 centre(-4, 0, 5);
    tent_->_ropeWrapCenter = centre;

    group->Wrapped(tent_);
    platform::Tweens::KillAll(true);  // the captured trees land at the wrap centre at once
    EXPECT_EQ(ItemsHeld(), 12);
    EXPECT_TRUE(group->_pWrappables().empty());
    // On the ground within 1.618 of where they landed, in x and z.
    for (platform::Transform* item : tent_->_pItemParent()->children()) {
        EXPECT_FLOAT_EQ(item->position().y, 0.0f);
        EXPECT_LE(Vector3::Distance(centre, item->position()), 1.618f + 1e-4f)
            << item->position().ToString();
    }
    // The copies register at their first frame, hidden; the originals go 0.5 s later and
    // tell the tent.
    Frames(1);
    ASSERT_EQ(group->_pWrappables().size(), 4u);
    for (const auto& copy : group->_pWrappables()) {
        EXPECT_TRUE(copy->IsWaitingToGrowBack());
        EXPECT_FALSE(copy->_visual->activeSelf());
        EXPECT_TRUE(copy->_isClone);
    }
    Frames(4);
    // The group road counts nothing to remove; the removals keep the count at 0.
    EXPECT_EQ(tent_->_wrapObjsToDestroy, 0);
    EXPECT_EQ(group->transform()->childCount(), 4);

    // Two copies have grown back, two still wait: a wrap captures the visible two only,
    // and the waiting ones stay members.
    WrappableObj* waitingA = Member(group, 2);
    WrappableObj* waitingB = Member(group, 3);
    for (int i : {0, 1}) {
        auto* obj = Member(group, i);
        obj->SetRespawnTimer(0.0f);
        obj->_visual->SetActive(true);
    }
    group->Wrapped(tent_);
    platform::Tweens::KillAll(true);
    EXPECT_EQ(ItemsHeld(), 18);
    ASSERT_EQ(group->_pWrappables().size(), 2u);
    EXPECT_EQ(Member(group, 0), waitingA);
    EXPECT_EQ(Member(group, 1), waitingB);
}

TEST_F(WrapTest, ACopyGrowsBackAtItsOwnPlaceOnceThePlayerKeepsAway) {
    // One member whose visual comes with a bounce reaction, one without.
    auto* go = platform::GameObject::Create("Group");
    go->transform()->position({6, 0, 6});
    auto* group = go->AddComponent<WrappableGroup>();
    WrappableObj* bare = MakeMember(go->transform(), "Bare", {1, 0, 0}, EResourceType::WOOD);
    WrappableObj* bouncy =
        MakeMember(go->transform(), "Bouncy", {-1, 0, 0}, EResourceType::ROCK, true);
    Frames(1);
    ASSERT_EQ(group->_pWrappables().size(), 2u);
    EXPECT_NE(bare->_visual->GetComponent<ReactBounce>(), nullptr);  // added
    const Vector3 barePlace = bare->transform()->position();
    const Vector3 bouncyPlace = bouncy->transform()->position();
    EXPECT_EQ(bouncy->_respawnPosition, bouncyPlace);

    // Captured where they landed, at the wrap centre.
    tent_->_ropeWrapCenter = {6, 0, 3};
    group->Wrapped(tent_);
    platform::Tweens::KillAll(true);
    Frames(1);
    ASSERT_EQ(group->_pWrappables().size(), 2u);
    WrappableObj* copyA = Member(group, 0);
    WrappableObj* copyB = Member(group, 1);
    EXPECT_EQ(copyA->_respawnPosition, barePlace);
    EXPECT_EQ(copyB->_respawnPosition, bouncyPlace);

    // The player stands by the copies: the countdown holds.
    PlacePlayer({6, 0, 4});
    Frames(8 * 8);
    EXPECT_FLOAT_EQ(copyA->_pRespawnCountdown(), 6.0f - 0.125f);
    // He leaves: 6 s later both grow back in place, visible and registered.
    PlacePlayer({6, 0, 20});
    Frames(8 * 6 - 2);
    EXPECT_TRUE(copyA->IsWaitingToGrowBack());
    Frames(2);
    for (auto [copy, place] : {std::pair{copyA, barePlace}, std::pair{copyB, bouncyPlace}}) {
        EXPECT_FALSE(copy->IsWaitingToGrowBack());
        EXPECT_EQ(copy->transform()->position(), place);
        EXPECT_TRUE(copy->_visual->activeSelf());
    }
    EXPECT_TRUE(log_.Contains("Move to respawn pos:" + barePlace.ToString() + " Bare"));
    EXPECT_TRUE(log_.Contains("Move to respawn pos:" + bouncyPlace.ToString() + " Bouncy"));
    EXPECT_EQ(group->_pWrappables().size(), 2u);
    Frames(5);
    EXPECT_NEAR(copyA->transform()->localScale().x, 1.0f, 1e-4f);
}

TEST_F(WrapTest, AnObjectDestroyedByAnUnloadDoesNotCallItsTent) {
    // The tent outlives the scene; the captured object is still waiting to go.
    platform::Object::DontDestroyOnLoad(tent_->gameObject());
    WrappableGroup* group = MakeGroup("G", {0, 0, 5}, 1);
    Member(group, 0)->RemoveOnWrapped(10.0f, tent_);
    EXPECT_EQ(tent_->_wrapObjsToDestroy, 0);  // only the tent's own capture counts
    tent_->_wrapObjsToDestroy = 1;
    ASSERT_TRUE(platform::SceneManager::LoadScene("Empty"));
    Frames(1);
    EXPECT_EQ(tent_->_wrapObjsToDestroy, 1);
}

}  // namespace
