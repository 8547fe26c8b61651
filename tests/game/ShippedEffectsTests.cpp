// The shipped game scene's effect pools, carried-item pools and the HUD's no-ads bounce.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/TemplatePool.h"
#include "game/FadeInUpandOut.h"
#include "game/GameManager.h"
#include "game/ObjectPool.h"
#include "game/ParticleManager.h"
#include "game/ReactBounce.h"
#include "game/ReactShock.h"
#include "game/ResourceStackItem.h"
#include "game/ScreenGame.h"
#include "game/WorldManager.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "tests/game/ShippedGameFixture.h"

namespace {

// Checks that the shipped game scene is wired to its pools: what they hand out, what becomes of a
// returned item, and how the HUD's no-ads button reacts when the content shows. Effect pools are
// reached through the static allocate functions of ObjectPool, the carried-item pools by object
// name through PoolNamed, which searches the world and gives null when no name matches. The base
// fixture has already booted the game and run a second of frames, so the tests run frames only for
// the effects they start themselves.
class ShippedEffectsTest : public ShippedGameTest {
protected:
    TemplatePool* PoolNamed(const std::string& name) {
        for (TemplatePool* pool : world().FindObjectsOfType<TemplatePool>(true))
            if (pool->gameObject()->name() == name) return pool;
        return nullptr;
    }
};

TEST_F(ShippedEffectsTest, TheEffectPoolsHandOutTheirTemplatesAndTakeThemBack) {
    ASSERT_TRUE(GameManager::_pIsInitialised());
    ASSERT_TRUE(ObjectPool::_pExists());
    ASSERT_TRUE(WorldManager::_pExists());
    EXPECT_TRUE(log_.Contains("[WorldManager]  Init"));
    struct Case {
        const char* what;
        platform::GameObject* (*allocate)(ObjectPool::Pos, ObjectPool::Rot, platform::Transform*);
    } cases[] = {
        {"ImpactPfx", &ObjectPool::AllocateImpactPfxFromPool},
        {"TreeLeaves", &ObjectPool::AllocateTreeLeavesFromPool},
        {"Poof", &ObjectPool::AllocatePoofPfxFromPool},
        {"PickupPfx", &ObjectPool::AllocatePickupPfxFromPool},
        {"RockImpact", &ObjectPool::AllocateRockImpactPfxFromPool},
    };
    // The function pointers let one loop check all five pools. A name only has to contain the
    // label, so text added around it on a pooled object does no harm.
    for (const Case& c : cases) {
        platform::GameObject* fx = c.allocate(platform::Vector3(0, 1, 0), {}, nullptr);
        ASSERT_NE(fx, nullptr) << c.what;
        EXPECT_NE(fx->name().find(c.what), std::string::npos) << fx->name();
        EXPECT_NE(fx->GetComponent<platform::ParticleSystem>(), nullptr) << c.what;
    }
    // A floating text repeats, so the pool keeps it.
    platform::GameObject* text = ObjectPool::AllocateTextFeedbackFromPool({}, {}, nullptr);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->GetComponent<FadeInUpandOut>(), nullptr);
    EXPECT_TRUE(text->GetComponent<FadeInUpandOut>()->_repeat);
    // The Ref lets the test ask after the wait whether the object still exists, which the raw
    // pointer alone could not tell.
    platform::Ref<platform::GameObject> kept(text);
    ObjectPool::ReturnTextFeedbackToPool(text, 3.0f);
    // Sixty frames make a second, so this runs four seconds, past the 3.0 given to the return
    // call. Afterwards the text must be inactive but not destroyed.
    Frames(60 * 4);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(text->activeSelf());

    ASSERT_NE(ParticleManager::Get_DustTrailFX(), nullptr);
    EXPECT_EQ(ParticleManager::Get_DustTrailFX()->name(), "DustTrail");
    EXPECT_EQ(ParticleManager::Get_PushedBackDustFX()->name(), "DustImpact");
    EXPECT_EQ(ParticleManager::Get_GrassPullFX()->name(), "GrassPull");
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
}

TEST_F(ShippedEffectsTest, EachResourceHasAPoolOfSixteenCarriedItems) {
    struct Case {
        const char* pool;
        GlobalDefines::EResourceType type;
    } cases[] = {
        {"WoodItemPool", GlobalDefines::EResourceType::WOOD},
        {"HayItemPool", GlobalDefines::EResourceType::HAY},
        {"MeatItemPool", GlobalDefines::EResourceType::MEAT},
        {"RockItemPool", GlobalDefines::EResourceType::ROCK},
    };
    for (const Case& c : cases) {
        TemplatePool* pool = PoolNamed(c.pool);
        ASSERT_NE(pool, nullptr) << c.pool;
        EXPECT_EQ(pool->_pPoolSize(), 16) << c.pool;
        platform::GameObject* item = pool->AllocateFromPool();
        ASSERT_NE(item, nullptr) << c.pool;
        auto* stackItem = item->GetComponent<ResourceStackItem>();
        ASSERT_NE(stackItem, nullptr) << c.pool;
        EXPECT_EQ(stackItem->_pVisualType(), c.type) << c.pool;
        EXPECT_NE(item->GetComponent<ReactShock>(), nullptr) << c.pool;
        // The height is read after a frame has run on the new item, not straight from the
        // allocation. One range serves all four kinds, so their models need not be equally tall.
        Frames(1);
        EXPECT_GT(stackItem->GetStackHeight(), 0.3f) << c.pool;
        EXPECT_LT(stackItem->GetStackHeight(), 1.0f) << c.pool;
    }
}

TEST_F(ShippedEffectsTest, TheNoAdsButtonBouncesWhenTheContentShows) {
    ScreenGame* screen = ScreenGame::_pInstance();
    ASSERT_NE(screen, nullptr);
    ReactBounce* bounce = screen->_NO_ADS_ButtonReact.get();
    ASSERT_NE(bounce, nullptr);
    screen->ToggleContent(false);
    screen->ToggleContent(true);
    // Read before any frame runs, while the timer still holds its full start value. The 60 frames
    // below make one second, longer than 0.82, so it must have run down to 0 or less.
    EXPECT_FLOAT_EQ(bounce->reactAnimTime, 0.82f);
    Frames(60);
    EXPECT_LE(bounce->reactAnimTime, 0.0f);
}

}  // namespace
