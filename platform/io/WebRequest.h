#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/io/HttpRequest.h"
#include "platform/io/HttpTransfer.h"

namespace platform {

class AssetBundle;
class Texture2D;

// What a web request makes of the bytes it receives.
enum class DownloadHandlerType {
    Buffer,       // the bytes as they came
    Texture,      // a Texture2D decoded from them (PNG, or what stb_image reads)
    AssetBundle,  // a bundle opened from them (docs/SCENES.md); its bytes are checked first
};

// One transfer behind one interface: a GET or POST over HTTP through the HttpClient (polled
// once a frame), or a read of a local file (LocalFileUrl: "file://" and the packaged-asset
// "jar:" form), which is done when it is sent. An HTTP error status is no failure here: the
// caller reads responseCode. Main thread only.
class WebRequest {
public:
    // The most bytes an answer may have, a bundle's largest size.
    static constexpr std::uint64_t kMaxBodyBytes = std::uint64_t(256) << 20;

    static std::shared_ptr<WebRequest> Get(std::string url);
    // The fields URL-encoded, in order, with the form's content type.
    static std::shared_ptr<WebRequest> PostForm(std::string url,
                                                const std::vector<HttpFormField>& fields);
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body,
                                            std::string_view contentType);

    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    const std::string& url() const { return request_.url; }
    bool isLocal() const { return local_; }

    // Before Send. False, with nothing set, for a header the client would refuse (a name that
    // is no HTTP token, CR, LF or NUL).
    bool SetRequestHeader(std::string_view name, std::string_view value);
    void SetDownloadHandler(DownloadHandlerType type) { handler_ = type; }
    DownloadHandlerType downloadHandler() const { return handler_; }

    // Once; a second call does nothing.
    void Send();
    // Stops a running HTTP transfer (it then fails with "Request aborted").
    void Abort();

    bool isDone() const;
    // Why the transfer failed (refused, network, time-out, unreadable file, bytes the handler
    // could not use); empty when it did not.
    std::string error() const;
    // 200 for a local file that was read.
    long responseCode() const;
    const std::string& statusLine() const;
    const std::vector<HttpHeader>& responseHeaders() const;
    // 0..1; 0 while the length is unknown (see downloadedBytes).
    float downloadProgress() const;
    std::uint64_t downloadedBytes() const;
    const std::string& text() const;
    // The handler's result once done, or none.
    Texture2D* texture() const;
    AssetBundle* assetBundle() const;

private:
    explicit WebRequest(HttpRequest request);
    void ReadLocal();
    // Runs the handler on the bytes once the transfer is done.
    void Settle() const;

    HttpRequest request_;
    bool local_ = false;
    bool sent_ = false;
    DownloadHandlerType handler_ = DownloadHandlerType::Buffer;
    std::shared_ptr<HttpTransfer> transfer_;
    // A local read, or a request refused before it went out.
    bool localDone_ = false;
    std::string localError_;
    std::string localBody_;
    // The handler's work, done once.
    mutable bool settled_ = false;
    mutable std::string handlerError_;
    mutable Ref<Texture2D> texture_;
    mutable Ref<AssetBundle> bundle_;
};

}  // namespace platform
