#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "online/DownloadTypes.h"
#include "online/FormDataEntry.h"
#include "online/IWebRequest.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/text/DateTime.h"
#include "platform/text/TimeSpan.h"

namespace platform {
class AssetBundle;
class Object;
class Texture2D;
class WebRequest;
}  // namespace platform

// Fetches one resource (text, a texture or an asset bundle) from the first source that has
// it: the copy in the persistent data folder, the copy packaged in the app, or the server.
// Local copies are found by the file name made from the whole URL (never by opening the
// URL), and a copy whose header file says it has expired counts as missing. A server result
// can be kept as a copy with its header file. While it runs, the request drives itself once
// a frame through an update object ("Download [fileName]", kept across scene loads), and it
// ends with exactly one of onSuccessCallBack and onFailCallback; in a failure event the
// status reads FAILED, or ERROR when a cache file could not be written.
//
// Hold requests in a std::shared_ptr: the update object holds only a weak reference, and a
// request may end inside download() (no source allowed). Main thread only.
class DownloadRequest : public IWebRequest, public std::enable_shared_from_this<DownloadRequest> {
public:
    using DOnRequest = platform::Delegate<void(DownloadRequest&)>;
    using DOnParseUrl = platform::Delegate<void(std::string&)>;
    // Names and values in the order they arrived; each name once.
    using Headers = std::vector<std::pair<std::string, std::string>>;

    static constexpr char RETURN = '\r';
    static constexpr char NEW_L = '\n';
    static constexpr char TAB = '\t';
    static constexpr char QUOTE = '"';
    static constexpr const char* NEW_LINE = "\r\n";
    static constexpr const char* DATE_KEY = "DATE";
    static constexpr const char* CACHE_CONTROL_KEY = "CACHE-CONTROL";
    static constexpr const char* MAX_AGE_KEY = "max-age";
    static constexpr const char* ASSET_BUNDLE_DEFAULT_FILETYPE = ".engine3d";
    static constexpr const char* ASSET_BUNDLE_MOBILE_FILETYPE = ".assetbundle";
    static constexpr int MAX_RETRYS = 3;
    static constexpr float DEFAULT_TIMEOUT = 2.5f;
    static constexpr std::array<const char*, 6> URL_FILENAME_PARTS_TO_REPLACE{"://", ".", "/",
                                                                              "?",   "&", "="};
    static constexpr const char* URL_FILENAME_REPLACEMENT = "_";
    static constexpr std::array<const char*, 10> IMAGE_FILE_EXTENSIONS{
        "png", "jpeg", "jpg", "bmp", "gif", "tiff", "ppm", "pgm", "pbm", "pnm"};
    static constexpr const char* HEADER_INFO_SUFFIX = "_headerInfo.txt";
    static constexpr const char* LOG_TAG = "[DownloadRequest] ";

    DownloadRequest();
    ~DownloadRequest() override;
    DownloadRequest(const DownloadRequest&) = delete;
    DownloadRequest& operator=(const DownloadRequest&) = delete;

    // ---- the caller's settings ----
    std::string fileName;
    std::string requestName;
    std::string localFilePath;
    std::string streamingFilePath;
    // Entries that are none are left out.
    std::vector<std::shared_ptr<FormDataEntry>> formData;
    std::string _postData;
    std::map<std::string, std::string> formHeaders;
    bool doDebug = false;
    bool doVerboseDebug = false;
    float _requestTimeout = DEFAULT_TIMEOUT;
    bool doRemoteDownload = true;
    bool doLocalDownload = true;
    bool doLocalHeaderInfo = true;
    bool doCacheDownload = true;
    bool doCacheHeaderInfo = true;
    bool doUseCacheTimeout = true;
    bool doFail8x8Textures = false;
    int numAttempts = 0;
    int maxAttempts = MAX_RETRYS;
    bool hasTriedStreamingAssets = false;

    platform::Event<DownloadRequest&> onSuccessCallBack;
    platform::Event<DownloadRequest&> onFailCallback;
    // Subscribers may rewrite the URL as it is parsed.
    platform::Event<std::string&> _pOnParseUrl;
    // After each frame's transfer step while the status is DOWNLOADING.
    platform::Event<> _pOnUpdateDownload;

    // The parsed URL; setting a different raw URL parses it again.
    const std::string& requestUrl() const { return _requestURL; }
    void requestUrl(std::string url);
    const std::string& dataPath() const { return _dataPath; }
    void dataPath(std::string path);
    void SetAssetType(EDownloadAssetType type);
    EDownloadAssetType _pAssetTypeExpected() const { return _assetTypeExpected; }

    // Starts the request. A start while it runs (from a start to its end event) is ignored
    // with a warning.
    void download();
    // Removes the update object and clears the per-start flags; status, switches and URL stay.
    void ClearDownload();

    // IWebRequest
    void Send() override { download(); }
    // Subscribes the action to both end events.
    void Add_pOnResult(DOnResult action) override;
    // Not supported: throws std::logic_error.
    void Remove_pOnResult(const DOnResult& action) override;
    std::string ToString() const override { return _typeName; }

    // ---- results ----
    DownloadStatus _pCurrentStatus() const { return _currentStatus; }
    DownloadLocation _pDownloadLocation() const { return _downloadLocation; }
    bool _pHasBeenDownloaded() const { return _hasBeenDownloaded; }
    bool _pHasEncounteredFatalError() const { return _hasEncounteredFatalError; }
    bool hasLocalFile() const;
    bool hasLocalHeaderFile() const;
    bool hasLocalStreamingFile() const;
    bool hasLocalStreamingHeaderFile() const;
    // None without a transfer; the text of a transfer that is done without error; else "".
    std::optional<std::string> _pResponseString() const;
    platform::Texture2D* _pResponseTexture() const;
    platform::AssetBundle* _pAssetBundle() const;
    bool _pHasResponse() const { return _engineWebRequest != nullptr; }
    float _pDecimalProgress() const;
    // "Download request timed out" past the time-out; else the transfer's error (an HTTP
    // status of 400 or more reads as its status line); else none.
    std::optional<std::string> _pErrorString() const;
    platform::DateTime _pDownloadDate();
    platform::TimeSpan _pCacheTimeout();
    bool _pIsCacheInDate();
    // The parsed URL, then "?" and key=value pairs joined by "&"; nothing is escaped.
    std::string _pRequestURLWithFormData() const;
    const Headers& _pResponseHeaders() const { return _responseHeaders; }

    std::optional<std::string> FindFormData(std::string_view key,
                                            std::optional<std::string> defaultValue) const;
    int parseResponseCode(std::string_view statusLine) const;
    void CreateDownloadHandler();
    void Log(std::string_view message, const platform::Object* context = nullptr) const;

    // ---- cache files ----
    // The URL with "://", ".", "/", "?", "&" and "=" replaced by "_" (in that order), and
    // '\' and control characters too.
    static std::string GenerateFileNameFromURL(std::string_view url);
    // The header file beside a content path.
    static std::string HeaderInfoPathOf(std::string_view path);
    // The header file's text. A header whose name or value holds a character the format cannot
    // keep ('"', '{', '}', TAB, CR, LF) is left out and its name added to skipped.
    static std::string BuildHeaderInfoText(const Headers& headers,
                                           std::vector<std::string>* skipped = nullptr);
    // The text with CR LF pairs, TABs and braces removed, as the reading logs it.
    static std::string StripHeaderInfoText(std::string_view text);
    // The name and value pairs of a stripped text; names upper-cased, the first of a name
    // kept; added to headers.
    static void ReadHeaderInfoPairs(std::string_view stripped, Headers& headers);
    // The cache time-out that a CACHE-CONTROL value gives; -1 s when nothing sets one.
    static platform::TimeSpan ParseCacheTimeout(std::string_view cacheControl);

protected:
    // For the presets: the type's name and its source and cache switches.
    DownloadRequest(std::string typeName, bool remote, bool local, bool localHeaderInfo, bool cache,
                    bool cacheHeaderInfo);

    // Runs once per start; the base marks the start as pre-processed and goes on.
    virtual void preProcessRequest();
    // Runs once the result has been accepted; the base runs the success steps.
    virtual void postProcessResponse();
    void onPreProcessComplete();
    void onPostProcessComplete();
    void FailedExternalVarification();

private:
    static std::string ReplaceAll(std::string_view text, std::string_view from,
                                  std::string_view to);
    void ParseUrl();
    // A start, from the outside or a restart (step 2 of the algorithm).
    void Start();
    void LocalTransfer();
    void RemoteTransfer();
    void Retry();
    void FrameStep();
    void TransferStep();
    void CompleteTransfer();
    void FailedAttempt(const std::string& reason);
    void UpdateTimeout(int progress, std::uint64_t receivedBytes);
    bool IsTimedOut() const;
    void CopyResponseHeaders();
    void Success();
    void Fail();
    void Finish(bool succeeded);
    void RestartFromOutOfDate();
    void ClearStartFlags();
    void ReplaceTransfer(std::shared_ptr<platform::WebRequest> transfer);
    void DropBundle();
    const std::string* FindResponseHeader(std::string_view name) const;

    void EnsureUpdateObject();
    void RemoveUpdateObject();

    // Cache files and expiry.
    bool cacheDownload(const std::string& bytes);
    bool cacheHeaderInfo();
    bool EnsureDataFolder();
    void fetchLocalHeaderInfo();
    void HeaderInfoStep();
    void EndHeaderInfoFetch();
    void parseDownloadTime();

    std::string _typeName = "DownloadRequest";
    std::shared_ptr<platform::WebRequest> _engineWebRequest;
    std::shared_ptr<platform::WebRequest> _localHeaderInfoDownload_EngineWebRequest;
    DownloadLocation _downloadLocation = DownloadLocation::REMOTE;
    Headers _responseHeaders;
    platform::Ref<platform::GameObject> _updateObject;
    platform::DateTime _downloadTime;
    platform::TimeSpan _cacheTimeout;
    std::string _dataPath;
    std::string _streamingPath;
    std::string _rawURL;
    std::string _requestURL;
    std::string _persistantHeaderInfoFilePath;
    std::string _streamingHeaderInfoFilePath;
    int _lastBytes = 0;
    std::uint64_t _lastReceivedBytes = 0;
    float _timeoutTimer = 0.0f;
    bool _hasBeenDownloaded = false;
    bool _hasEncounteredFatalError = false;
    bool _hasPreprocessed = false;
    bool _hasCheckedForLocalHeaderInfo = false;
    bool _hasDLDateBeenSet = false;
    bool _hasCacheTimeoutBeenSet = false;
    DownloadStatus _currentStatus = DownloadStatus::NOT_DOWNLOADING;
    EDownloadLibrary _downloadLibrary = EDownloadLibrary::ENGINE_WEBREQUEST;
    EDownloadLibrary _downloadLibraryUsed = EDownloadLibrary::ENGINE_WEBREQUEST;
    EDownloadAssetType _assetTypeExpected = EDownloadAssetType::NONE;
    platform::Ref<platform::AssetBundle> _assetBundleFromEngineWebRequest;
    // A failure of the request's own making (a refused header, a bundle that cannot be
    // opened from the bytes), read as the transfer's error.
    std::optional<std::string> _requestError;
    // From an outside start to the end event.
    bool _isRunning = false;
};
