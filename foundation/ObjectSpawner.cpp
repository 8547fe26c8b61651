/*
 * Initialize resolves the configured objects to the components that implement each role, and later
 * calls fetch those roles through checked casts. The public spawn calls test validity first and
 * then go through SpawnOne, which gets an instance, records it, places and activates it, and then
 * sends the notices. Despawning runs the other way: notices go out while the object still exists,
 * and then the instantiator gets it back. The shared state is the list of entries, which notices
 * may change in mid-operation, so the code works on copies or searches the list again.
 */
#include "foundation/ObjectSpawner.h"

#include <algorithm>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

using platform::Component;
using platform::Debug;
using platform::GameObject;
using platform::Ref;

namespace ZarvikEngine {
namespace {

// The object's first component that implements I.
template <typename I>
Component* FindImplementing(const GameObject* go) {
    if (!go) return nullptr;
    for (const auto& c : go->components())
        if (dynamic_cast<I*>(c.get())) return c.get();
    return nullptr;
}

std::string Tagged(const char* text) {
    return std::string(ObjectSpawner::LOG_TAG) + text;
}

}  // namespace

void ObjectSpawner::Initialize() {
    if (_owner) {
        _ownerInt = Ref<Component>(FindImplementing<IOwner>(_owner.get()));
        if (!_ownerInt) Debug::LogError(Tagged("Bad owner"), this);
    }
    if (_objectInstantiator) {
        _objectInstantiatorInt =
            Ref<Component>(FindImplementing<IObjectInstantiator>(_objectInstantiator.get()));
        if (!_objectInstantiatorInt) Debug::LogError(Tagged("Bad object instantiator"), this);
    } else {
        Debug::LogError(Tagged("No object instantiator"), this);
    }
    if (_defaultSpawnPoints) {
        _defaultSpawnPointsInt =
            Ref<Component>(FindImplementing<ISpawnPoints>(_defaultSpawnPoints.get()));
        if (!_defaultSpawnPointsInt) Debug::LogError(Tagged("Bad spawn points"), this);
    }
    // Clearing sends no despawn notices and hands nothing back to the instantiator.
    _objects.clear();
    _hasList = true;
    // Read once here: SpawnOne searches the list for a returning object only when the instantiator
    // says it can reuse instances.
    if (IObjectInstantiator* instantiator = Instantiator())
        _isCheckRespawn = instantiator->_pCanReuseInstances();
}

// The cast is made on each call from the held reference, so a destroyed owner comes out as null
// and callers skip it.
ObjectSpawner::IOwner* ObjectSpawner::Owner() const {
    return dynamic_cast<IOwner*>(_ownerInt.get());
}

IObjectInstantiator* ObjectSpawner::Instantiator() const {
    return dynamic_cast<IObjectInstantiator*>(_objectInstantiatorInt.get());
}

ObjectSpawner::ISpawnPoints* ObjectSpawner::DefaultSpawnPoints() const {
    return dynamic_cast<ISpawnPoints*>(_defaultSpawnPointsInt.get());
}

GameObject* ObjectSpawner::SpawnObject(const platform::Vector3& position) {
    if (!_pIsValid()) {
        if (_isFailedSpawnError) Debug::LogWarning(Tagged("Cannot spawn objects"), this);
        return nullptr;
    }
    return SpawnOne(position, {});
}

void ObjectSpawner::SpawnObjects(int count, const platform::Vector3& position,
                                 const DOnSpawned& callback) {
    if (!_pIsValid()) {
        if (_isFailedSpawnError) Debug::LogWarning(Tagged("Cannot spawn objects"), this);
        return;
    }
    // A zero or negative count spawns nothing, and one failed instance does not stop the rest.
    for (int i = 0; i < count; ++i) SpawnOne(position, callback);
}

void ObjectSpawner::SpawnObjects(int count, ISpawnPoints* spawnPoints, const DOnSpawned& callback) {
    if (!_pIsValid()) {
        if (_isFailedSpawnError) Debug::LogWarning(Tagged("Cannot spawn objects"), this);
        return;
    }
    // With neither a given source nor a default one, every object spawns at the spawner's own
    // position.
    if (!spawnPoints) spawnPoints = DefaultSpawnPoints();
    for (int i = 0; i < count; ++i) {
        platform::Vector3 position = transform()->position();
        // A failed choice ends the batch but keeps what was spawned: with count 5 and a failure on
        // the third choice, two objects remain.
        if (spawnPoints && !spawnPoints->ChooseSpawnPoint(position)) {
            if (_isFailedSpawnError)
                Debug::LogWarning(Tagged("Failed to choose spawn point"), this);
            return;
        }
        SpawnOne(position, callback);
    }
}

GameObject* ObjectSpawner::SpawnOne(const platform::Vector3& position, const DOnSpawned& callback) {
    IObjectInstantiator* instantiator = Instantiator();
    GameObject* obj =
        instantiator ? dynamic_cast<GameObject*>(instantiator->CreateInstance()) : nullptr;
    if (!obj) {
        if (_isFailedSpawnError) Debug::LogWarning(Tagged("Failed to instantiate object"), this);
        return nullptr;
    }
    Ref<GameObject> alive(obj);
    // The list size stands for "not found". With three entries, index starts at 3; a match at
    // entry 1 takes the reuse branch, while no match appends a new entry at 3.
    std::size_t index = _objects.size();
    if (_isCheckRespawn) {
        for (std::size_t i = 0; i < _objects.size(); ++i)
            if (_objects[i]._object.get() == obj) index = i;
    }
    if (index < _objects.size()) {
        // The instantiator handed out an object it had given before: it is despawned first
        // and keeps its place in the list.
        GiveDespawnNotices(_objects[index]);
    } else {
        _objects.push_back({alive, Ref<Component>(FindImplementing<ISpawnObject>(obj))});
    }
    // Despawn notices for a reused object can destroy it, in which case nothing is placed or
    // announced.
    if (!alive) return nullptr;
    if (_objectContainer) obj->transform()->SetParent(_objectContainer.get(), true);
    // Set after parenting and before activation, so the object is already in place when it becomes
    // active.
    obj->transform()->position(position);
    obj->SetActive(true);
    // Notices may change the list; the entry is looked up again by its object.
    Ref<Component> spawnObject;
    for (const ObjectData& entry : _objects)
        if (entry._object.get() == obj) spawnObject = entry._spawnObject;
    if (IOwner* owner = Owner()) owner->OnSpawned(obj);
    if (auto* so = dynamic_cast<ISpawnObject*>(spawnObject.get())) {
        // Set before OnSpawned so the component can reach its spawner there; despawning clears it
        // only after OnDespawn for the same reason.
        so->_pSpawner(this);
        so->OnSpawned();
    }
    if (callback) callback(obj);
    // Null if a notice or the callback destroyed the object.
    return alive.get();
}

void ObjectSpawner::GiveDespawnNotices(const ObjectData& entry) {
    GameObject* obj = entry._object.get();
    if (!obj) return;
    if (auto* so = dynamic_cast<ISpawnObject*>(entry._spawnObject.get())) {
        so->OnDespawn();
        so->_pSpawner(nullptr);
    }
    if (IOwner* owner = Owner()) owner->OnDespawn(obj);
}

void ObjectSpawner::HandBack(const ObjectData& entry) {
    if (!entry._object) return;
    if (IObjectInstantiator* instantiator = Instantiator())
        instantiator->DestroyInstance(Ref<platform::Object>(entry._object.get()));
}

void ObjectSpawner::DespawnObject(GameObject* obj) {
    // Without a live instantiator the call does nothing: no notices go out and the list stays as
    // it is.
    if (!Instantiator() || !_hasList) return;
    // A null argument never matches, not even an entry whose object has been destroyed.
    auto it = std::find_if(_objects.begin(), _objects.end(),
                           [obj](const ObjectData& d) { return obj && d._object.get() == obj; });
    if (it == _objects.end()) {
        Debug::LogWarning(Tagged("Cannot despawn object"), obj);
        return;
    }
    // A copy, because the notices may change the list and invalidate the iterator; the removal
    // below therefore searches by object again.
    const ObjectData entry = *it;
    GiveDespawnNotices(entry);
    std::erase_if(_objects, [&entry](const ObjectData& d) { return d._object == entry._object; });
    HandBack(entry);
}

void ObjectSpawner::DespawnAll() {
    if (!Instantiator() || !_hasList) return;
    // Taken first, so notices that spawn or despawn do not disturb the walk.
    const std::vector<ObjectData> entries = std::move(_objects);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly. Objects spawned
    // by the notices below go into this fresh list and are not despawned by this call.
    _objects.clear();
    for (const ObjectData& entry : entries) {
        GiveDespawnNotices(entry);
        HandBack(entry);
    }
}

void ObjectSpawner::Update() {
    // Entries whose object was destroyed elsewhere are dropped without notices; until this runs
    // they stay in the list with a dead reference.
    std::erase_if(_objects, [](const ObjectData& d) { return !d._object; });
}

}  // namespace ZarvikEngine

VEMLAK_REGISTER_TYPE(ZarvikEngine::ObjectSpawner, "ObjectSpawner", "ZarvikEngine.ObjectSpawner") {
    using S = ZarvikEngine::ObjectSpawner;
    type.Base<platform::Behaviour>()
        .Field("_owner", &S::_owner)
        .Field("_objectInstantiator", &S::_objectInstantiator)
        .Field("_objectContainer", &S::_objectContainer)
        .Field("_defaultSpawnPoints", &S::_defaultSpawnPoints)
        .Field("_isFailedSpawnError", &S::_isFailedSpawnError);
}
