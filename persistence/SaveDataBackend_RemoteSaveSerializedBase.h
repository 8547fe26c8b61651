#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/IReadOnlySignInService.h"
#include "persistence/ISaveDataBackend.h"
#include "persistence/LocalStoreValue.h"
#include "persistence/SaveDataBuffer.h"

namespace ZarvikEngine::SaveData {

// The base of a back-end whose data lives on a remote store as one text. The values sit in
// a SaveDataBuffer; a save sends the buffer's text with RemoteSaveImpl, a load reads it back
// from RemoteLoadImpl. One remote operation runs at a time: loads asked for during a load
// share it, saves asked for during any operation wait as one save of the newest text, and
// while signed out everything waits (signing in starts nothing by itself: the next
// operation takes the waiting callers along).
//
// Optionally the last saved text is kept in the key-value store ("SDBRSSLC_" + the safe
// id), with the id of the user who owns it beside it (+ "_U"), so that it serves after a
// restart when the remote store cannot be reached. The buffer, the cache and a waiting save
// are dropped when another user signs in; signing out keeps the data of the last user.
// Two guards keep an empty buffer from replacing good remote data: a load reports success
// from the cache only when the cache held a readable text, and a save is refused until a
// load has succeeded since the start or the last change of user.
class SaveDataBackend_RemoteSaveSerializedBase : public ISaveDataBackend,
                                                 public SaveDataBuffer::ILoadSaveHandler {
public:
    enum class ELoadSaveResult { FAIL = 0, SUCCESS_LOCAL = 1, SUCCESS_REMOTE = 2 };
    enum class ELoadSaveOp { NONE = 0, LOAD = 1, SAVE = 2 };

    using DOnResult = platform::Delegate<void(ELoadSaveResult result)>;
    using DOnRemoteSaveImplResult = platform::Delegate<void(bool success)>;
    using DOnRemoteLoadImplResult =
        platform::Delegate<void(bool success, const std::optional<std::string>& serializedData)>;

    static constexpr std::string_view LOG_TAG = "[SaveDataBackend_RemoteSaveSerializedBase] ";
    static constexpr std::string_view LOCAL_CACHE_KEY_PREFIX = "SDBRSSLC_";
    static constexpr std::string_view CACHE_OWNER_KEY_SUFFIX = "_U";

    // The service may be none: the user is then the tracking user id.
    SaveDataBackend_RemoteSaveSerializedBase(std::string saveDataBackendId,
                                             IReadOnlySignInService* signInService,
                                             bool doLocalCaching);
    ~SaveDataBackend_RemoteSaveSerializedBase() override;

    std::string _pSaveDataBackendId() const override { return _saveDataBackendId; }
    // Signed in, or always without a service.
    bool _pIsAccessible() const override;
    // Forwarded to the service's sign-in event; without a service std::logic_error(id +
    // " is always accessible").
    void Add_pOnAccessibleStateChanged(const DOnAccessibleStateChanged& handler) override;
    void Remove_pOnAccessibleStateChanged(const DOnAccessibleStateChanged& handler) override;

    bool HasKey(const std::string& key) const override;
    bool GetBool(const std::string& key, bool defaultValue) const override;
    int GetInt(const std::string& key, int defaultValue) const override;
    std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) const override;
    std::uint64_t GetULong(const std::string& key, std::uint64_t defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    double GetDouble(const std::string& key, double defaultValue) const override;
    std::optional<std::string> GetString(
        const std::string& key, const std::optional<std::string>& defaultValue) const override;
    void SetBool(const std::string& key, bool value) override;
    void SetInt(const std::string& key, int value) override;
    void SetLong(const std::string& key, std::int64_t value) override;
    void SetULong(const std::string& key, std::uint64_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetDouble(const std::string& key, double value) override;
    void SetString(const std::string& key, const std::optional<std::string>& value) override;
    void DeleteKey(const std::string& key) override;
    // True for SUCCESS_LOCAL and SUCCESS_REMOTE.
    void Load(const DOnLoadSaveResult& onResult) override;
    void Save(const DOnLoadSaveResult& onResult) override;

    // The buffer's handler: this back-end's own load and save.
    void Load(SaveDataBuffer& buffer, const DOnLoadSaveResult& onResult) override;
    void Save(SaveDataBuffer& buffer, const DOnLoadSaveResult& onResult) override;

    // SUCCESS_REMOTE when the remote store answered; SUCCESS_LOCAL when it failed and the
    // cache served (load) or holds the text (save); FAIL otherwise. Both check the user
    // first, as every operation does.
    void Save(const DOnResult& onResult);
    void Load(const DOnResult& onResult);

    // Empties the buffer, deletes the cache and its owner, then OnClearCache.
    void ClearCache();

    IReadOnlySignInService* _pSignInService() const { return _signInService; }
    std::optional<std::string> _pCurrentUserId();
    std::optional<std::string> _pLocalCache() { return _localCache._pValue(); }
    void _pLocalCache(const std::optional<std::string>& value);
    void LocalSave(const std::string& serialized);
    std::optional<std::string> LocalLoad() { return _localCache._pValue(); }

    ELoadSaveOp _pCurrentOp() const { return _currOp; }
    const SaveDataBuffer& _pBuffer() const { return _saveDataBuffer; }

protected:
    // Store the text remotely; call onResult exactly once, on the main thread.
    virtual void RemoteSaveImpl(const std::string& serializedData,
                                const DOnRemoteSaveImplResult& onResult) = 0;
    // Fetch the text (none when nothing is stored); call onResult exactly once.
    virtual void RemoteLoadImpl(const DOnRemoteLoadImplResult& onResult) = 0;
    virtual void OnClearCache() {}

private:
    using CacheValue = LocalStoreValue<std::optional<std::string>>;

    // Notices a change of user; const reads run it too.
    void CheckCurrentUserId() const;
    void RemoteSave(const std::string& text, const DOnRemoteSaveImplResult& callback);
    void RemoteLoad(const DOnRemoteLoadImplResult& callback);
    // A save or load of what waits, without new callbacks; it waits again when it cannot start.
    void StartOrQueueSave(const std::string& text);
    void StartOrQueueLoad();
    void CheckRemoteLoadSaveQueue(std::optional<bool> saveSuccess, std::optional<bool> loadSuccess,
                                  const std::optional<std::string>& loadedData);
    void CallSaveCallbacks(bool success);
    void CallLoadCallbacks(bool success, const std::optional<std::string>& data);

    std::string _saveDataBackendId;
    IReadOnlySignInService* _signInService;
    mutable std::optional<std::string> _currUserId;
    mutable SaveDataBuffer _saveDataBuffer;
    ELoadSaveOp _currOp = ELoadSaveOp::NONE;
    bool _isRemoteLoadQueued = false;
    bool _isRemoteSaveQueued = false;
    std::optional<std::string> _queuedRemoteSaveData;
    std::vector<DOnRemoteSaveImplResult> _onRemoteSaveResult;
    std::vector<DOnRemoteLoadImplResult> _onRemoteLoadResult;
    bool _isLocalCacheEnabled;
    mutable CacheValue _localCache;
    mutable CacheValue _cacheOwner;
    // Whether the buffer holds loaded data since the start or the last change of user.
    mutable bool _hasLoaded = false;
    // Set while the callers of a save dropped for a change of user are told.
    bool _droppingSaves = false;
    // Remote answers that come after this back-end is gone are dropped.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace ZarvikEngine::SaveData
