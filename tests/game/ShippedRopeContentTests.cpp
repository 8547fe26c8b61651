// The shipped rope template, its material and the game scene's wrap groups.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "capture/Rope.h"
#include "capture/RopeBetweenTwoPoints.h"
#include "capture/RopeIgnoreLayerResetter.h"
#include "capture/WrappableGroup.h"
#include "capture/WrappableObj.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RopeSolver.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "tests/game/ShippedGameFixture.h"

namespace {

using platform::Vector3;
using ShippedRopeContentTest = ShippedGameTest;

// Loads the rope template and reads the running game scene, then compares what it finds with fixed
// expected values, so a change to the shipped content shows up here. The first test walks from the
// rope to its builder and on to the solver and the material, asserting each pointer before the
// next step uses it. The second looks up each wrap group by name in a table and then checks its
// members. The two meet at layer 11, which the solver's mask includes and the members sit on.
TEST_F(ShippedRopeContentTest, TheTentRopeTemplateHoldsItsEndsSolverAndBuilder) {
    platform::Ref<platform::GameObject> tmpl =
        platform::Resources::Load<platform::GameObject>("TentRope");
    ASSERT_TRUE(tmpl);
    auto* rope = tmpl->GetComponent<Rope>();
    ASSERT_NE(rope, nullptr);
    ASSERT_TRUE(rope->FrontEnd && rope->BackEnd);
    EXPECT_EQ(rope->FrontEnd->transform()->localPosition(), Vector3(0, 0.5f, -1.6f));
    EXPECT_EQ(rope->BackEnd->transform()->localPosition(), Vector3(0, 0.5f, -3.0f));
    RopeBetweenTwoPoints* builder = rope->_ropeMaker.get();
    ASSERT_NE(builder, nullptr);
    EXPECT_EQ(builder->start, rope->FrontEnd);
    EXPECT_EQ(builder->end, rope->BackEnd);
    EXPECT_NE(builder->GetComponent<RopeIgnoreLayerResetter>(), nullptr);
    platform::RopeSolver* solver = builder->solver.get();
    ASSERT_NE(solver, nullptr);
    // The mask is compared whole, so an extra layer fails as well as a missing one: 1 + 2048 =
    // 2049. Bit 11 is the layer on which the wrap members and their colliders are expected below.
    EXPECT_EQ(solver->collisionLayers(), (1 << 0) | (1 << 11));
    EXPECT_GE(solver->collisionMargin(), 0.3f);
    EXPECT_EQ(solver->iterations(), 8);
    platform::Material* material = builder->_ropeMaterialSource.get();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shader(), platform::Shader::Find("Unlit/Texture"));
    auto* stripes = dynamic_cast<platform::Texture2D*>(material->mainTexture());
    ASSERT_NE(stripes, nullptr);
    EXPECT_EQ(stripes->width(), 16);
    EXPECT_EQ(stripes->height(), 64);
}

// Groups are matched by object name and not by the order in which the world returns them. Renaming
// one in the scene therefore means changing its key here too.
TEST_F(ShippedRopeContentTest, FiveWrapGroupsOfFourOnTheWrappableLayer) {
    const std::map<std::string, std::pair<Vector3, GlobalDefines::EResourceType>> expected{
        {"TutorialTrees", {{-4.5f, 0, 5}, GlobalDefines::EResourceType::WOOD}},
        {"TutorialRocks", {{4.5f, 0, 4.5f}, GlobalDefines::EResourceType::ROCK}},
        {"Trees_B", {{-4.5f, 0, 22.5f}, GlobalDefines::EResourceType::WOOD}},
        {"Rocks_B", {{4.5f, 0, 23.5f}, GlobalDefines::EResourceType::ROCK}},
        {"Trees_C", {{-9.5f, 0, 20}, GlobalDefines::EResourceType::WOOD}},
    };
    auto groups = platform::World::Current().FindObjectsOfType<WrappableGroup>();
    ASSERT_EQ(groups.size(), expected.size());
    for (WrappableGroup* group : groups) {
        const std::string name = group->gameObject()->name();
        // This has to stop the test, because at() throws for a name that is not in the table.
        ASSERT_TRUE(expected.contains(name)) << name;
        const auto& [centre, resource] = expected.at(name);
        EXPECT_EQ(group->transform()->position(), centre) << name;
        // Every member registered once the game manager came up.
        ASSERT_EQ(group->_pWrappables().size(), 4u) << name;
        for (const auto& member : group->_pWrappables()) {
            EXPECT_EQ(member->_pResourceDropType(), resource) << name;
            EXPECT_EQ(member->_respawnDelay, 6.0f);
            EXPECT_EQ(member->gameObject()->layer(), 11);
            ASSERT_TRUE(member->_visual) << name;
            EXPECT_EQ(member->_visual->name(), "Visual");
            auto* collider = member->_visual->GetComponent<platform::Collider>();
            ASSERT_NE(collider, nullptr) << name;
            EXPECT_EQ(collider->gameObject()->layer(), 11);
            EXPECT_EQ(member->_respawnPosition, member->transform()->position());
            // The distance fits a member set 0.85 off the centre on both x and z: 0.85 times the
            // square root of 2 is about 1.202. Only the distance is checked, so the direction is
            // free.
            EXPECT_NEAR(Vector3::Distance(member->transform()->position(), centre),
                        0.85f * 1.41421356f, 1e-4f);
        }
    }
}

}  // namespace
