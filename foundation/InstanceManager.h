#pragma once

#include <string>

#include "foundation/EInitializeType.h"
#include "foundation/IObjectDestroyer.h"
#include "foundation/InitialisationProxyITarget.h"
#include "foundation/ObjectPool.h"
#include "foundation/TemplatePool.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

namespace ZarvikEngine {

// Hands out typed instances (components of type InstanceT on pooled objects) from a
// template pool and keeps those in use, oldest first. It can run as a start-up job
// (INIT_FACADE) through an InitialisationProxy on its object. Derived classes register
// the designer-set fields with DescribeInstanceManagerFields.
template <typename InstanceT>
class InstanceManager : public platform::Behaviour,
                        public IObjectDestroyer<InstanceT>,
                        public InitialisationProxyITarget {
public:
    // The managed component's side: it carries its own node of the in-use list.
    class IInstance {
    public:
        virtual ~IInstance() = default;
        // The instance's own node, whose value is the instance.
        virtual ObjectPoolListNode<InstanceT*>* _pInstanceListNode() = 0;
        virtual void _pInstanceDestroyer(IObjectDestroyer<InstanceT>* destroyer) = 0;
        virtual void OnInstanceCreated() = 0;
        virtual void OnDestroyInstance() = 0;
    };
    using InstanceList = ObjectPoolList<InstanceT*>;

    static constexpr const char* LOG_TAG = "[InstanceManager] ";

    // Designer-set.
    EInitializeType _initType = EInitializeType::ON_CREATE;
    platform::Ref<TemplatePool> _templatePool;

    // The owner's set-up call; only for the MANUAL init type.
    void Initialize() {
        if (_initType != EInitializeType::MANUAL) {
            const char* name = EInitializeTypeName(_initType);
            platform::Debug::LogError(
                std::string(LOG_TAG) + "Initialize: Unexpected init type: " +
                    (name ? name : std::to_string(static_cast<int>(_initType))),
                this);
            return;
        }
        _Initialize();
    }

    void SetTemplatePool(TemplatePool* newPool) {
        if (_templatePool.get() == newPool) return;
        Unsubscribe();
        _templatePool = platform::Ref<TemplatePool>(newPool);
        if (_isInitialized) {
            platform::Debug::LogWarning(
                std::string(LOG_TAG) + "SetTemplatePool: Reinitializing template pool", this);
            PreparePool();
        }
    }

    // An instance from the pool, listed as in use; none when the pool gives none.
    InstanceT* CreateInstance() {
        TemplatePool* pool = _templatePool.get();
        if (!pool) {
            platform::Debug::LogError(std::string(LOG_TAG) + "CreateInstance: No template pool",
                                      this);
            return nullptr;
        }
        platform::GameObject* go = pool->AllocateFromPool();
        if (!go) return nullptr;
        InstanceT* instance = go->GetComponent<InstanceT>();
        if (!instance) {
            platform::Debug::LogError(std::string(LOG_TAG) +
                                          "CreateInstance: The pooled object has no instance "
                                          "component; it goes back to the pool",
                                      go);
            pool->ReturnToPool(platform::Ref<platform::GameObject>(go));
            return nullptr;
        }
        // A pool that takes over its oldest instance hands out one still in use: it moves
        // to the end of the list.
        auto* node = instance->_pInstanceListNode();
        if (node->List() == &_activeList) _activeList.Remove(node);
        _activeList.AddLast(node);
        instance->_pInstanceDestroyer(this);
        OnInstanceCreated(instance);
        instance->OnInstanceCreated();
        return instance;
    }

    // Gives an instance in use back to the pool. One that is not in use is left alone.
    void DestroyInstance(InstanceT* instance) {
        if (!instance || instance->_pInstanceListNode()->List() != &_activeList) {
            platform::Debug::LogWarning(
                std::string(LOG_TAG) + "DestroyInstance: The instance is not in use", this);
            return;
        }
        platform::Ref<platform::GameObject> go(instance->gameObject());
        instance->OnDestroyInstance();
        OnDestroyInstance(instance);
        // The callbacks may have given it back already.
        if (!go || instance->_pInstanceListNode()->List() != &_activeList) return;
        _activeList.Remove(instance->_pInstanceListNode());
        instance->_pInstanceDestroyer(nullptr);
        if (TemplatePool* pool = _templatePool.get()) pool->ReturnToPool(go);
    }

    void DestroyAllInstances() {
        for (auto* node = _activeList.First(); node;) {
            auto* next = node->Next();
            DestroyInstance(node->Value());
            node = next;
        }
    }

    const InstanceList& _pInstances() const { return _activeList; }
    const InstanceList& _pInstanceList() const { return _activeList; }
    bool _pIsInitialized() const { return _isInitialized; }

    // IObjectDestroyer.
    void DestroyObject(InstanceT* obj) override { DestroyInstance(obj); }

    // InitialisationProxy::ITarget.
    InitialisationState _pInitialisationState() const override { return _initState; }
    void _pInitialisationState(InitialisationState value) override { _initState = value; }
    void OnStartInitialising() override {
        if (_initType == EInitializeType::INIT_FACADE) {
            _initState = InitialisationState::INITIALISING;
            _Initialize();
        }
        _initState = InitialisationState::FINISHED;
    }
    InitialisationState OnUpdateInitialising() override { return _initState; }

protected:
    InstanceManager() = default;

    virtual void OnInitializeManager() {}
    virtual void OnManagerInitialized() {}
    virtual void OnInstanceCreated(InstanceT* /*instance*/) {}
    virtual void OnDestroyInstance(InstanceT* /*instance*/) {}
    virtual void OnSetInstanceStateAllocated(InstanceT* instance) {
        instance->gameObject()->SetActive(true);
    }
    virtual void OnSetInstanceStateFree(InstanceT* instance) {
        instance->gameObject()->SetActive(false);
    }

    void Awake() override {
        if (_initType == EInitializeType::ON_CREATE) _Initialize();
    }
    void Start() override {
        if (_initType == EInitializeType::ON_FIRST_UPDATE) _Initialize();
    }
    // The pool would otherwise call a manager that is gone.
    void OnDestroy() override { Unsubscribe(); }

private:
    void _Initialize() {
        if (_isInitialized)
            platform::Debug::LogWarning(std::string(LOG_TAG) + "_Initialize: Reinitializing", this);
        OnInitializeManager();
        PreparePool();
        _isInitialized = true;
        OnManagerInitialized();
    }

    void PreparePool() {
        TemplatePool* pool = _templatePool.get();
        if (!pool) return;
        Unsubscribe();
        pool->_OnSetInstanceStateAllocated += AllocatedHandler();
        pool->_OnSetInstanceStateFree += FreeHandler();
        _subscribedPool = _templatePool;
        pool->SafeInitialize();
    }

    void Unsubscribe() {
        if (TemplatePool* pool = _subscribedPool.get()) {
            pool->_OnSetInstanceStateAllocated -= AllocatedHandler();
            pool->_OnSetInstanceStateFree -= FreeHandler();
        }
        _subscribedPool.reset();
    }

    platform::Delegate<void(platform::GameObject*)> AllocatedHandler() {
        return {this, &InstanceManager::HandleAllocated};
    }
    platform::Delegate<void(platform::GameObject*)> FreeHandler() {
        return {this, &InstanceManager::HandleFree};
    }
    void HandleAllocated(platform::GameObject* go) {
        if (InstanceT* instance = go ? go->GetComponent<InstanceT>() : nullptr)
            OnSetInstanceStateAllocated(instance);
    }
    void HandleFree(platform::GameObject* go) {
        if (InstanceT* instance = go ? go->GetComponent<InstanceT>() : nullptr)
            OnSetInstanceStateFree(instance);
    }

    bool _isInitialized = false;
    InstanceList _activeList;
    InitialisationState _initState = InitialisationState::WAITING_TO_START;
    platform::Ref<TemplatePool> _subscribedPool;
};

// Registers the designer-set fields of InstanceManager<InstanceT> on a deriving type D.
template <typename InstanceT, typename D>
void DescribeInstanceManagerFields(platform::TypeBuilder<D>& type) {
    type.Field("_initType", &InstanceManager<InstanceT>::_initType)
        .Field("_templatePool", &InstanceManager<InstanceT>::_templatePool);
}

}  // namespace ZarvikEngine
