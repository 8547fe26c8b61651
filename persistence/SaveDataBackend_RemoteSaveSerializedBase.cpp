/*
 * Keeps the values of a remote save in a buffer and moves them to and from the remote store as one
 * text. Each value call checks the current user first, then goes to the buffer. The bool Load and
 * Save go through the buffer back to this object, to the overloads that report an ELoadSaveResult;
 * these call RemoteLoad and RemoteSave, which start the operation or queue it. The answer comes
 * back through CheckRemoteLoadSaveQueue, which starts what waited. _currOp, the queue flags and
 * the two callback lists are the state these steps share.
 */
#include "persistence/SaveDataBackend_RemoteSaveSerializedBase.h"

#include <stdexcept>
#include <utility>

#include "foundation/Utils.h"
#include "persistence/TrackingUserId.h"
#include "platform/core/Debug.h"
#include "platform/io/KeyValueStore.h"

namespace ZarvikEngine::SaveData {

namespace {

using Self = SaveDataBackend_RemoteSaveSerializedBase;

std::optional<std::string> ReadStoredText(const std::string& key,
                                          std::optional<std::string> defaultValue) {
    std::optional<std::string> stored = platform::KeyValueStore::Device().TryGetString(key);
    return stored ? stored : defaultValue;
}

// None removes the entry, so that a later read finds it missing and not as an empty text.
void WriteStoredText(const std::string& key, std::optional<std::string> value) {
    if (value)
        platform::KeyValueStore::Device().SetString(key, *value);
    else
        platform::KeyValueStore::Device().DeleteKey(key);
}

std::string CacheKey(const std::string& backendId) {
    return std::string(Self::LOCAL_CACHE_KEY_PREFIX) + Utils::MakeSafeIDStr(backendId);
}

}  // namespace

// The order of the member declarations matters: _saveDataBackendId takes over the argument first,
// and the buffer and both cache keys are then built from the member, as the argument has been
// moved from. The buffer gets this as its handler while the back-end is still being built, which
// works because its constructor only stores the pointer.
SaveDataBackend_RemoteSaveSerializedBase::SaveDataBackend_RemoteSaveSerializedBase(
    std::string saveDataBackendId, IReadOnlySignInService* signInService, bool doLocalCaching)
    : _saveDataBackendId(std::move(saveDataBackendId)),
      _signInService(signInService),
      _saveDataBuffer(_saveDataBackendId, this),
      _isLocalCacheEnabled(doLocalCaching),
      _localCache(CacheKey(_saveDataBackendId), &ReadStoredText, &WriteStoredText,
                  std::optional<std::string>(), true),
      _cacheOwner(CacheKey(_saveDataBackendId) + std::string(CACHE_OWNER_KEY_SUFFIX),
                  &ReadStoredText, &WriteStoredText, std::optional<std::string>(), true) {
    // The cached data belongs to the user who saved it, also across restarts.
    if (_isLocalCacheEnabled) _currUserId = _cacheOwner._pValue();
}

SaveDataBackend_RemoteSaveSerializedBase::~SaveDataBackend_RemoteSaveSerializedBase() {
    *_alive = false;
}

bool SaveDataBackend_RemoteSaveSerializedBase::_pIsAccessible() const {
    return _signInService ? _signInService->_pIsSignedIn() : true;
}

void SaveDataBackend_RemoteSaveSerializedBase::Add_pOnAccessibleStateChanged(
    const DOnAccessibleStateChanged& handler) {
    if (!_signInService) throw std::logic_error(_saveDataBackendId + " is always accessible");
    _signInService->Add_pOnSignInStateChanged(handler);
}

void SaveDataBackend_RemoteSaveSerializedBase::Remove_pOnAccessibleStateChanged(
    const DOnAccessibleStateChanged& handler) {
    if (!_signInService) throw std::logic_error(_saveDataBackendId + " is always accessible");
    _signInService->Remove_pOnSignInStateChanged(handler);
}

// Signing out is no change of user: the buffer still holds the last user's data, and waits
// for him. Another user's id is one: that user must never see or overwrite those data.
void SaveDataBackend_RemoteSaveSerializedBase::CheckCurrentUserId() const {
    std::optional<std::string> current;
    if (_signInService) {
        if (_signInService->_pIsSignedIn()) current = _signInService->_pUserId();
    } else {
        current = TrackingUserId::Get();
    }
    if (!current || current == _currUserId) return;
    const bool hadUser = _currUserId.has_value();
    // Set before anything is dropped: the callbacks below may call back into this object, and
    // their own check must then find no further change.
    _currUserId = current;
    if (!hadUser) {
        // A text cached while no user was known now gets its first owner. Example: it was saved
        // without an id, then user A signs in; A's id is stored beside it, and after a restart
        // user B counts as a change and the cache is deleted.
        if (_isLocalCacheEnabled && _localCache._pValue()) _cacheOwner._pValue(_currUserId);
        return;
    }
    auto* self = const_cast<Self*>(this);
    self->ClearCache();
    // A save that waits carries the previous user's text.
    if (self->_isRemoteSaveQueued) {
        self->_isRemoteSaveQueued = false;
        self->_queuedRemoteSaveData.reset();
        // Tells Save's callback to report FAIL: the cached copy was deleted just above, so
        // SUCCESS_LOCAL would be untrue.
        self->_droppingSaves = true;
        self->CallSaveCallbacks(false);
        self->_droppingSaves = false;
    }
}

std::optional<std::string> SaveDataBackend_RemoteSaveSerializedBase::_pCurrentUserId() {
    CheckCurrentUserId();
    return _currUserId;
}

void SaveDataBackend_RemoteSaveSerializedBase::_pLocalCache(
    const std::optional<std::string>& value) {
    _localCache._pValue(value);
}

void SaveDataBackend_RemoteSaveSerializedBase::LocalSave(const std::string& serialized) {
    // The owner goes in before the text, so that the new text does not sit beside an earlier
    // user's id.
    _cacheOwner._pValue(_currUserId);
    _localCache._pValue(serialized);
}

// Resetting _hasLoaded makes Save refuse until a load succeeds again, which keeps the emptied
// buffer from being sent. A waiting save is not touched here; CheckCurrentUserId drops that
// itself.
void SaveDataBackend_RemoteSaveSerializedBase::ClearCache() {
    _saveDataBuffer.Clear();
    _hasLoaded = false;
    _localCache.Delete();
    _cacheOwner.Delete();
    OnClearCache();
}

// ---------------------------------------------------------------- values

bool Self::HasKey(const std::string& key) const {
    // The user check comes before the lookup; the other way round, the first read after a change
    // of user would return the previous user's value.
    CheckCurrentUserId();
    return _saveDataBuffer.HasKey(key);
}
bool Self::GetBool(const std::string& key, bool defaultValue) const {
    CheckCurrentUserId();
    return _saveDataBuffer.GetBool(key, defaultValue);
}
int Self::GetInt(const std::string& key, int defaultValue) const {
    CheckCurrentUserId();
    return _saveDataBuffer.GetInt(key, defaultValue);
}
std::int64_t Self::GetLong(const std::string& key, std::int64_t defaultValue) const {
    CheckCurrentUserId();
    return _saveDataBuffer.GetLong(key, defaultValue);
}
std::uint64_t Self::GetULong(const std::string& key, std::uint64_t defaultValue) const {
    CheckCurrentUserId();
    return _saveDataBuffer.GetULong(key, defaultValue);
}
float Self::GetFloat(const std::string& key, float defaultValue) const {
    CheckCurrentUserId();
    return _saveDataBuffer.GetFloat(key, defaultValue);
}
double Self::GetDouble(const std::string& key, double defaultValue) const {
    CheckCurrentUserId();
    return _saveDataBuffer.GetDouble(key, defaultValue);
}
std::optional<std::string> Self::GetString(const std::string& key,
                                           const std::optional<std::string>& defaultValue) const {
    CheckCurrentUserId();
    return _saveDataBuffer.GetString(key, defaultValue);
}
void Self::SetBool(const std::string& key, bool value) {
    CheckCurrentUserId();
    _saveDataBuffer.SetBool(key, value);
}
void Self::SetInt(const std::string& key, int value) {
    CheckCurrentUserId();
    _saveDataBuffer.SetInt(key, value);
}
void Self::SetLong(const std::string& key, std::int64_t value) {
    CheckCurrentUserId();
    _saveDataBuffer.SetLong(key, value);
}
void Self::SetULong(const std::string& key, std::uint64_t value) {
    CheckCurrentUserId();
    _saveDataBuffer.SetULong(key, value);
}
void Self::SetFloat(const std::string& key, float value) {
    CheckCurrentUserId();
    _saveDataBuffer.SetFloat(key, value);
}
void Self::SetDouble(const std::string& key, double value) {
    CheckCurrentUserId();
    _saveDataBuffer.SetDouble(key, value);
}
void Self::SetString(const std::string& key, const std::optional<std::string>& value) {
    CheckCurrentUserId();
    _saveDataBuffer.SetString(key, value);
}
void Self::DeleteKey(const std::string& key) {
    CheckCurrentUserId();
    _saveDataBuffer.DeleteKey(key);
}

void Self::Load(const DOnLoadSaveResult& onResult) {
    CheckCurrentUserId();
    _saveDataBuffer.Load(onResult);
}
void Self::Save(const DOnLoadSaveResult& onResult) {
    CheckCurrentUserId();
    _saveDataBuffer.Save(onResult);
}

void Self::Load(SaveDataBuffer&, const DOnLoadSaveResult& onResult) {
    // DOnResult picks the overload that does the remote work. Passing the bool callback on as it
    // is would pick the Load that goes through the buffer, and the two would call each other
    // without end.
    Load(DOnResult([onResult](ELoadSaveResult result) {
        if (onResult) onResult(result != ELoadSaveResult::FAIL);
    }));
}
void Self::Save(SaveDataBuffer&, const DOnLoadSaveResult& onResult) {
    Save(DOnResult([onResult](ELoadSaveResult result) {
        if (onResult) onResult(result != ELoadSaveResult::FAIL);
    }));
}

// ---------------------------------------------------------------- load and save

void Self::Save(const DOnResult& onResult) {
    CheckCurrentUserId();
    if (!_hasLoaded) {
        // The buffer does not hold the remote data: saving it would replace them.
        platform::Debug::LogError(std::string(LOG_TAG) +
                                  "Save: Nothing loaded since the start or the last change of "
                                  "user; refusing to overwrite the remote data");
        if (onResult) onResult(ELoadSaveResult::FAIL);
        return;
    }
    // The text is a snapshot: values set after this are not part of it, even when the save has to
    // wait.
    const std::string text = _saveDataBuffer.Serialize();
    // Cached before the remote attempt, so the text is kept locally when the remote store fails.
    if (_isLocalCacheEnabled) LocalSave(text);
    const bool cached = _isLocalCacheEnabled;
    const std::weak_ptr<bool> alive = _alive;
    RemoteSave(text, DOnRemoteSaveImplResult([this, alive, onResult, cached](bool success) {
                   if (!onResult) return;
                   // A dropped save's text is in no cache any more.
                   const bool dropped = !alive.expired() && _droppingSaves;
                   // With caching on, a failed remote save gives SUCCESS_LOCAL; with caching off,
                   // or for a dropped save, the same failure gives FAIL.
                   onResult(success              ? ELoadSaveResult::SUCCESS_REMOTE
                            : cached && !dropped ? ELoadSaveResult::SUCCESS_LOCAL
                                                 : ELoadSaveResult::FAIL);
               }));
}

void Self::Load(const DOnResult& onResult) {
    CheckCurrentUserId();
    const std::optional<std::string> cached =
        _isLocalCacheEnabled ? LocalLoad() : std::optional<std::string>();
    const std::weak_ptr<bool> alive = _alive;
    RemoteLoad(DOnRemoteLoadImplResult(
        [this, alive, onResult, cached](bool success, const std::optional<std::string>& text) {
            if (alive.expired()) return;
            ELoadSaveResult result = ELoadSaveResult::FAIL;
            if (success) {
                // Success without a text means that the remote store holds nothing yet, so an
                // empty buffer is the true state and may be saved.
                if (text)
                    _saveDataBuffer.Deserialize(*text);
                else
                    _saveDataBuffer.Clear();
                _hasLoaded = true;
                result = ELoadSaveResult::SUCCESS_REMOTE;
            } else if (cached && _saveDataBuffer.Deserialize(*cached)) {
                _hasLoaded = true;
                result = ELoadSaveResult::SUCCESS_LOCAL;
            }
            if (onResult) onResult(result);
        }));
}

void Self::RemoteSave(const std::string& text, const DOnRemoteSaveImplResult& callback) {
    // The callback must be in the list first, since RemoteSaveImpl may answer before it returns.
    _onRemoteSaveResult.push_back(callback);
    StartOrQueueSave(text);
}

void Self::StartOrQueueSave(const std::string& text) {
    // Only the newest waiting text is kept. Example: A is being sent when B and C are saved; C
    // replaces B, and when A has been answered C is sent, and the callers of A, B and C all get
    // C's result.
    if (!_pIsAccessible() || _currOp != ELoadSaveOp::NONE) {
        _isRemoteSaveQueued = true;
        _queuedRemoteSaveData = text;
        return;
    }
    _currOp = ELoadSaveOp::SAVE;
    // This save carries the newest data.
    _isRemoteSaveQueued = false;
    // CheckRemoteLoadSaveQueue passes a copy of the queued text, so text stays valid after this
    // reset.
    _queuedRemoteSaveData.reset();
    // The callback holds a plain this; _alive goes with the back-end, so a late answer finds it
    // expired and returns before touching a member.
    const std::weak_ptr<bool> alive = _alive;
    RemoteSaveImpl(text, DOnRemoteSaveImplResult([this, alive](bool success) {
                       if (alive.expired()) return;
                       // Must be freed first, or the waiting operation below would only be queued
                       // again.
                       _currOp = ELoadSaveOp::NONE;
                       CheckRemoteLoadSaveQueue(success, std::nullopt, std::nullopt);
                   }));
}

void Self::RemoteLoad(const DOnRemoteLoadImplResult& callback) {
    _onRemoteLoadResult.push_back(callback);
    // A load asked for during a load gets that load's result.
    if (_pIsAccessible() && _currOp == ELoadSaveOp::LOAD) return;
    StartOrQueueLoad();
}

void Self::StartOrQueueLoad() {
    if (!_pIsAccessible() || _currOp != ELoadSaveOp::NONE) {
        _isRemoteLoadQueued = true;
        return;
    }
    _currOp = ELoadSaveOp::LOAD;
    const std::weak_ptr<bool> alive = _alive;
    RemoteLoadImpl(DOnRemoteLoadImplResult(
        [this, alive](bool success, const std::optional<std::string>& text) {
            if (alive.expired()) return;
            _currOp = ELoadSaveOp::NONE;
            CallLoadCallbacks(success, text);
            CheckRemoteLoadSaveQueue(std::nullopt, success, text);
        }));
}

void Self::CallSaveCallbacks(bool success) {
    // Moved out before the calls: a callback may save again, which appends to the member and must
    // not disturb this loop. clear() follows because a moved-from vector has no guaranteed
    // content.
    std::vector<DOnRemoteSaveImplResult> callbacks = std::move(_onRemoteSaveResult);
    _onRemoteSaveResult.clear();
    for (const auto& callback : callbacks)
        if (callback) callback(success);
}

void Self::CallLoadCallbacks(bool success, const std::optional<std::string>& data) {
    std::vector<DOnRemoteLoadImplResult> callbacks = std::move(_onRemoteLoadResult);
    _onRemoteLoadResult.clear();
    for (const auto& callback : callbacks)
        if (callback) callback(success, data);
}

// Called with exactly one of the two results, that of the operation just finished; _currOp must be
// NONE by then. Waiting saves go before waiting loads.
void Self::CheckRemoteLoadSaveQueue(std::optional<bool> saveSuccess,
                                    std::optional<bool> loadSuccess,
                                    const std::optional<std::string>& loadedData) {
    if (saveSuccess) {
        if (_isRemoteSaveQueued) {
            // The finished save's callers wait for the newer text's result with the others.
            StartOrQueueSave(_queuedRemoteSaveData.value_or(std::string()));
            return;
        }
        CallSaveCallbacks(*saveSuccess);
        // Reached only when no save was waiting, so the load reads the remote store after the
        // newest text was sent.
        if (_isRemoteLoadQueued) {
            _isRemoteLoadQueued = false;
            StartOrQueueLoad();
        }
        return;
    }
    if (loadSuccess) {
        if (_isRemoteSaveQueued) {
            if (!_isRemoteLoadQueued) CallLoadCallbacks(*loadSuccess, loadedData);
            StartOrQueueSave(_queuedRemoteSaveData.value_or(std::string()));
        } else if (_isRemoteLoadQueued) {
            _isRemoteLoadQueued = false;
            StartOrQueueLoad();
        } else {
            CallLoadCallbacks(*loadSuccess, loadedData);
        }
        return;
    }
    platform::Debug::LogError(std::string(LOG_TAG) +
                              "CheckRemoteLoadSaveQueue: Must be either load or save!");
}

}  // namespace ZarvikEngine::SaveData
