#include "platform/io/WebRequest.h"

#include <fmt/format.h>

#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/core/AssetBundle.h"
#include "platform/io/HttpClient.h"
#include "platform/io/LocalFileUrl.h"
#include "platform/render/Texture.h"

namespace platform {
namespace {

const std::string kNoText;
const std::vector<HttpHeader> kNoHeaders;

// The last part of the address's path without its extension, for naming what it made.
std::string AssetNameOf(std::string_view url) {
    std::string_view path = url.substr(0, url.find_first_of("?#"));
    if (auto slash = path.rfind('/'); slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    if (auto dot = path.find('.'); dot != std::string_view::npos) path = path.substr(0, dot);
    return path.empty() ? std::string("download") : std::string(path);
}

}  // namespace

WebRequest::WebRequest(HttpRequest request)
    : request_(std::move(request)), local_(LocalFileUrl::IsLocal(request_.url)) {
    request_.maxBodyBytes = kMaxBodyBytes;
}

WebRequest::~WebRequest() {
    if (transfer_) transfer_->Abort();
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest(HttpRequest(std::move(url))));
}

std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url,
                                                 const std::vector<HttpFormField>& fields) {
    return std::shared_ptr<WebRequest>(
        new WebRequest(HttpRequest::PostForm(std::move(url), fields)));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body,
                                             std::string_view contentType) {
    HttpRequest request(std::move(url), HttpMethod::POST);
    request.SetBody(std::move(body), contentType);
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(request)));
}

bool WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    HttpHeader header{std::string(name), std::string(value)};
    if (!HttpRequest::ValidateHeader(header).empty()) return false;
    request_.SetHeader(header.name, header.value);
    return true;
}

void WebRequest::Send() {
    if (sent_) return;
    sent_ = true;
    if (local_) {
        ReadLocal();
        return;
    }
    transfer_ = HttpClient::Instance().Send(request_);
}

void WebRequest::ReadLocal() {
    localDone_ = true;
    if (request_.method != HttpMethod::GET) {
        localError_ = "local files are only read with GET";
        return;
    }
    std::filesystem::path path;
    if (!LocalFileUrl::ToPath(request_.url, path, localError_)) return;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        localError_ = fmt::format("Cannot read {}: {}", path.string(), ec.message());
        return;
    }
    if (size > kMaxBodyBytes) {
        localError_ =
            fmt::format("{} is larger than the limit of {} bytes", path.string(), kMaxBodyBytes);
        return;
    }
    std::ifstream in(path, std::ios::binary);
    localBody_.assign(static_cast<std::size_t>(size), '\0');
    if (!in || !in.read(localBody_.data(), static_cast<std::streamsize>(localBody_.size()))) {
        localBody_.clear();
        localError_ = fmt::format("Cannot read {}", path.string());
    }
}

void WebRequest::Abort() {
    if (transfer_) transfer_->Abort();
}

void WebRequest::Settle() const {
    if (settled_) return;
    const bool done = local_ ? localDone_ : (transfer_ && transfer_->isDone());
    if (!done) return;
    settled_ = true;
    const bool failed = local_ ? !localError_.empty() : transfer_->hasError();
    // An error page is no texture or bundle; the caller sees its status.
    if (failed || responseCode() >= 400) return;
    const std::string& bytes = text();
    switch (handler_) {
        case DownloadHandlerType::Buffer:
            break;
        case DownloadHandlerType::Texture: {
            Texture2D* texture = Texture2D::Create(2, 2, AssetNameOf(request_.url));
            std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
            if (texture->LoadImage(data)) {
                texture_ = Ref<Texture2D>(texture);
            } else {
                Object::DestroyImmediate(texture);
                handlerError_ = "The answer is not an image that can be decoded";
            }
            break;
        }
        case DownloadHandlerType::AssetBundle: {
            std::string error;
            if (AssetBundle* bundle =
                    AssetBundle::LoadFromMemory(bytes, AssetNameOf(request_.url), error))
                bundle_ = Ref<AssetBundle>(bundle);
            else
                handlerError_ = "The bundle cannot be opened: " + error;
            break;
        }
    }
}

bool WebRequest::isDone() const {
    Settle();
    return local_ ? localDone_ : (transfer_ && transfer_->isDone());
}

std::string WebRequest::error() const {
    Settle();
    if (local_) return localError_.empty() ? handlerError_ : localError_;
    if (transfer_ && transfer_->hasError()) return transfer_->error();
    return handlerError_;
}

long WebRequest::responseCode() const {
    if (local_) return localDone_ && localError_.empty() ? 200 : 0;
    return transfer_ ? transfer_->responseCode() : 0;
}

const std::string& WebRequest::statusLine() const {
    return !local_ && transfer_ ? transfer_->statusLine() : kNoText;
}

const std::vector<HttpHeader>& WebRequest::responseHeaders() const {
    return !local_ && transfer_ ? transfer_->responseHeaders() : kNoHeaders;
}

float WebRequest::downloadProgress() const {
    if (local_) return localDone_ && localError_.empty() ? 1.0f : 0.0f;
    return transfer_ ? transfer_->progress() : 0.0f;
}

std::uint64_t WebRequest::downloadedBytes() const {
    if (local_) return localBody_.size();
    return transfer_ ? transfer_->downloadedBytes() : 0;
}

const std::string& WebRequest::text() const {
    if (local_) return localBody_;
    return transfer_ ? transfer_->text() : kNoText;
}

Texture2D* WebRequest::texture() const {
    Settle();
    return texture_.get();
}

AssetBundle* WebRequest::assetBundle() const {
    Settle();
    return bundle_.get();
}

}  // namespace platform
