#include "online/DownloadRequest.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "app/UpdateForwarder.h"
#include "foundation/FileHelper.h"
#include "platform/core/Application.h"
#include "platform/core/AssetBundle.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/io/LocalFileUrl.h"
#include "platform/io/WebRequest.h"
#include "platform/render/Texture.h"
#include "platform/text/InvariantText.h"
#include "platform/text/LogExcerpt.h"

namespace fs = std::filesystem;
using platform::DownloadHandlerType;
using platform::WebRequest;

namespace {

bool Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(fs::path(path), ec);
}

std::string Name(DownloadStatus value) {
    return platform::EnumToString(value);
}

}  // namespace

DownloadRequest::DownloadRequest()
    : DownloadRequest("DownloadRequest", true, true, true, true, true) {}

DownloadRequest::DownloadRequest(std::string typeName, bool remote, bool local,
                                 bool localHeaderInfo, bool cache, bool cacheHeaderInfo)
    : doRemoteDownload(remote),
      doLocalDownload(local),
      doLocalHeaderInfo(localHeaderInfo),
      doCacheDownload(cache),
      doCacheHeaderInfo(cacheHeaderInfo),
      _typeName(std::move(typeName)) {
    _dataPath = platform::Application::persistentDataPath();
    if (_dataPath.empty() || _dataPath.back() != '/') _dataPath += '/';
    _streamingPath = platform::Application::packagePath() + "!/assets/";
}

DownloadRequest::~DownloadRequest() {
    RemoveUpdateObject();
    if (_engineWebRequest) _engineWebRequest->Abort();
    if (_localHeaderInfoDownload_EngineWebRequest)
        _localHeaderInfoDownload_EngineWebRequest->Abort();
}

// ---- setting up ----

void DownloadRequest::requestUrl(std::string url) {
    if (url == _rawURL) return;
    _rawURL = std::move(url);
    ParseUrl();
}

void DownloadRequest::dataPath(std::string path) {
    if (path == _dataPath) return;
    _dataPath = std::move(path);
    ParseUrl();
}

void DownloadRequest::ParseUrl() {
    std::string url = _rawURL;
    _pOnParseUrl.Invoke(url);
    _requestURL = ReplaceAll(url, ASSET_BUNDLE_DEFAULT_FILETYPE, ASSET_BUNDLE_MOBILE_FILETYPE);
    fileName = GenerateFileNameFromURL(_requestURL);
    localFilePath = _dataPath + fileName;
    streamingFilePath = _streamingPath + fileName;
    _persistantHeaderInfoFilePath = HeaderInfoPathOf(localFilePath);
    _streamingHeaderInfoFilePath = HeaderInfoPathOf(streamingFilePath);
}

void DownloadRequest::SetAssetType(EDownloadAssetType type) {
    _assetTypeExpected = type;
    platform::Debug::Log(std::string(LOG_TAG) +
                         "Asset type expected: " + platform::EnumToString(type));
}

void DownloadRequest::Log(std::string_view message, const platform::Object* context) const {
    if (doDebug || doVerboseDebug)
        platform::Debug::Log("DownloadRequest: " + std::string(message), context);
}

// ---- results ----

bool DownloadRequest::hasLocalFile() const {
    return Exists(localFilePath);
}

bool DownloadRequest::hasLocalHeaderFile() const {
    return Exists(_persistantHeaderInfoFilePath);
}

bool DownloadRequest::hasLocalStreamingFile() const {
    fs::path path;
    return platform::LocalFileUrl::PackagedToPath(streamingFilePath, path) && Exists(path.string());
}

bool DownloadRequest::hasLocalStreamingHeaderFile() const {
    fs::path path;
    return platform::LocalFileUrl::PackagedToPath(_streamingHeaderInfoFilePath, path) &&
           Exists(path.string());
}

std::optional<std::string> DownloadRequest::_pResponseString() const {
    if (!_engineWebRequest) return std::nullopt;
    const WebRequest& transfer = *_engineWebRequest;
    if (transfer.isDone() && transfer.error().empty() && transfer.responseCode() < 400)
        return transfer.text();
    return std::string();
}

platform::Texture2D* DownloadRequest::_pResponseTexture() const {
    if (!_engineWebRequest || !_engineWebRequest->isDone()) return nullptr;
    return _engineWebRequest->texture();
}

platform::AssetBundle* DownloadRequest::_pAssetBundle() const {
    return _engineWebRequest ? _assetBundleFromEngineWebRequest.get() : nullptr;
}

float DownloadRequest::_pDecimalProgress() const {
    return _engineWebRequest ? _engineWebRequest->downloadProgress() : 0.0f;
}

std::optional<std::string> DownloadRequest::_pErrorString() const {
    if (IsTimedOut()) return std::string("Download request timed out");
    if (_engineWebRequest) {
        std::string error = _engineWebRequest->error();
        if (!error.empty()) return error;
    }
    if (_requestError) return _requestError;
    // The client reports an HTTP error status as a completed exchange; here it is a failure.
    if (_engineWebRequest && _engineWebRequest->isDone() &&
        _engineWebRequest->responseCode() >= 400) {
        const std::string& status = _engineWebRequest->statusLine();
        return status.empty() ? fmt::format("HTTP {}", _engineWebRequest->responseCode()) : status;
    }
    return std::nullopt;
}

std::string DownloadRequest::_pRequestURLWithFormData() const {
    std::string url = _requestURL;
    bool first = true;
    for (const auto& entry : formData) {
        if (!entry) continue;
        url += first ? "?" : "&";
        url += entry->key + "=" + entry->value.value_or("");
        first = false;
    }
    return url;
}

std::optional<std::string> DownloadRequest::FindFormData(
    std::string_view key, std::optional<std::string> defaultValue) const {
    for (const auto& entry : formData)
        if (entry && entry->key == key) return entry->value;
    return defaultValue;
}

int DownloadRequest::parseResponseCode(std::string_view statusLine) const {
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    while (at <= statusLine.size()) {
        std::size_t space = statusLine.find(' ', at);
        if (space == std::string_view::npos) space = statusLine.size();
        parts.push_back(statusLine.substr(at, space - at));
        at = space + 1;
    }
    if (parts.size() < 3) {
        Log("invalid response status: " + platform::LogExcerpt::Of(statusLine));
        return 0;
    }
    int code = 0;
    if (!platform::InvariantText::TryParseInt(parts[1], code)) {
        Log("invalid response code: " + platform::LogExcerpt::Of(parts[1]));
        return 0;
    }
    return code;
}

void DownloadRequest::CreateDownloadHandler() {
    if (!_engineWebRequest) {
        platform::Debug::LogError(std::string(LOG_TAG) + "_engineWebRequest is null");
        return;
    }
    if (_downloadLibraryUsed != EDownloadLibrary::ENGINE_WEBREQUEST) {
        platform::Debug::LogError(std::string(LOG_TAG) + "Download library '" +
                                  platform::EnumToString(_downloadLibraryUsed) +
                                  "' does not use download handlers");
        return;
    }
    DownloadHandlerType handler = DownloadHandlerType::Buffer;
    if (_assetTypeExpected == EDownloadAssetType::ASSET_BUNDLE && !doCacheDownload)
        handler = DownloadHandlerType::AssetBundle;
    else if (_assetTypeExpected == EDownloadAssetType::TEXTURE)
        handler = DownloadHandlerType::Texture;
    _engineWebRequest->SetDownloadHandler(handler);
}

// ---- the result event ----

void DownloadRequest::Add_pOnResult(DOnResult action) {
    if (!action) return;
    onSuccessCallBack.Add([action](DownloadRequest&) { action(); });
    onFailCallback.Add([action](DownloadRequest&) { action(); });
}

void DownloadRequest::Remove_pOnResult(const DOnResult&) {
    throw std::logic_error("The method or operation is not implemented.");
}

// ---- running ----

void DownloadRequest::download() {
    if (_isRunning) {
        platform::Debug::LogWarning(std::string(LOG_TAG) + "download() of [" + _requestURL +
                                    "] while it runs is ignored");
        return;
    }
    _isRunning = true;
    // The end events may drop the caller's hold on the request.
    auto keep = weak_from_this().lock();
    Start();
}

void DownloadRequest::Start() {
    if (!_hasPreprocessed) {
        preProcessRequest();
        return;
    }
    numAttempts = 0;
    Log("Starting download...");
    if (Exists(localFilePath) && doLocalDownload) {
        Log("Downloading local file.");
        LocalTransfer();
    } else if (!hasTriedStreamingAssets && doLocalDownload) {
        Log("Downloading local file from streaming assets");
        LocalTransfer();
    } else if (doRemoteDownload) {
        if (doLocalDownload) {
            Log("File locations [" + localFilePath + "] and [" + streamingFilePath +
                "] were checked for existing asset and none were found.");
            Log("No local copy of asset [" + requestName + "] exists. Starting download from [" +
                _requestURL + "]");
        } else {
            Log("Forcing new download from [" + _requestURL + "]");
        }
        RemoteTransfer();
    } else {
        if (_downloadLocation == DownloadLocation::REMOTE)
            _downloadLocation = DownloadLocation::LOCAL_PERSISTANT;
        Log("Unable to download local file.");
        // Whatever the status read before, the request now fails.
        _currentStatus = DownloadStatus::FAILED;
        Fail();
    }
}

void DownloadRequest::preProcessRequest() {
    onPreProcessComplete();
}

void DownloadRequest::onPreProcessComplete() {
    _hasPreprocessed = true;
    Start();
}

void DownloadRequest::postProcessResponse() {
    onPostProcessComplete();
}

void DownloadRequest::onPostProcessComplete() {
    Success();
}

void DownloadRequest::FailedExternalVarification() {
    Log("Download has failed external verification.");
    if (numAttempts < maxAttempts) {
        Retry();
        return;
    }
    _currentStatus = DownloadStatus::FAILED;
    Fail();
}

void DownloadRequest::ReplaceTransfer(std::shared_ptr<WebRequest> transfer) {
    // A transfer that timed out may still be running; it is not wanted any more.
    if (_engineWebRequest) _engineWebRequest->Abort();
    _engineWebRequest = std::move(transfer);
    _assetBundleFromEngineWebRequest.reset();
    _requestError.reset();
}

void DownloadRequest::LocalTransfer() {
    _currentStatus = DownloadStatus::DOWNLOADING;
    _lastBytes = 0;
    _lastReceivedBytes = 0;
    _timeoutTimer = 0.0f;
    _downloadLocation = Exists(localFilePath) ? DownloadLocation::LOCAL_PERSISTANT
                                              : DownloadLocation::LOCAL_STREAMING;
    EnsureUpdateObject();
    std::string address;
    if (_downloadLocation == DownloadLocation::LOCAL_PERSISTANT)
        address = FileHelper::AddLocalFileUrlScheme(localFilePath);
    else
        address = "jar:" + FileHelper::AddLocalFileUrlScheme(streamingFilePath);
    Log("Downloading from Local file path [" + address + "]");
    _downloadLibraryUsed = _downloadLibrary;
    ReplaceTransfer(WebRequest::Get(address));
    CreateDownloadHandler();
    _engineWebRequest->Send();
}

void DownloadRequest::RemoteTransfer() {
    _lastBytes = 0;
    _lastReceivedBytes = 0;
    _timeoutTimer = 0.0f;
    _currentStatus = DownloadStatus::DOWNLOADING;
    _downloadLocation = DownloadLocation::REMOTE;
    _downloadLibraryUsed = _downloadLibrary;
    std::shared_ptr<WebRequest> transfer;
    if (!formData.empty()) {
        std::vector<platform::HttpFormField> fields;
        for (const auto& entry : formData)
            if (entry) fields.emplace_back(entry->key, entry->value.value_or(""));
        transfer = WebRequest::PostForm(_requestURL, fields);
    } else if (!_postData.empty()) {
        transfer = WebRequest::Post(_requestURL, _postData, "application/json");
    } else {
        transfer = WebRequest::Get(_requestURL);
    }
    for (const auto& [name, value] : formHeaders) {
        if (transfer->SetRequestHeader(name, value)) continue;
        // A header that would split the request is refused before anything is sent; trying
        // again would not change it.
        const std::string problem = platform::HttpRequest::ValidateHeader({name, value});
        platform::Debug::LogError(std::string(LOG_TAG) + "Request [" + _requestURL +
                                  "] not sent: " + problem);
        ReplaceTransfer(nullptr);
        _requestError = "Request refused: " + problem;
        _currentStatus = DownloadStatus::FAILED;
        Fail();
        return;
    }
    EnsureUpdateObject();
    ReplaceTransfer(std::move(transfer));
    CreateDownloadHandler();
    Log("Request sent [" + _requestURL + "]");
    _engineWebRequest->Send();
}

void DownloadRequest::Retry() {
    Log("Retrying download...");
    ++numAttempts;
    if (_downloadLocation == DownloadLocation::REMOTE)
        RemoteTransfer();
    else
        LocalTransfer();
}

void DownloadRequest::FrameStep() {
    // The step may end the request, and its end events may drop every other hold on it.
    auto keep = weak_from_this().lock();
    if (doVerboseDebug)
        Log("Updating [" + platform::EnumToString(_downloadLocation) + "] download using [" +
            platform::EnumToString(_downloadLibraryUsed) + "]. Current status [" +
            Name(_currentStatus) + "]");
    if (_localHeaderInfoDownload_EngineWebRequest) HeaderInfoStep();
    if (_currentStatus != DownloadStatus::DOWNLOADING) return;
    TransferStep();
    if (_currentStatus == DownloadStatus::DOWNLOADING) _pOnUpdateDownload.Invoke();
}

void DownloadRequest::TransferStep() {
    if (!_engineWebRequest) {
        if (_currentStatus == DownloadStatus::DOWNLOADING) {
            _currentStatus = DownloadStatus::FAILED;
            Log("Download became null.");
            Fail();
        } else {
            _currentStatus = DownloadStatus::NOT_DOWNLOADING;
        }
        return;
    }
    const WebRequest& transfer = *_engineWebRequest;
    const bool done = transfer.isDone();
    if (!done) {
        const int progress = static_cast<int>(std::floor(transfer.downloadProgress() * 100000.0f));
        UpdateTimeout(progress, transfer.downloadedBytes());
        if (IsTimedOut()) {
            FailedAttempt("Timed out after [" + platform::InvariantText::ToString(_requestTimeout) +
                          "] seconds.");
            return;
        }
        return;
    }
    if (std::optional<std::string> error = _pErrorString()) {
        FailedAttempt("Error [" + *error + "]");
        return;
    }
    CompleteTransfer();
}

void DownloadRequest::CompleteTransfer() {
    const WebRequest& transfer = *_engineWebRequest;
    _hasBeenDownloaded = true;
    Log(fmt::format("Download complete. Response code [{}]", transfer.responseCode()));
    CopyResponseHeaders();
    if (_assetTypeExpected == EDownloadAssetType::ASSET_BUNDLE) {
        if (transfer.downloadHandler() == DownloadHandlerType::AssetBundle) {
            _assetBundleFromEngineWebRequest =
                platform::Ref<platform::AssetBundle>(transfer.assetBundle());
        } else {
            std::string error;
            platform::AssetBundle* bundle =
                platform::AssetBundle::LoadFromMemory(transfer.text(), fileName, error);
            if (!bundle) {
                _requestError = "The bundle cannot be opened: " + error;
                FailedAttempt("Error [" + *_requestError + "]");
                return;
            }
            _assetBundleFromEngineWebRequest = platform::Ref<platform::AssetBundle>(bundle);
        }
    }
    // A partial or broken answer is refused before anything is written, so it never
    // replaces a good copy.
    if (transfer.responseCode() == 206) {
        DropBundle();
        FailedAttempt("Download had response code 206 ( partial content )");
        return;
    }
    if (doFail8x8Textures && transfer.downloadHandler() == DownloadHandlerType::Texture) {
        platform::Texture2D* texture = transfer.texture();
        if (texture && texture->width() == 8 && texture->height() == 8) {
            FailedAttempt("Download had 8x8 pixel texture. Assuming failed/corrupt download.");
            return;
        }
    }
    if (!cacheDownload(transfer.text()) || !cacheHeaderInfo()) {
        DropBundle();
        _hasEncounteredFatalError = true;
        _currentStatus = DownloadStatus::ERROR;
        Fail();
        return;
    }
    _currentStatus = DownloadStatus::SUCCEEDED;
    postProcessResponse();
}

void DownloadRequest::DropBundle() {
    if (platform::AssetBundle* bundle = _assetBundleFromEngineWebRequest.get())
        bundle->Unload(true);
    _assetBundleFromEngineWebRequest.reset();
}

void DownloadRequest::FailedAttempt(const std::string& reason) {
    Log(reason);
    if (numAttempts < maxAttempts) {
        Retry();
        return;
    }
    _currentStatus = DownloadStatus::FAILED;
    Fail();
}

void DownloadRequest::UpdateTimeout(int progress, std::uint64_t receivedBytes) {
    // Bytes that arrive count as progress too: an answer of unknown length shows no fraction.
    if (progress == _lastBytes && receivedBytes == _lastReceivedBytes) {
        _timeoutTimer += platform::Time::unscaledDeltaTime();
        if (doVerboseDebug)
            Log("Updating timeout [" +
                platform::InvariantText::ToString(std::floor(_timeoutTimer * 10.0f) / 10.0f) + "/" +
                platform::InvariantText::ToString(_requestTimeout) + "]");
    } else {
        _timeoutTimer = 0.0f;
        if (doVerboseDebug) Log(fmt::format("Updating progress [{}%]", progress / 1000));
    }
    _lastBytes = progress;
    _lastReceivedBytes = receivedBytes;
}

bool DownloadRequest::IsTimedOut() const {
    return _requestTimeout >= 0.0f && _timeoutTimer > _requestTimeout;
}

void DownloadRequest::CopyResponseHeaders() {
    _responseHeaders.clear();
    if (!_engineWebRequest) return;
    for (const auto& header : _engineWebRequest->responseHeaders()) {
        // Upper-cased, so that the "DATE" and "CACHE-CONTROL" of any server are found.
        std::string name = header.name;
        for (char& c : name)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!FindResponseHeader(name)) _responseHeaders.emplace_back(std::move(name), header.value);
    }
}

const std::string* DownloadRequest::FindResponseHeader(std::string_view name) const {
    for (const auto& [key, value] : _responseHeaders)
        if (key == name) return &value;
    return nullptr;
}

void DownloadRequest::Success() {
    if (doLocalHeaderInfo && !_hasCheckedForLocalHeaderInfo &&
        _downloadLocation != DownloadLocation::REMOTE) {
        fetchLocalHeaderInfo();
        return;
    }
    parseDownloadTime();
    if (_downloadLocation == DownloadLocation::LOCAL_STREAMING && doUseCacheTimeout &&
        !_pIsCacheInDate()) {
        Log("Streaming assets copy was out of date. Checking persistant location");
        RemoveUpdateObject();
        ClearStartFlags();
        hasTriedStreamingAssets = true;
        RestartFromOutOfDate();
        return;
    }
    if (_downloadLocation != DownloadLocation::REMOTE && doUseCacheTimeout && !_pIsCacheInDate()) {
        Log("Locally cached copy was out of date. Downloading remotely");
        RemoveUpdateObject();
        hasTriedStreamingAssets = false;
        ClearStartFlags();
        doLocalDownload = false;
        doLocalHeaderInfo = false;
        RestartFromOutOfDate();
        return;
    }
    Finish(true);
}

void DownloadRequest::RestartFromOutOfDate() {
    // The copy read is not used; a bundle opened from it would hold its scenes' names.
    DropBundle();
    Start();
}

void DownloadRequest::ClearStartFlags() {
    _hasPreprocessed = false;
    _hasDLDateBeenSet = false;
    _hasCacheTimeoutBeenSet = false;
    _hasBeenDownloaded = false;
    _hasEncounteredFatalError = false;
}

void DownloadRequest::Fail() {
    if (!hasTriedStreamingAssets && _downloadLocation == DownloadLocation::LOCAL_STREAMING) {
        hasTriedStreamingAssets = true;
        Start();
        return;
    }
    Log("Request failed [" + _pErrorString().value_or("") + "]");
    if (_currentStatus != DownloadStatus::FAILED && _currentStatus != DownloadStatus::ERROR)
        _currentStatus = DownloadStatus::FAILED;
    Finish(false);
}

void DownloadRequest::Finish(bool succeeded) {
    RemoveUpdateObject();
    _isRunning = false;
    if (succeeded)
        onSuccessCallBack.Invoke(*this);
    else
        onFailCallback.Invoke(*this);
}

void DownloadRequest::ClearDownload() {
    RemoveUpdateObject();
    hasTriedStreamingAssets = false;
    ClearStartFlags();
    // Without its update object the request no longer runs; it may be started again.
    _isRunning = false;
}

// ---- the update object ----

void DownloadRequest::EnsureUpdateObject() {
    const std::string name = "Download [" + fileName + "]";
    if (platform::GameObject* existing = _updateObject.get()) {
        existing->name(name);
        return;
    }
    platform::World* world = platform::World::CurrentOrNull();
    if (!world || world->tearingDown()) return;
    platform::GameObject* go = platform::GameObject::Create(name);
    auto* forwarder = go->AddComponent<UpdateForwarder>();
    std::weak_ptr<DownloadRequest> weak = weak_from_this();
    if (weak.expired()) {
        // Not held by a shared pointer: the request removes the object before it goes.
        forwarder->OnUpdateFunction = [this] { FrameStep(); };
    } else {
        forwarder->OnUpdateFunction = [weak] {
            if (auto self = weak.lock()) self->FrameStep();
        };
    }
    _updateObject = platform::Ref<platform::GameObject>(go);
}

void DownloadRequest::RemoveUpdateObject() {
    platform::GameObject* go = _updateObject.get();
    _updateObject.reset();
    if (!go) return;
    if (auto* forwarder = go->GetComponent<UpdateForwarder>()) forwarder->OnUpdateFunction = {};
    if (platform::Application::isPlaying())
        platform::Object::Destroy(go);
    else
        platform::Object::DestroyImmediate(go);
}
