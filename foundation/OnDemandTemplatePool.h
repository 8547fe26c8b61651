#pragma once

#include "foundation/TemplatePool.h"
#include "foundation/TypeNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

// A typed template pool that makes itself on first use, on its own object that survives
// scene loads, and grows by doubling. PoolType is the deriving class, TemplateType the
// component type of the template:
//   class CoinPool : public OnDemandTemplatePool<CoinPool, Coin> {
//   protected:
//       Coin* _pTemplate() const override;
//   };
// PoolType registers itself (VEMLAK_REGISTER_TYPE) with TemplatePool as its base; its
// short name names the pool's object.
template <typename PoolType, typename TemplateType>
class OnDemandTemplatePool : public TemplatePool {
public:
    static constexpr int INIT_POOL_SIZE = 16;
    static constexpr const char* LOG_TAG = "[OnDemandTemplatePool] ";

    // The pool of the type, made when there is none or it was destroyed.
    static PoolType* _pInstance() {
        if (PoolType* live = _sInstance.get()) return live;
        auto* go = platform::GameObject::Create(TypeNames<PoolType>::Short());
        platform::Object::DontDestroyOnLoad(go);
        // Its creation hook sets the pool up inside the add.
        _sInstance = platform::Ref(go->template AddComponent<PoolType>());
        return _sInstance.get();
    }

    // An instance allocated with nothing given, as its TemplateType component, or none.
    TemplateType* InstantiateTyped() {
        platform::GameObject* go = AllocateFromPool();
        return go ? go->GetComponent<TemplateType>() : nullptr;
    }

    using TemplatePool::Destroy;
    void Destroy(TemplateType* instance) {
        ReturnToPool(platform::Ref(instance ? instance->gameObject() : nullptr));
    }

protected:
    // The template; none leaves the pool uninitialised.
    virtual TemplateType* _pTemplate() const = 0;

    void Awake() override {
        TemplatePool::Awake();
        TemplateType* source = _pTemplate();
        if (!source) return;
        _initType = EInitializeType::MANUAL;
        _templates = {TemplateInfo{platform::Ref<platform::GameObject>(source->gameObject()),
                                   INIT_POOL_SIZE}};
        _instanceName = source->gameObject()->name() + " (Clone)";
        _isShuffleInstances = false;
        _isCreateOffline = false;
        _onInstantiateFailed = EInstantiateFailedPolicy::GROW_DOUBLE;
        _isGrowOk = true;
        Initialize();
    }

    static inline platform::Ref<PoolType> _sInstance;
};
