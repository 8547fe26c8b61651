#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/InitialisationFacade.h"
#include "app/InitialisationProxy.h"
#include "foundation/InstanceManager.h"
#include "foundation/SingletonInstanceManager.h"
#include "foundation/TemplatePool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace platform;
using ZarvikEngine::InstanceManager;
using ZarvikEngine::IObjectDestroyer;
using ZarvikEngine::ObjectPoolListNode;
using ZarvikEngine::SingletonInstanceManager;
using Trace = std::vector<std::string>;

namespace {

Trace g_trace;

class Item : public Behaviour, public InstanceManager<Item>::IInstance {
public:
    ObjectPoolListNode<Item*>* _pInstanceListNode() override { return &node_; }
    void _pInstanceDestroyer(IObjectDestroyer<Item>* destroyer) override { destroyer_ = destroyer; }
    void OnInstanceCreated() override { g_trace.push_back(gameObject()->name() + ".created"); }
    void OnDestroyInstance() override { g_trace.push_back(gameObject()->name() + ".destroyed"); }
    IObjectDestroyer<Item>* destroyer_ = nullptr;

private:
    ObjectPoolListNode<Item*> node_{this};
};

VEMLAK_REGISTER_TYPE(Item, "InstanceItem", "Tests.InstanceItem") {
    type.Base<Behaviour>();
}

class ItemManager : public InstanceManager<Item> {
public:
    int initialisedFrame = -1;

protected:
    void OnInitializeManager() override { g_trace.push_back("manager.initialising"); }
    void OnManagerInitialized() override {
        initialisedFrame = Time::frameCount();
        g_trace.push_back("manager.initialised");
    }
    void OnInstanceCreated(Item* item) override {
        g_trace.push_back("manager.created " + item->gameObject()->name());
    }
    void OnDestroyInstance(Item* item) override {
        g_trace.push_back("manager.destroyed " + item->gameObject()->name());
    }
};

class SoleItemManager : public SingletonInstanceManager<Item, SoleItemManager> {};

class InstanceManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_trace.clear();
    }

    // A pool (MANUAL, not yet initialised) of copies named I1, I2, ...; with `withItem`
    // false the copies carry no Item.
    TemplatePool* MakePool(int count, bool withItem = true) {
        WriteContent("resources/Pooled.json",
                     std::string(R"({"object": {"name": "Pooled", "components": [)") +
                         (withItem ? R"({"type": "InstanceItem"})" : "") + "]}}");
        auto* pool = GameObject::Create("Pool")->AddComponent<TemplatePool>();
        pool->_templates.push_back({Resources::Load<GameObject>("Pooled"), count});
        pool->_OnInstanceCreated +=
            [this](GameObject* go) { go->name(fmt::format("I{}", ++made_)); };
        return pool;
    }

    template <typename M = ItemManager>
    M* MakeManager(TemplatePool* pool, EInitializeType initType, bool proxied = false) {
        GameObject* go = GameObject::Create("Manager");
        go->SetActive(false);
        auto* manager = go->AddComponent<M>();
        manager->_initType = initType;
        manager->_templatePool = Ref(pool);
        if (proxied)
            go->AddComponent<InitialisationProxy>()->_targetScript = Ref<Component>(manager);
        go->SetActive(true);
        return manager;
    }

    static Trace Take() { return std::exchange(g_trace, {}); }

    static std::vector<std::string> InUse(const ItemManager* m) {
        std::vector<std::string> names;
        for (Item* item : m->_pInstances()) names.push_back(item->gameObject()->name());
        return names;
    }

    int made_ = 0;
};

TEST_F(InstanceManagerTest, InstancesComeFromThePoolAndGoBackInOrder) {
    TemplatePool* pool = MakePool(3);
    ItemManager* manager = MakeManager(pool, EInitializeType::ON_CREATE);
    EXPECT_EQ(Take(), (Trace{"manager.initialising", "manager.initialised"}));
    EXPECT_TRUE(pool->_pIsInitialised()) << "a MANUAL pool is prepared by its manager";

    Item* a = manager->CreateInstance();
    Item* b = manager->CreateInstance();
    Item* c = manager->CreateInstance();
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(Take(), (Trace{"manager.created I1", "I1.created", "manager.created I2", "I2.created",
                             "manager.created I3", "I3.created"}));
    EXPECT_EQ(InUse(manager), (std::vector<std::string>{"I1", "I2", "I3"}));
    EXPECT_EQ(a->destroyer_, manager);
    EXPECT_TRUE(a->gameObject()->activeSelf());

    b->destroyer_->DestroyObject(b);
    EXPECT_EQ(Take(), (Trace{"I2.destroyed", "manager.destroyed I2"}));
    EXPECT_EQ(b->destroyer_, nullptr);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(pool->_pActiveCount(), 2);

    manager->DestroyAllInstances();
    EXPECT_EQ(Take(), (Trace{"I1.destroyed", "manager.destroyed I1", "I3.destroyed",
                             "manager.destroyed I3"}));
    EXPECT_TRUE(InUse(manager).empty());
    EXPECT_EQ(pool->_pActiveCount(), 0);
    EXPECT_EQ(manager->CreateInstance(), b) << "the pool hands out the longest-free first";
}

TEST_F(InstanceManagerTest, GuardedCallsReportAndChangeNothing) {
    ItemManager* noPool = MakeManager(nullptr, EInitializeType::ON_CREATE);
    Take();
    EXPECT_EQ(noPool->CreateInstance(), nullptr);
    EXPECT_TRUE(log_.Contains("[InstanceManager] CreateInstance: No template pool"));

    TemplatePool* bare = MakePool(1, false);
    ItemManager* wrong = MakeManager(bare, EInitializeType::ON_CREATE);
    EXPECT_EQ(wrong->CreateInstance(), nullptr);
    EXPECT_TRUE(
        log_.Contains("[InstanceManager] CreateInstance: The pooled object has no instance"));
    EXPECT_EQ(bare->_pActiveCount(), 0) << "the object went back to its pool";

    made_ = 0;
    TemplatePool* pool = MakePool(2);
    ItemManager* manager = MakeManager(pool, EInitializeType::ON_CREATE);
    Item* item = manager->CreateInstance();
    manager->DestroyInstance(item);
    Take();
    log_.Clear();
    manager->DestroyInstance(item);
    EXPECT_EQ(Take(), Trace{}) << "no callbacks for an instance not in use";
    EXPECT_TRUE(log_.Contains("[InstanceManager] DestroyInstance: The instance is not in use"));
    EXPECT_EQ(pool->_pActiveCount(), 0);

    // Only a MANUAL manager takes the owner's set-up call.
    log_.Clear();
    manager->Initialize();
    EXPECT_TRUE(log_.Contains("[InstanceManager] Initialize: Unexpected init type: ON_CREATE"));
    EXPECT_EQ(Take(), Trace{});
}

TEST_F(InstanceManagerTest, EachInitTypeSetsUpAtItsOwnTime) {
    ItemManager* firstFrame = MakeManager(MakePool(1), EInitializeType::ON_FIRST_UPDATE);
    ItemManager* manual = MakeManager(MakePool(1), EInitializeType::MANUAL);
    EXPECT_FALSE(firstFrame->_pIsInitialized());
    EXPECT_FALSE(manual->_pIsInitialized());
    Frames(1);
    EXPECT_TRUE(firstFrame->_pIsInitialized());
    EXPECT_FALSE(manual->_pIsInitialized());
    manual->Initialize();
    EXPECT_TRUE(manual->_pIsInitialized());
    manual->Initialize();
    EXPECT_TRUE(log_.Contains("[InstanceManager] _Initialize: Reinitializing"));
}

TEST_F(InstanceManagerTest, AsAStartUpJobItPreparesItsPoolInTheJobsStartAndFinishesInThatPass) {
    TemplatePool* pool = MakePool(2);
    ItemManager* manager = MakeManager(pool, EInitializeType::INIT_FACADE, true);
    // Another init type run as a job finishes at once, without setting up.
    ItemManager* other = MakeManager(MakePool(1), EInitializeType::MANUAL, true);
    EXPECT_FALSE(manager->_pIsInitialized());
    EXPECT_FALSE(pool->_pIsInitialised());

    Frames(1);

    EXPECT_EQ(manager->initialisedFrame, Time::frameCount());
    EXPECT_TRUE(pool->_pIsInitialised());
    EXPECT_EQ(manager->_pInitialisationState(), InitialisationState::FINISHED);
    EXPECT_EQ(other->_pInitialisationState(), InitialisationState::FINISHED);
    EXPECT_FALSE(other->_pIsInitialized());
    EXPECT_TRUE(InitialisationFacade::_pInstance()->_pHasFinished());
}

TEST_F(InstanceManagerTest, ANewPoolIsPreparedWhenTheManagerIsSetUp) {
    ItemManager* manager = MakeManager(MakePool(1), EInitializeType::ON_CREATE);
    TemplatePool* second = MakePool(1);
    manager->SetTemplatePool(second);
    EXPECT_TRUE(log_.Contains("[InstanceManager] SetTemplatePool: Reinitializing template pool"));
    EXPECT_TRUE(second->_pIsInitialised());
    Item* item = manager->CreateInstance();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->gameObject()->name(), "I2");
}

TEST_F(InstanceManagerTest, ASecondSingletonManagerDestroysItsOwnObject) {
    SoleItemManager* first = MakeManager<SoleItemManager>(MakePool(1), EInitializeType::ON_CREATE);
    Take();
    SoleItemManager* second = MakeManager<SoleItemManager>(MakePool(1), EInitializeType::ON_CREATE);
    Ref<GameObject> secondObject(second->gameObject());
    EXPECT_FALSE(second->_pIsInitialized()) << "the newcomer does nothing else";
    Frames(1);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(SoleItemManager::_pInstance(), first);

    Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(SoleItemManager::_pInstance(), nullptr);
}

}  // namespace
