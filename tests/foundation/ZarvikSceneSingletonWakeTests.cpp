#include <gtest/gtest.h>

#include "foundation/ZarvikSceneSingleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace FoundationTests {

// Made from a resource whose object is inactive, so the copy never wakes.
class SleepyProbe : public ZarvikSceneSingleton<SleepyProbe> {
public:
    static inline int initialisations = 0;
    int ownInitialisations = 0;

protected:
    void OnInitialise() override {
        ++initialisations;
        ++ownInitialisations;
    }
};

VEMLAK_REGISTER_TYPE(SleepyProbe, "SleepyProbe", "FoundationTests.SleepyProbe") {
    type.Base<Behaviour>();
    DescribeSceneSingletonFields<SleepyProbe>(type);
}

}  // namespace FoundationTests

namespace {

using FoundationTests::SleepyProbe;

class SceneSingletonWakeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SleepyProbe::initialisations = 0;
    }
};

// An instance that never woke is destroyed without its destruction hook; the instance that
// replaces it must still be initialised.
TEST_F(SceneSingletonWakeTest, InstanceThatNeverWokeTakesItsSetUpWithItWhenDestroyed) {
    WriteContent("resources/SleepyProbe.json", R"({
      "object": {"id": 1, "name": "SleepyProbe", "active": false,
                 "components": [{"id": 2, "type": "SleepyProbe"}]}
    })");
    SleepyProbe* first = SleepyProbe::_pInstance();
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(SleepyProbe::initialisations, 1);

    Object::DestroyImmediate(first->gameObject());
    EXPECT_FALSE(SleepyProbe::_pExists());

    SleepyProbe* second = SleepyProbe::_pInstance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->ownInitialisations, 1) << "the new instance runs its own set-up";
    EXPECT_EQ(SleepyProbe::initialisations, 2);
    EXPECT_TRUE(SleepyProbe::_pIsInitialised());

    // The same when the next instance claims itself on creation.
    Object::DestroyImmediate(second->gameObject());
    SleepyProbe* claimed = GameObject::Create("claimer")->AddComponent<SleepyProbe>();
    EXPECT_EQ(SleepyProbe::_pInstance(), claimed);
    EXPECT_EQ(claimed->ownInitialisations, 1);
    EXPECT_EQ(SleepyProbe::initialisations, 3);
}

}  // namespace
