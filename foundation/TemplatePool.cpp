/*
 * Keeps ready-made copies of template objects and lends them out. The entries are owned through
 * shared_ptr in _instanceDatas, while the inner pool links them by raw pointer and tracks which
 * are free or active, and _instanceDataDict finds them by instance id. New entries queue in
 * _unpooled until the inner pool's size is raised. Initialize has to run before AllocateFromPool,
 * which takes a free entry or applies the failure policy; ReturnObject reverses that. Hooks and
 * callbacks may destroy an instance midway, so liveness is checked again after them, and DropEntry
 * removes dead entries from every structure.
 */
#include "foundation/TemplatePool.h"

#include <algorithm>
#include <array>
#include <utility>

#include "foundation/ListHelpers.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Instantiate.h"
#include "platform/core/TypeRegistry.h"

using platform::Component;
using platform::GameObject;
using platform::Object;
using platform::Ref;
using platform::Transform;

namespace {

// An engine object as text: "name (Type)", "null" once destroyed, empty for none.
std::string TextOf(const Ref<Object>& object) {
    if (Object* o = object.get()) return o->name() + " (" + o->FullTypeName() + ")";
    // A destroyed object and a reference never set both give a null get(); assigned() tells them
    // apart.
    return object.assigned() ? "null" : "";
}

// Pairs each value with its name, so the order is free and both lookups below share one table.
constexpr std::array<std::pair<TemplatePool::EInstantiateFailedPolicy, const char*>, 5>
    kPolicyNames{{
        {TemplatePool::EInstantiateFailedPolicy::FAIL, "FAIL"},
        {TemplatePool::EInstantiateFailedPolicy::USE_OLDEST, "USE_OLDEST"},
        {TemplatePool::EInstantiateFailedPolicy::GROW_BY_ONE, "GROW_BY_ONE"},
        {TemplatePool::EInstantiateFailedPolicy::GROW_BY_ORIG, "GROW_BY_ORIG"},
        {TemplatePool::EInstantiateFailedPolicy::GROW_DOUBLE, "GROW_DOUBLE"},
    }};

// Deactivates an active template while it is copied, so that the copy is made inactive
// and its creation hooks wait for its first activation.
class TemplateDeactivation {
public:
    TemplateDeactivation(GameObject* source, bool isTemplate) {
        if (isTemplate && source->activeSelf()) {
            // The reference is taken before SetActive, whose disable hooks may destroy the
            // template.
            source_ = platform::Ref(source);
            source->SetActive(false);
        }
    }
    ~TemplateDeactivation() {
        if (GameObject* s = source_.get()) s->SetActive(true);
    }
    // Each copy's destructor would reactivate the template on its own, so copying is ruled out.
    TemplateDeactivation(const TemplateDeactivation&) = delete;
    TemplateDeactivation& operator=(const TemplateDeactivation&) = delete;

private:
    // Stays empty when nothing was deactivated, so a template that was already inactive is left
    // that way.
    Ref<GameObject> source_;
};

}  // namespace

// A value outside the table gives nullptr, which a caller has to check before building a string
// from it.
const char* TemplatePool::EInstantiateFailedPolicyName(EInstantiateFailedPolicy value) {
    for (const auto& [v, name] : kPolicyNames)
        if (v == value) return name;
    return nullptr;
}

// The match is exact, including case, and value is left untouched when the result is false.
bool TemplatePool::TryParseEInstantiateFailedPolicy(std::string_view text,
                                                    EInstantiateFailedPolicy& value) {
    for (const auto& [v, name] : kPolicyNames) {
        if (text == name) {
            value = v;
            return true;
        }
    }
    return false;
}

// Resolves the stored components to interface pointers on first use and keeps the result.
// Components added to _callbackComponents after that first call are not seen, so the list must be
// complete before RunCallbacks is first used on an entry.
const std::vector<TemplatePool::InstanceData::Callback>& TemplatePool::InstanceData::Callbacks() {
    if (_callbacks) return *_callbacks;
    // Set before the loop, so an empty result is remembered too and the error below is logged once
    // per entry, not on each use.
    _callbacks.emplace();
    for (std::size_t i = 0; i < _callbackComponents.size(); ++i) {
        const Ref<Component>& component = _callbackComponents[i];
        // A component that died with its instance is simply gone.
        if (component.assigned() && !component) continue;
        // A reference that was never assigned passes the check above, casts to null and is
        // reported as an error.
        auto* callbacks = dynamic_cast<IPoolCallbacks*>(component.get());
        if (!callbacks) {
            platform::Debug::LogError(std::string(LOG_TAG) +
                                      "InstanceData.CheckCacheCallbacks: Component[" +
                                      std::to_string(i) + "]: '" + TextOf(component) +
                                      "' does not inherit IPoolComponents interface");
            continue;
        }
        // The component reference is kept beside the raw interface pointer because only the
        // reference can tell whether the object still lives.
        _callbacks->push_back({component, callbacks});
    }
    return *_callbacks;
}

TemplatePool::TemplatePool() = default;

// The inner pool goes first: it unlinks the entries' own list nodes.
TemplatePool::~TemplatePool() {
    _instancePool.reset();
}

void TemplatePool::Awake() {
    if (_initType == EInitializeType::ON_CREATE) Initialize();
}

void TemplatePool::Start() {
    if (_initType == EInitializeType::ON_FIRST_UPDATE) Initialize();
}

// Acts only under MANUAL, so calling it on a pool with another init type does not bring its start
// forward.
void TemplatePool::SafeInitialize() {
    if (_initType == EInitializeType::MANUAL) Initialize();
}

// Repeated calls do nothing once the first has finished. Until then AllocateFromPool refuses, even
// when called from a creation hook.
void TemplatePool::Initialize() {
    if (_isInitialized) return;
    if (_isCreateOffline) {
        if (_instanceDatas.empty())
            platform::Debug::LogWarning(_pLogTag() + "No saved offline instances", gameObject());
    } else {
        _instanceDatas.clear();
        CreateInstancesFromTemplates();
        if (_isShuffleInstances) ShuffleInstances();
    }
    // Has to come before the queue is filled, as it removes entries without a live instance, which
    // would otherwise be handed out.
    FinaliseInstanceList();

    _unpooled.assign(_instanceDatas.begin(), _instanceDatas.end());
    _instancePool = std::make_unique<InstancePool>(
        0, InstancePool::DInternalAlloc(this, &TemplatePool::HandOutUnpooled));
    // The inner pool starts at size 0; raising the size makes it pull the queued entries through
    // HandOutUnpooled. With five entries it asks for five.
    _instancePool->Size(static_cast<int>(_unpooled.size()));

    // The lowest free count starts at the full count and can only fall from there in TakeFree.
    if (_isTrackUsage) _usageData = UsageData{_instancePool->FreeCount(), 0};
    _isInitialized = true;
}

// The inner pool's alloc function: made entries join its free list in the order made.
TemplatePool::InstanceData* TemplatePool::HandOutUnpooled() {
    if (_unpooled.empty()) return nullptr;
    // The raw pointer outlives the queue's share because _instanceDatas still owns the entry.
    InstanceData* next = _unpooled.front().get();
    _unpooled.pop_front();
    return next;
}

void TemplatePool::CreateInstancesFromTemplates() {
    // Loops by index and reads the size again on each pass, since a creation handler may edit the
    // list.
    for (std::size_t t = 0; t < _templates.size(); ++t) {
        // Copied: a creation handler that edits the list must not leave a dangling reference.
        Ref<GameObject> source = _templates[t]._template;
        int count = _templates[t]._count;
        if (!source) continue;
        // Templates A with count 2 and B with count 1 give the entries A, A, B. A count of zero or
        // less gives none.
        for (int i = 0; i < count; ++i) {
            std::shared_ptr<InstanceData> data = CreateInstance(source.get(), true);
            if (!data) {
                platform::Debug::LogWarning(_pLogTag() +
                                                "Failed to instantiate instance from source '" +
                                                (source ? source->name() : std::string()) + "'",
                                            gameObject());
                // One failure gives up the remaining copies of this template only; the next
                // template is still tried.
                break;
            }
            AddEntry(std::move(data));
        }
    }
}

// Sets the baseline for growth and lookup from the entries at hand. _origInstanceCount then stays
// fixed as the GROW_BY_ORIG step and the figure reports compare with, while _origInstancesLeft
// falls as initial entries are dropped.
void TemplatePool::FinaliseInstanceList() {
    // A saved entry whose instance is gone can never be handed out.
    std::erase_if(_instanceDatas,
                  [](const std::shared_ptr<InstanceData>& d) { return !d || !d->_instance; });
    _origInstanceCount = static_cast<std::int32_t>(_instanceDatas.size());
    _origInstancesLeft = _origInstanceCount;
    _growCloneInstanceIdx = 0;
    _instanceDataDict.emplace();
    for (const auto& data : _instanceDatas) {
        // Ids are read from the live instances because a decoded entry carries none.
        data->_instanceId = data->_instance->GetInstanceID();
        (*_instanceDataDict)[data->_instanceId] = data;
    }
}

void TemplatePool::AddEntry(std::shared_ptr<InstanceData> data) {
    // While the initial entries are being made there may be no dictionary yet, and
    // FinaliseInstanceList builds it afterwards. During growth it exists and has to be kept in
    // step here, before data is moved away.
    if (_instanceDataDict) (*_instanceDataDict)[data->_instanceId] = data;
    _instanceDatas.push_back(std::move(data));
}

// Makes one parked entry: copy, creation handlers, component scan, OnInstantiated, then parking.
// It does not register the entry; callers pass it to AddEntry.
std::shared_ptr<TemplatePool::InstanceData> TemplatePool::CreateInstance(GameObject* source,
                                                                         bool isTemplate) {
    GameObject* copy = nullptr;
    {
        // The inner scope ends right after the copy, so the template is active again before the
        // creation handlers run.
        TemplateDeactivation deactivation(source, isTemplate);
        copy = platform::Instantiate(source, _pInstanceContainerTransform(), false);
    }
    if (!copy) return nullptr;
    Ref<GameObject> instance(copy);

    auto data = std::make_shared<InstanceData>();
    data->_instance = instance;
    data->_instanceId = copy->GetInstanceID();
    // An entry cloned from another instance records no template, so later growth from it clones
    // its own instance.
    if (isTemplate) data->_template = Ref<GameObject>(source);
    if (!_instanceName.empty()) copy->name(_instanceName);

    _OnInstanceCreated(copy);
    // Scanned after the creation handlers, so components they added are found as well. The raw
    // copy pointer may only be used while the reference is alive.
    if (instance) {
        for (const auto& component : copy->components())
            if (dynamic_cast<IPoolCallbacks*>(component.get()))
                data->_callbackComponents.emplace_back(component.get());
    }
    RunCallbacks(*data, CallbackKind::Instantiated);
    if (GameObject* live = instance.get()) SetInstanceStateFree(live);
    // A copy that its own creation handlers destroyed counts as a failed copy.
    return instance ? data : nullptr;
}

void TemplatePool::SetInstanceStateFree(GameObject* instance) {
    Ref<GameObject> live(instance);
    // With the default setting off, activation, parent and position are left to the handler below.
    if (_isEnableDefaultInstanceStateSetting) {
        instance->SetActive(false);
        // A disable hook may have destroyed it.
        if (!live) return;
        instance->transform()->SetParent(_pInstanceContainerTransform(), false);
        instance->transform()->localPosition(platform::Vector3::zero());
    }
    _OnSetInstanceStateFree(instance);
}

// Activation runs enable hooks that may destroy the instance, in which case the handler is not
// called.
void TemplatePool::SetInstanceStateAllocated(GameObject* instance) {
    Ref<GameObject> live(instance);
    if (_isEnableDefaultInstanceStateSetting) instance->SetActive(true);
    if (live) _OnSetInstanceStateAllocated(instance);
}

// Calls the components from last to first. Callers hold the entry's shared_ptr meanwhile, since a
// callback may lead to the entry being dropped.
void TemplatePool::RunCallbacks(InstanceData& data, CallbackKind which) {
    const auto& callbacks = data.Callbacks();
    for (std::size_t i = callbacks.size(); i-- > 0;) {
        // An earlier callback may have destroyed the instance and its components.
        if (!callbacks[i].component) continue;
        IPoolCallbacks* cb = callbacks[i].callbacks;
        switch (which) {
            case CallbackKind::Instantiated:
                cb->OnInstantiated(this);
                break;
            case CallbackKind::Allocated:
                cb->OnAllocatedFromPool();
                break;
            case CallbackKind::Returned:
                cb->OnReturnToPool();
                break;
        }
    }
}

// Allocates until an entry with a live instance turns up. Each dead one is removed from the pool
// on the way, so the loop ends at the latest when the free list runs out.
std::shared_ptr<TemplatePool::InstanceData> TemplatePool::TakeFree() {
    while (InstanceData* data = _instancePool->Allocate()) {
        // Owning the entry here keeps it valid while DropEntry erases the other references.
        std::shared_ptr<InstanceData> entry = data->shared_from_this();
        if (!entry->_instance) {
            DropEntry(*entry);
            continue;
        }
        // Records the lowest number of free entries seen: with 5 entries and at most 3 out at once
        // it stays at 2, even after they come back.
        if (_usageData)
            _usageData->_minFreeCount =
                std::min(_usageData->_minFreeCount, _instancePool->FreeCount());
        return entry;
    }
    return nullptr;
}

// Called when TakeFree has found nothing, so the entry freed here is the one TakeFree picks up
// next. If its instance is dead it is dropped and the next oldest is tried, until none is active.
std::shared_ptr<TemplatePool::InstanceData> TemplatePool::TakeOldest() {
    while (_instancePool->ActiveCount() > 0) {
        // The oldest passes straight from one allocation to the next: no return callbacks
        // and no parking in between.
        _instancePool->FreeOldest(1);
        if (std::shared_ptr<InstanceData> entry = TakeFree()) return entry;
    }
    return nullptr;
}

platform::GameObject* TemplatePool::AllocateFromPool(std::optional<platform::Vector3> position,
                                                     std::optional<platform::Quaternion> rotation,
                                                     Transform* parent) {
    if (!_isInitialized) {
        platform::Debug::LogError(_pLogTag() + "Not initialized", gameObject());
        return nullptr;
    }
    // Enable hooks run before the parent is used and may destroy it; the raw pointer alone could
    // not show that.
    Ref<Transform> parentRef(parent);
    std::shared_ptr<InstanceData> data = TakeFree();
    if (!data) {
        switch (_onInstantiateFailed) {
            case EInstantiateFailedPolicy::FAIL:
                // An empty pool under this policy is an expected result, so nothing is logged.
                return nullptr;
            case EInstantiateFailedPolicy::USE_OLDEST:
                data = TakeOldest();
                break;
            case EInstantiateFailedPolicy::GROW_BY_ONE:
            case EInstantiateFailedPolicy::GROW_BY_ORIG:
            case EInstantiateFailedPolicy::GROW_DOUBLE:
                if (Grow()) data = TakeFree();
                break;
        }
        if (!data) return nullptr;
    }

    // Activation comes before placement, so enable hooks still see the instance where it was,
    // while OnAllocatedFromPool sees its final position and parent.
    Ref<GameObject> instance = data->_instance;
    SetInstanceStateAllocated(instance.get());
    // An instance that destroys itself when enabled is dropped; retrying could grow for ever.
    if (!instance) {
        DropEntry(*data);
        return nullptr;
    }
    Transform* t = instance->transform();
    if (position) t->position(*position);
    if (rotation) t->rotation(*rotation);
    if (Transform* p = parent ? parentRef.get() : nullptr) {
        // Reparenting may rewrite the local scale, so the instance's own value is saved and put
        // back.
        platform::Vector3 scale = t->localScale();
        t->SetParent(p, true);
        t->localScale(scale);
    }
    RunCallbacks(*data, CallbackKind::Allocated);
    if (!instance) {
        DropEntry(*data);
        return nullptr;
    }
    return instance.get();
}

// Limits growth sources to the initial entries while any are left. They sit at the front of
// _instanceDatas because AddEntry appends: 3 initial entries grown to 7 give 3, and once those 3
// are dropped the remaining 4 all count.
int TemplatePool::GrowWrapCount() const {
    return _origInstancesLeft > 0 ? _origInstancesLeft : static_cast<int>(_instanceDatas.size());
}

// The entry at the growth cursor: its template, else its instance. Entries with neither
// left alive are passed over.
bool TemplatePool::NextGrowSource(GameObject*& source, bool& isTemplate) {
    int wrap = GrowWrapCount();
    // At most one full round, so a pool whose sources are all dead ends in false instead of
    // looping.
    for (int tries = 0; tries < wrap; ++tries) {
        if (_growCloneInstanceIdx >= wrap) _growCloneInstanceIdx = 0;
        InstanceData& data = *_instanceDatas[_growCloneInstanceIdx];
        if (GameObject* t = data._template.get()) {
            source = t;
            isTemplate = true;
            // The cursor stays on the source it found; Grow moves it on only after a successful
            // copy, so a failed source is tried first next time.
            return true;
        }
        if (GameObject* i = data._instance.get()) {
            source = i;
            isTemplate = false;
            return true;
        }
        ++_growCloneInstanceIdx;
    }
    return false;
}

// Adds entries according to the policy and returns true only if all of them were made. With 3
// initial entries GROW_BY_ORIG goes 3, 6, 9, while GROW_DOUBLE goes 3, 6, 12.
bool TemplatePool::Grow() {
    int count = 0;
    switch (_onInstantiateFailed) {
        case EInstantiateFailedPolicy::GROW_BY_ONE:
            count = 1;
            break;
        case EInstantiateFailedPolicy::GROW_BY_ORIG:
            count = _origInstanceCount;
            break;
        case EInstantiateFailedPolicy::GROW_DOUBLE:
            count = static_cast<int>(_instanceDatas.size());
            break;
        default:
            break;
    }
    if (count <= 0 || _instanceDatas.empty()) return false;

    for (int i = 0; i < count; ++i) {
        GameObject* source = nullptr;
        bool isTemplate = false;
        if (!NextGrowSource(source, isTemplate)) return false;
        // Copied now because the creation hooks may destroy the source, and the warning below
        // still needs its name.
        std::string sourceName = source->name();
        std::shared_ptr<InstanceData> data = CreateInstance(source, isTemplate);
        if (!data) {
            platform::Debug::LogWarning(
                _pLogTag() + "Failed to instantiate source '" + sourceName + "'", gameObject());
            // Entries already made in this round remain in _unpooled, outside the inner pool,
            // until a later growth succeeds.
            return false;
        }
        AddEntry(data);
        _unpooled.push_back(std::move(data));
        // The limit is read again because the entry just added raises it once no initial ones are
        // left. With 3 initial entries and the cursor at 0, growing by 4 copies entries 0, 1, 2, 0
        // and leaves the cursor at 1.
        if (++_growCloneInstanceIdx >= GrowWrapCount()) _growCloneInstanceIdx = 0;
    }

    // Entries left over from a failed growth join first, then this growth's own.
    _instancePool->Size(_instancePool->Size() + static_cast<int>(_unpooled.size()));

    if (_usageData) {
        // Counts growths, not entries: one doubling from 4 to 8 adds 1.
        ++_usageData->_growCount;
        if (!_isGrowOk)
            platform::Debug::LogWarning(
                _pLogTag() + "- Has grown " + std::to_string(_usageData->_growCount) +
                    " times; currSize=" + std::to_string(_instanceDatas.size()) +
                    ", origSize=" + std::to_string(_origInstanceCount),
                gameObject());
    }
    return true;
}

void TemplatePool::DropEntry(InstanceData& data) {
    // Keeps the entry alive to the end of the method, as the erasures below may release the other
    // owners.
    std::shared_ptr<InstanceData> keep = data.shared_from_this();
    if (_instancePool) _instancePool->Remove(&data);
    std::erase(_unpooled, keep);
    if (_instanceDataDict) {
        auto it = _instanceDataDict->find(data._instanceId);
        // An id that now maps to a different entry is left in place.
        if (it != _instanceDataDict->end() && it->second == keep) _instanceDataDict->erase(it);
    }
    auto it = std::find(_instanceDatas.begin(), _instanceDatas.end(), keep);
    if (it == _instanceDatas.end()) return;
    auto index = static_cast<std::int32_t>(it - _instanceDatas.begin());
    _instanceDatas.erase(it);
    // Keep the growth cursor on the same next source among the initial entries left.
    if (index < _origInstancesLeft) {
        --_origInstancesLeft;
        // With 4 initial entries and the cursor at 2, dropping entry 0 leaves 3 and moves the
        // cursor to 1, which is the same entry as before.
        if (index < _growCloneInstanceIdx) --_growCloneInstanceIdx;
    }
    if (_growCloneInstanceIdx >= GrowWrapCount()) _growCloneInstanceIdx = 0;
}

std::shared_ptr<TemplatePool::InstanceData> TemplatePool::GetInstanceData(
    const Ref<Object>& instance) {
    // A destroyed instance counts as none here, so it cannot be returned singly. Its entry stays
    // active until ReturnAllToPool or TakeOldest reaches it.
    if (!instance) return nullptr;
    if (!_instanceDataDict) {
        platform::Debug::LogError(std::string(LOG_TAG) + "GetInstanceData: No instance data dict",
                                  gameObject());
        return nullptr;
    }
    // Only the game object itself is recognised; passing one of its components finds nothing.
    auto* go = dynamic_cast<GameObject*>(instance.get());
    if (!go) return nullptr;
    auto it = _instanceDataDict->find(go->GetInstanceID());
    return it == _instanceDataDict->end() ? nullptr : it->second;
}

void TemplatePool::ReturnToPool(Ref<GameObject> instance) {
    ReturnObject(Ref<Object>(instance));
}

// Takes the same route as ReturnToPool: a pooled instance is parked for reuse, not destroyed.
void TemplatePool::DestroyInstance(Ref<Object> instance) {
    ReturnObject(instance);
}

void TemplatePool::ReturnObject(const Ref<Object>& instance) {
    std::shared_ptr<InstanceData> data = GetInstanceData(instance);
    if (!data) {
        platform::Debug::LogError(
            std::string(LOG_TAG) + "ReturnToPool: Unexpected instance: " + TextOf(instance),
            gameObject());
        return;
    }
    // Return callbacks run while the instance is still in its lent state, and the entry is freed
    // last, so a callback that allocates cannot be given this same entry.
    RunCallbacks(*data, CallbackKind::Returned);
    if (GameObject* go = data->_instance.get()) SetInstanceStateFree(go);
    if (!data->_instance) {
        // Destroyed by its own return callbacks or parking: it can never be handed out.
        DropEntry(*data);
        return;
    }
    // The active check keeps an entry that is already free, for instance through a second return,
    // from being freed twice. There is no inner pool before Initialize.
    if (_instancePool && _instancePool->IsActive(data.get())) _instancePool->Free(data.get());
}

void TemplatePool::ReturnAllToPool() {
    if (!_instancePool) return;
    // A snapshot is needed because freeing and dropping change the active list, and its
    // shared_ptrs keep the entries valid through all three passes.
    std::vector<std::shared_ptr<InstanceData>> active;
    active.reserve(_instancePool->ActiveCount());
    for (InstanceData* data : _instancePool->ActiveList())
        active.push_back(data->shared_from_this());

    // All callbacks finish before the first instance is parked, so each one still sees the others
    // as they were when lent out.
    for (const auto& data : active) RunCallbacks(*data, CallbackKind::Returned);
    for (const auto& data : active)
        if (GameObject* go = data->_instance.get()) SetInstanceStateFree(go);
    for (const auto& data : active) {
        if (!data->_instance)
            DropEntry(*data);
        else if (_instancePool->IsActive(data.get()))
            _instancePool->Free(data.get());
    }
}

// Reorders _instanceDatas only, so it affects the hand-out order just when it runs before
// Initialize fills the queue.
void TemplatePool::ShuffleInstances() {
    Extensions::Shuffle(_instanceDatas);
}

// Says nothing without usage tracking or entries. With 5 initial entries, a current size of 8
// reports growth; otherwise a lowest free count of 0 reports full use, and one of 2 reports two
// entries that were not needed.
void TemplatePool::ReportUsage() const {
    if (!_usageData || _instanceDatas.empty()) return;
    std::string line;
    if (static_cast<int>(_instanceDatas.size()) > _origInstanceCount)
        line = _pLogTag() + "- Has grown " + std::to_string(_usageData->_growCount) +
               " times; currSize=" + std::to_string(_instanceDatas.size()) +
               ", origSize=" + std::to_string(_origInstanceCount);
    else if (_usageData->_minFreeCount <= 0)
        line = _pLogTag() + "- Has Used ALL Allocations, Consider Raising";
    else
        line = _pLogTag() +
               "- Has NOT Used Some Allocations: " + std::to_string(_usageData->_minFreeCount);
    platform::Debug::Log(line, gameObject());
}

bool TemplatePool::_pCanGrow() const {
    return _onInstantiateFailed == EInstantiateFailedPolicy::GROW_BY_ONE ||
           _onInstantiateFailed == EInstantiateFailedPolicy::GROW_BY_ORIG ||
           _onInstantiateFailed == EInstantiateFailedPolicy::GROW_DOUBLE;
}

Transform* TemplatePool::_pInstanceContainerTransform() const {
    // Falls back to the pool's own transform when the override is unset or destroyed.
    if (Transform* t = _instanceContainerOverride.get()) return t;
    return transform();
}

std::string TemplatePool::_pLogTag() const {
    return "[TemplatePool:" + (gameObject() ? gameObject()->name() : std::string()) + "] ";
}

// Builds the entries ahead of play, to be saved with the pool and picked up by Initialize. It
// needs _isCreateOffline, since Initialize would otherwise discard them.
bool TemplatePool::OfflineCreateInstances() {
    if (platform::Application::isPlaying()) {
        platform::Debug::LogError(_pLogTag() + "Offline create not allowed when playing",
                                  gameObject());
        return false;
    }
    if (!_isCreateOffline) {
        platform::Debug::LogError(_pLogTag() + "Offline create not allowed by settings",
                                  gameObject());
        return false;
    }
    // Forgets earlier entries but leaves their objects alone; OfflineDestroyInstances is the call
    // that removes those.
    _instanceDatas.clear();
    CreateInstancesFromTemplates();
    if (_isShuffleInstances) ShuffleInstances();
    FinaliseInstanceList();
    return true;
}

bool TemplatePool::OfflineDestroyInstances() {
    if (platform::Application::isPlaying()) {
        platform::Debug::LogError(_pLogTag() + "Offline destroy not allowed when playing",
                                  gameObject());
        return false;
    }
    if (!_isCreateOffline) {
        platform::Debug::LogError(_pLogTag() + "Offline destroy not allowed by settings",
                                  gameObject());
        return false;
    }
    // Entries and dictionary are taken away before any object is destroyed, so a hook that runs
    // during destruction finds the pool already empty.
    std::vector<std::shared_ptr<InstanceData>> doomed = std::move(_instanceDatas);
    _instanceDatas.clear();
    _instanceDataDict.reset();
    for (const auto& data : doomed)
        if (GameObject* go = data->_instance.get()) Object::DestroyImmediate(go);
    return true;
}

// Rebuilds the counts and id lookup for entries already in _instanceDatas, without creating copies
// or the inner pool.
void TemplatePool::InitOfflineInstances() {
    FinaliseInstanceList();
}

// The list is positional, template then count, and Decode reads it in the same order.
platform::FieldValue platform::FieldCodec<TemplatePool::TemplateInfo>::Encode(
    const TemplatePool::TemplateInfo& v) {
    return FieldValue(FieldValue::List{FieldCodec<Ref<GameObject>>::Encode(v._template),
                                       FieldCodec<std::int32_t>::Encode(v._count)});
}

bool platform::FieldCodec<TemplatePool::TemplateInfo>::Decode(const FieldValue& f,
                                                              TemplatePool::TemplateInfo& out) {
    const FieldValue::List* list = f.list();
    if (!list || list->size() != 2) return false;
    // Decoded into a local first, so out keeps its old value when either part fails.
    TemplatePool::TemplateInfo info;
    if (!FieldCodec<Ref<GameObject>>::Decode((*list)[0], info._template)) return false;
    if (!FieldCodec<std::int32_t>::Decode((*list)[1], info._count)) return false;
    out = std::move(info);
    return true;
}

// The instance id and resolved callbacks are not written: FinaliseInstanceList reads the id again
// and Callbacks resolves the components on first use.
platform::FieldValue platform::FieldCodec<std::shared_ptr<TemplatePool::InstanceData>>::Encode(
    const std::shared_ptr<TemplatePool::InstanceData>& v) {
    if (!v) return FieldValue();
    return FieldValue(
        FieldValue::List{FieldCodec<Ref<GameObject>>::Encode(v->_instance),
                         FieldCodec<Ref<GameObject>>::Encode(v->_template),
                         FieldCodec<std::vector<Ref<Component>>>::Encode(v->_callbackComponents)});
}

bool platform::FieldCodec<std::shared_ptr<TemplatePool::InstanceData>>::Decode(
    const FieldValue& f, std::shared_ptr<TemplatePool::InstanceData>& out) {
    // A saved null entry decodes successfully to a null pointer, which FinaliseInstanceList later
    // removes.
    if (f.isNone()) return out.reset(), true;
    const FieldValue::List* list = f.list();
    if (!list || list->size() != 3) return false;
    auto data = std::make_shared<TemplatePool::InstanceData>();
    if (!FieldCodec<Ref<GameObject>>::Decode((*list)[0], data->_instance) ||
        !FieldCodec<Ref<GameObject>>::Decode((*list)[1], data->_template) ||
        !FieldCodec<std::vector<Ref<Component>>>::Decode((*list)[2], data->_callbackComponents))
        return false;
    out = std::move(data);
    return true;
}

// _instanceDatas is among the fields so that entries created offline are stored with the pool.
VEMLAK_REGISTER_TYPE(TemplatePool, "TemplatePool", "TemplatePool") {
    type.Base<platform::Behaviour>()
        .Field("_initType", &TemplatePool::_initType)
        .Field("_templates", &TemplatePool::_templates)
        .Field("_instanceName", &TemplatePool::_instanceName)
        .Field("_isShuffleInstances", &TemplatePool::_isShuffleInstances)
        .Field("_isCreateOffline", &TemplatePool::_isCreateOffline)
        .Field("_isEnableDefaultInstanceStateSetting",
               &TemplatePool::_isEnableDefaultInstanceStateSetting)
        .Field("_instanceContainerOverride", &TemplatePool::_instanceContainerOverride)
        .Field("_onInstantiateFailed", &TemplatePool::_onInstantiateFailed)
        .Field("_isGrowOk", &TemplatePool::_isGrowOk)
        .Field("_isTrackUsage", &TemplatePool::_isTrackUsage)
        .Field("_instanceDatas", &TemplatePool::_instanceDatas);
}
