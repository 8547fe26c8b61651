// The character base: behaviours by id with their per-frame updates, damage, the agent.

#include <gtest/gtest.h>

#include <string>

#include "app/UpdateManager.h"
#include "game/BehaviourBase.h"
#include "game/CharacterBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "support/EngineFixture.h"

namespace {

using EBehaviour = BehaviourBase::EBehaviour;

// Counts its updates; the character exposes health for the damage case.
class CountingBehaviour : public BehaviourBase {
public:
    // This is the id under which the tests start the behaviour; other ids they try have no
    // behaviour behind them.
    EBehaviour _pBehaviour() const override { return EBehaviour::PLAYER_MOVE_ON_WORLD; }
    void OnUpdate(float) override { ++updates; }
    int updates = 0;
};

class TestCharacter : public CharacterBase {
public:
    void SetHealth(int value) { _currentHealth = value; }
};

class CharacterBaseTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The character gets just this one behaviour, and the returned pointer is kept so that
        // tests can read its update count.
        character_ = platform::GameObject::Create("Character")->AddComponent<TestCharacter>();
        behaviour_ = character_->InitialiseAndAddBehaviour<CountingBehaviour>(true);
    }

    // Counts every update registered with the handler, not just the character's, so the exact
    // numbers below hold only while nothing else in the fixture registers one.
    static std::size_t Registrations() {
        UpdateManager::RemoveUpdate(nullptr);  // makes the handler when there is none
        auto* handler = platform::World::Current().FindObjectOfType<UpdateManager::UpdateHandler>();
        return handler ? handler->_onUpdate.Count() : 0;
    }

    TestCharacter* character_ = nullptr;
    CountingBehaviour* behaviour_ = nullptr;
};

TEST_F(CharacterBaseTest, StartingBehavioursByIdKeepOneRegistration) {
    // An id no behaviour has: the call fails and nothing is current.
    EXPECT_FALSE(character_->TryStartBehaviour(EBehaviour::CUSTOMER_MOVE_ON_ANIMAL_WORLD));
    EXPECT_EQ(character_->GetBehaviour(), EBehaviour::NONE);

    EXPECT_TRUE(character_->TryStartBehaviour(EBehaviour::PLAYER_MOVE_ON_WORLD));
    EXPECT_TRUE(character_->TryStartBehaviour(EBehaviour::PLAYER_MOVE_ON_WORLD));
    // Starting the running behaviour again must not add a second registration, or the three frames
    // below would give 6 updates instead of 3.
    EXPECT_EQ(Registrations(), 1u);
    Frames(3);
    EXPECT_EQ(behaviour_->updates, 3);

    // Another id still finishes the running one.
    EXPECT_FALSE(character_->TryStartBehaviour(EBehaviour::TAKE_DAMAGE));
    EXPECT_EQ(character_->GetBehaviour(), EBehaviour::NONE);
    EXPECT_EQ(Registrations(), 0u);
}

TEST_F(CharacterBaseTest, FinishAndAbortLeaveNoBehaviour) {
    character_->TryStartBehaviour(EBehaviour::PLAYER_MOVE_ON_WORLD);
    character_->FinishCurrentBehaviour();
    EXPECT_EQ(character_->GetBehaviour(), EBehaviour::NONE);
    // Starting again after a finish shows that the behaviour can be reused, and gives the abort
    // something to end.
    character_->TryStartBehaviour(EBehaviour::PLAYER_MOVE_ON_WORLD);
    character_->AbortCurrentBehaviour();
    EXPECT_EQ(character_->GetBehaviour(), EBehaviour::NONE);
    EXPECT_EQ(Registrations(), 0u);
}

TEST_F(CharacterBaseTest, ADestroyedCharacterLeavesNoUpdateBehind) {
    character_->TryStartBehaviour(EBehaviour::PLAYER_MOVE_ON_WORLD);
    platform::Object::Destroy(character_->gameObject());
    // Destroy is deferred, so frames must pass before the character is gone. A registration left
    // behind would have the handler call into a destroyed object.
    Frames(2);
    EXPECT_EQ(Registrations(), 0u);
}

TEST_F(CharacterBaseTest, DamageHasNoFloorAndRaisesTheEventOnce) {
    int raised = 0;
    character_->_OnTakeDamage.Add([&] { ++raised; });
    character_->SetHealth(2);
    EXPECT_FALSE(character_->_pIsDead());
    character_->TakeDamage(3, nullptr);
    // 2 - 3 is kept as -1 and not clamped to 0, so code that shows or compares health must expect
    // negative values.
    EXPECT_EQ(character_->_pHealth(), -1);
    EXPECT_TRUE(character_->_pIsDead());
    EXPECT_EQ(raised, 1);
}

TEST_F(CharacterBaseTest, TheAgentIsOffAfterCreationAndNoOpsWithoutOne) {
    auto* go = platform::GameObject::Create("Walker");
    // Keeping the object inactive lets both components be added before either wakes, so the
    // character finds its agent and can switch it off.
    go->SetActive(false);
    auto* agent = go->AddComponent<platform::NavMeshAgent>();
    auto* walker = go->AddComponent<TestCharacter>();
    go->SetActive(true);
    EXPECT_FALSE(agent->enabled());
    walker->ToggleNavAgent(true);
    EXPECT_TRUE(agent->enabled());
    // A character without agent, animator or effects: every call is a no-op.
    character_->ToggleNavAgent(true);
    character_->SetNavAgentSpeed(3.0f);
    character_->ResetAnimatorLocalTransform();
    character_->ResetAnimatorParams();
    character_->SetNavAgentDestination({1, 0, 1});
    // There is no result to compare; getting here without a crash is what the calls above have to
    // show.
    SUCCEED();
}

}  // namespace
