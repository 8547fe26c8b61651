/*
 * Gives each asset an id of its own and keeps two maps in step, object to id and id to object, so
 * that an asset can be found by its id. ProcessRegistration is the common entry for enabling and
 * for both serialization hooks; it may run many times for one asset and changes nothing once the
 * maps and the field agree. OnDestroy takes the asset out of both maps.
 */
#include "foundation/DataAssetWithId.h"

#include <fmt/format.h>

#include <stdexcept>

#include "foundation/StaticResets.h"
#include "platform/core/Debug.h"
#include "platform/core/TypeRegistry.h"
#include "platform/text/DateTime.h"
#include "platform/text/Guid.h"

VEMLAK_REGISTER_TYPE(DataAssetWithId, "DataAssetWithId", "DataAssetWithId") {
    // Saved with the asset; whether the id was just made is not.
    type.Field("_id", &DataAssetWithId::_id)
        .Field("_createdAtTicks", &DataAssetWithId::_createdAtTicks);
}

namespace {

std::string Prefixed(std::string_view message) {
    return std::string(DataAssetWithId::DEBUG_LOG_PREFIX) + std::string(message);
}

}  // namespace

DataAssetWithId::ObjectToString& DataAssetWithId::_objectToString() {
    static ObjectToString map;
    // The static initializer runs once, so the map is registered for clearing a single time
    // however often this is called.
    static const bool registered = [] {
        StaticResets::Register([] { map.clear(); });
        return true;
    }();
    (void)registered;
    return map;
}

DataAssetWithId::StringToObject& DataAssetWithId::_stringToObject() {
    static StringToObject map;
    static const bool registered = [] {
        StaticResets::Register([] { map.clear(); });
        return true;
    }();
    (void)registered;
    return map;
}

DataAssetWithId::~DataAssetWithId() {
    OnDestroy();
}

DataAssetWithId* DataAssetWithId::GetObjectWithId(const std::string& id) {
    auto& byId = _stringToObject();
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second.get();
}

void DataAssetWithId::ProcessRegistration(DataAssetWithId* obj) {
    if (!obj) return;
    auto& byObject = _objectToString();
    auto& byId = _stringToObject();
    platform::Ref<DataAssetWithId> ref(obj);

    // For an asset already registered, the id in the map wins: a field that was changed since is
    // set back to it.
    if (auto known = byObject.find(ref); known != byObject.end()) {
        const std::string& stored = known->second;
        if (obj->_id != stored) {
            platform::Debug::LogError(
                Prefixed(fmt::format(" Inconsistency: {} {} / {}", obj->name(), obj->_id, stored)),
                obj);
            obj->_id = stored;
        }
        if (!byId.contains(stored)) {
            platform::Debug::LogWarning(Prefixed(" Inconsistent database tracking."), obj);
            byId.emplace(stored, ref);
        }
        return;
    }

    if (obj->_id.empty()) {
        GenerateInternalId(obj);
        RegisterObject(obj, false);
        return;
    }

    // The id is already taken, and the holder decides what happens. If asset A holds "x" and its
    // live duplicate B arrives with "x", B gets a new id and A keeps "x".
    if (auto holder = byId.find(obj->_id); holder != byId.end()) {
        if (holder->second == ref) {
            platform::Debug::LogWarning(Prefixed(" Inconsistent database tracking."), obj);
            byObject.emplace(ref, obj->_id);
        } else if (!holder->second) {
            platform::Debug::LogWarning(Prefixed(" Unexpected registration problem."), obj);
            // The holder is gone but its entry remains, so the id is taken over; without `replace`
            // the leftover entry would make RegisterObject throw.
            RegisterObject(obj, true);
        } else {
            // A copy of a live asset: it needs an id of its own.
            GenerateInternalId(obj);
            RegisterObject(obj, false);
        }
        return;
    }

    RegisterObject(obj, false);
}

void DataAssetWithId::GenerateInternalId(DataAssetWithId* obj) {
    if (!obj) return;
    obj->_id = platform::Guid::NewGuidText();
    obj->_createdAtTicks = platform::DateTime::Now().Ticks();
    obj->_internalIdWasUpdated = true;
}

void DataAssetWithId::RegisterObject(DataAssetWithId* obj, bool replace) {
    if (!obj) return;
    auto& byObject = _objectToString();
    auto& byId = _stringToObject();
    platform::Ref<DataAssetWithId> ref(obj);
    // Checked before either map is touched, so a throw leaves both as they were. `replace` lifts
    // only the check on the id; an object that is already registered is refused either way.
    if (byObject.contains(ref) || (!replace && byId.contains(obj->_id)))
        throw std::invalid_argument("An item with the same key has already been added.");
    byId[obj->_id] = ref;
    byObject.emplace(ref, obj->_id);
}

void DataAssetWithId::UnregisterObject(DataAssetWithId* obj) {
    if (!obj) return;
    platform::Ref<DataAssetWithId> ref(obj);
    auto& byId = _stringToObject();
    // Only the asset's own entry: an unregistered copy must not take the original's away.
    if (auto it = byId.find(obj->_id); it != byId.end() && it->second == ref) byId.erase(it);
    _objectToString().erase(ref);
}

void DataAssetWithId::OnEnable() {
    ProcessRegistration(this);
    // Cleared after registration, so an id generated by this call or an earlier one no longer
    // counts as just updated.
    _internalIdWasUpdated = false;
}

void DataAssetWithId::OnBeforeSerialize() {
    ProcessRegistration(this);
}

void DataAssetWithId::OnAfterDeserialize() {
    ProcessRegistration(this);
}

void DataAssetWithId::OnDestroy() {
    // The destructor calls this too, so the flag keeps the warning and the removal to one run.
    if (destroyHandled_) return;
    destroyHandled_ = true;
    platform::Debug::LogWarning(Prefixed(" Unexpected object destroyed. ") + _id, this);
    // Must come before the id is cleared, because the entry in the id map is looked up by `_id`.
    UnregisterObject(this);
    _id.clear();
}
