#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/EInitializeType.h"
#include "foundation/IObjectInstantiator.h"
#include "foundation/ObjectPoolFF.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/FieldValue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

// Owns made-in-advance instances of designer-set templates. Returned instances are parked
// inactive under a container and handed out again, so play time makes and destroys no
// objects; only growth on exhaustion makes new ones.
//
// An instance that dies while the pool holds it (destroyed in its own return callback, or
// with a parent it was allocated under) is dropped from the pool completely and never
// handed out.
class TemplatePool : public platform::Behaviour, public ZarvikEngine::IObjectInstantiator {
public:
    // What allocation does when no instance is free.
    enum class EInstantiateFailedPolicy {
        FAIL = 0,          // return none
        USE_OLDEST = 1,    // take over the oldest allocated instance
        GROW_BY_ONE = 2,   // make one new instance
        GROW_BY_ORIG = 3,  // make as many as the pool had at initialisation
        GROW_DOUBLE = 4,   // make as many as the pool has now
    };
    static const char* EInstantiateFailedPolicyName(EInstantiateFailedPolicy value);
    static bool TryParseEInstantiateFailedPolicy(std::string_view text,
                                                 EInstantiateFailedPolicy& value);

    // Implemented by components on a pooled instance's own object; the pool calls them
    // from the last such component to the first.
    class IPoolCallbacks {
    public:
        virtual ~IPoolCallbacks() = default;
        // Once, on the inactive copy, before its creation hooks have run.
        virtual void OnInstantiated(TemplatePool* pool) = 0;
        // After the instance was made active and placed.
        virtual void OnAllocatedFromPool() = 0;
        // Before the instance is parked.
        virtual void OnReturnToPool() = 0;
    };

    struct TemplateInfo {
        platform::Ref<platform::GameObject> _template;
        std::int32_t _count = 0;
    };

    // One pooled instance. It carries its own node of the free and active lists.
    class InstanceData : public ZarvikEngine::IObjectPoolFFItem<InstanceData>,
                         public std::enable_shared_from_this<InstanceData> {
    public:
        platform::Ref<platform::GameObject> _instance;
        // None for an instance made by copying another instance.
        platform::Ref<platform::GameObject> _template;
        // The instance's IPoolCallbacks components in component order.
        std::vector<platform::Ref<platform::Component>> _callbackComponents;

        ZarvikEngine::ObjectPoolListNode<InstanceData*>* _pObjectPoolListNode() override {
            return &_poolNode;
        }

    private:
        friend class TemplatePool;
        struct Callback {
            platform::Ref<platform::Component> component;
            IPoolCallbacks* callbacks;
        };
        const std::vector<Callback>& Callbacks();

        std::optional<std::vector<Callback>> _callbacks;  // built on first use
        int _instanceId = 0;  // the map key, still known once the instance is gone
        ZarvikEngine::ObjectPoolListNode<InstanceData*> _poolNode{this};
    };

    struct UsageData {
        int _minFreeCount = 0;
        int _growCount = 0;
    };

    static constexpr const char* LOG_TAG = "[TemplatePool] ";

    // Designer-set.
    EInitializeType _initType = EInitializeType::MANUAL;
    std::vector<TemplateInfo> _templates;
    // When set, every instance gets this object name.
    std::string _instanceName;
    bool _isShuffleInstances = false;
    // The instances were made at authoring time and are saved with the pool.
    bool _isCreateOffline = false;
    // The pool activates, deactivates and re-parents instances itself.
    bool _isEnableDefaultInstanceStateSetting = true;
    platform::Ref<platform::Transform> _instanceContainerOverride;
    EInstantiateFailedPolicy _onInstantiateFailed = EInstantiateFailedPolicy::FAIL;
    // Growth is expected: no warning when the pool grows.
    bool _isGrowOk = false;
    bool _isTrackUsage = false;
    // Every instance of the pool; its order is the first hand-out order. Designer-set only
    // for authoring-time instances.
    std::vector<std::shared_ptr<InstanceData>> _instanceDatas;

    // Each called with the instance.
    platform::Event<platform::GameObject*> _OnInstanceCreated;
    platform::Event<platform::GameObject*> _OnSetInstanceStateAllocated;
    platform::Event<platform::GameObject*> _OnSetInstanceStateFree;

    TemplatePool();
    ~TemplatePool() override;

    // One-time set-up; later calls do nothing.
    void Initialize();
    // Initialize, only with the MANUAL init type.
    void SafeInitialize();

    // A free instance, made active, placed and parented (keeping its local scale), or none.
    platform::GameObject* AllocateFromPool(
        std::optional<platform::Vector3> position = std::nullopt,
        std::optional<platform::Quaternion> rotation = std::nullopt,
        platform::Transform* parent = nullptr);
    platform::GameObject* Instantiate() { return AllocateFromPool(); }
    platform::GameObject* Instantiate(const platform::Vector3& position,
                                      const platform::Quaternion& rotation) {
        return AllocateFromPool(position, rotation);
    }
    // Returning an instance that is already free runs its callbacks and parking again.
    void ReturnToPool(platform::Ref<platform::GameObject> instance);
    // Return callbacks of every allocated instance, then every parking, then the moves to
    // the free list, oldest allocation first.
    void ReturnAllToPool();
    // No instance is ever destroyed: these return to the pool.
    void Destroy(platform::Ref<platform::GameObject> instance) {
        ReturnToPool(std::move(instance));
    }
    void DestroyAllInstances() { ReturnAllToPool(); }

    void ShuffleInstances();
    void ReportUsage() const;

    bool _pIsInitialised() const { return _isInitialized; }
    int _pPoolSize() const { return static_cast<int>(_instanceDatas.size()); }
    int _pActiveCount() const { return _instancePool ? _instancePool->ActiveCount() : 0; }
    bool _pCanGrow() const;
    bool _pCanReuseInstances() const override {
        return _onInstantiateFailed == EInstantiateFailedPolicy::USE_OLDEST;
    }
    platform::Transform* _pInstanceContainerTransform() const;
    std::string _pLogTag() const;

    // IObjectInstantiator.
    platform::Object* CreateInstance() override { return AllocateFromPool(); }
    void DestroyInstance(platform::Ref<platform::Object> instance) override;

    // Authoring-time instances. Refused while the app runs.
    bool OfflineCreateInstances();
    bool OfflineDestroyInstances();
    // Finalises a saved instance list.
    void InitOfflineInstances();

protected:
    void Awake() override;
    void Start() override;

private:
    using InstancePool = ZarvikEngine::ObjectPoolFF<InstanceData>;

    std::shared_ptr<InstanceData> CreateInstance(platform::GameObject* source, bool isTemplate);
    void CreateInstancesFromTemplates();
    void FinaliseInstanceList();
    void AddEntry(std::shared_ptr<InstanceData> data);
    InstanceData* HandOutUnpooled();

    void SetInstanceStateFree(platform::GameObject* instance);
    void SetInstanceStateAllocated(platform::GameObject* instance);

    std::shared_ptr<InstanceData> TakeFree();
    std::shared_ptr<InstanceData> TakeOldest();
    bool Grow();
    bool NextGrowSource(platform::GameObject*& source, bool& isTemplate);
    int GrowWrapCount() const;
    void DropEntry(InstanceData& data);

    std::shared_ptr<InstanceData> GetInstanceData(const platform::Ref<platform::Object>& instance);
    void ReturnObject(const platform::Ref<platform::Object>& instance);

    enum class CallbackKind { Instantiated, Allocated, Returned };
    void RunCallbacks(InstanceData& data, CallbackKind which);

    std::optional<std::unordered_map<int, std::shared_ptr<InstanceData>>> _instanceDataDict;
    std::int32_t _origInstanceCount = 0;
    std::int32_t _growCloneInstanceIdx = 0;
    // The initial entries still in the pool: the first of _instanceDatas.
    std::int32_t _origInstancesLeft = 0;
    bool _isInitialized = false;
    // Entries made but not yet handed to the inner pool; it takes them from the front.
    std::deque<std::shared_ptr<InstanceData>> _unpooled;
    std::unique_ptr<InstancePool> _instancePool;
    std::optional<UsageData> _usageData;
};

namespace platform {

// Template entries travel as [template, count].
template <>
struct FieldCodec<TemplatePool::TemplateInfo> {
    static FieldValue Encode(const TemplatePool::TemplateInfo& v);
    static bool Decode(const FieldValue& f, TemplatePool::TemplateInfo& out);
};

// Saved instances travel as [instance, template, [callback components]].
template <>
struct FieldCodec<std::shared_ptr<TemplatePool::InstanceData>> {
    static FieldValue Encode(const std::shared_ptr<TemplatePool::InstanceData>& v);
    static bool Decode(const FieldValue& f, std::shared_ptr<TemplatePool::InstanceData>& out);
};

}  // namespace platform
