#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/core/Assets.h"
#include "platform/core/Ref.h"

// A data asset that keeps a persistent GUID id with itself, so it can be found by id. Copies
// of an asset are told apart from it at their first registration and get an id of their
// own; an id edited away from the registered one is put back.
class DataAssetWithId : public platform::DataAsset {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[DataAssetWithId] ";

    ~DataAssetWithId() override;

    const std::string& _pId() const { return _id; }

    // The live asset registered under the id, or none.
    static DataAssetWithId* GetObjectWithId(const std::string& id);

    static void ProcessRegistration(DataAssetWithId* obj);
    static void GenerateInternalId(DataAssetWithId* obj);
    // Misuse (std::invalid_argument) when it would add an entry that exists.
    static void RegisterObject(DataAssetWithId* obj, bool replace);
    static void UnregisterObject(DataAssetWithId* obj);

    // Engine callbacks: enabling (after load), serialization and destruction.
    void OnEnable() override;
    void OnBeforeSerialize() override;
    void OnAfterDeserialize() override;
    void OnDestroy() override;

    std::string _id;
    std::int64_t _createdAtTicks = 0;
    bool _internalIdWasUpdated = false;

protected:
    DataAssetWithId() = default;

private:
    using ObjectToString = std::unordered_map<platform::Ref<DataAssetWithId>, std::string>;
    using StringToObject = std::unordered_map<std::string, platform::Ref<DataAssetWithId>>;
    static ObjectToString& _objectToString();
    static StringToObject& _stringToObject();

    bool destroyHandled_ = false;
};
