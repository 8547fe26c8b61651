/*
 * Passes calls to the platform's social client and turns its graph answers into one of two
 * documents, {"error": text} or {"data": ...}, the shape FacebookFacade reads. It keeps no state
 * of its own and asks for the current client at each use. The client has to be initialised before
 * Login, which otherwise ends at once with its callback.
 */
#include "online/FacebookBackend_FacebookSDK.h"

#include <stdexcept>

using platform::ISocialSdk;
using platform::JsonData;
using platform::JsonRef;

namespace {

ISocialSdk& Sdk() {
    return ISocialSdk::Current();
}

JsonRef ErrorDocument(const std::string& error) {
    JsonRef document = JsonData::NewObject();
    document->Set("error", JsonData::New(error));
    return document;
}

JsonRef DataDocument(JsonRef data) {
    JsonRef document = JsonData::NewObject();
    document->Set("data", std::move(data));
    return document;
}

// The property of an object node, or none.
JsonRef Property(const JsonRef& node, std::string_view key) {
    // Anything but an object gives none, so callers can look into an answer of unknown shape
    // without checking it first.
    if (!node || !node->IsObject()) return nullptr;
    return node->Get(key);
}

}  // namespace

void FacebookBackend_FacebookSDK::InitFacebook(DOnComplete onComplete) {
    Sdk().Init([onComplete] {
        // The callback carries no result, so a client that failed to start also just completes,
        // and the caller is not left waiting.
        if (!Sdk().IsInitialized()) {
            if (onComplete) onComplete();
            return;
        }
        Sdk().ActivateApp();
        if (Sdk().IsLoggedIn()) {
            Sdk().RefreshCurrentAccessToken([onComplete] {
                if (onComplete) onComplete();
            });
            return;
        }
        if (onComplete) onComplete();
    });
}

void FacebookBackend_FacebookSDK::Login(const std::vector<std::string>& extPerms,
                                        DOnComplete callback) {
    if (!Sdk().IsInitialized()) {
        if (callback) callback();
        return;
    }
    // The login result is dropped here; the caller finds out through _pIsLoggedIn and
    // _pAccessToken.
    ISocialSdk::DOnLoginResult onResult([callback](const platform::SocialLoginResult&) {
        if (callback) callback();
    });
    // One matching name sends the whole list the publish way: "email" and "publish_video" go there
    // together.
    bool wantsPublish = false;
    for (const auto& permission : extPerms)
        if (permission.find("publish") != std::string::npos) wantsPublish = true;
    if (wantsPublish)
        Sdk().LogInWithPublishPermissions(extPerms, onResult);
    else
        Sdk().LogInWithReadPermissions(extPerms, onResult);
}

void FacebookBackend_FacebookSDK::Logout() {
    Sdk().LogOut();
}

bool FacebookBackend_FacebookSDK::_pIsLoggedIn() const {
    return Sdk().IsLoggedIn();
}

std::optional<std::string> FacebookBackend_FacebookSDK::_pAccessToken() const {
    return Sdk().CurrentAccessToken();
}

void FacebookBackend_FacebookSDK::GetUserInfo(DOnResult callback) {
    Sdk().GraphGet(USER_INFO_QUERY, [callback](const platform::SocialGraphResult& result) {
        if (!callback) return;
        if (CheckResultForErrors(result)) {
            callback(ErrorDocument(result.error));
            return;
        }
        JsonRef data = JsonData::NewObject();
        // Only fields that came back are copied, so a user without a shared email gets a document
        // without "email". An answer that is no object gives empty data, not an error.
        for (const char* field : {"id", "name", "first_name", "last_name", "email"}) {
            if (result.result && result.result->IsObject() && result.result->ContainsKey(field))
                data->Set(field, result.result->Get(field));
        }
        callback(DataDocument(std::move(data)));
    });
}

void FacebookBackend_FacebookSDK::GetFriends(DOnResult callback) {
    Sdk().GraphGet(FRIENDS_QUERY, [callback](const platform::SocialGraphResult& result) {
        if (!callback) return;
        if (CheckResultForErrors(result)) {
            callback(ErrorDocument(result.error));
            return;
        }
        // Cuts the friend objects down to their ids: [{"id":"7"},{"name":"x"}] becomes ["7"]. An
        // entry without a text id is left out, and an answer without a list gives an empty array,
        // which the facade takes as a valid list of none.
        JsonRef ids = JsonData::NewArray();
        JsonRef list = Property(result.result, "data");
        if (list && list->IsArray()) {
            for (const JsonRef& entry : list->Elements()) {
                JsonRef id = Property(entry, "id");
                if (id && id->IsString() && !id->GetString().empty()) ids->Add(id);
            }
        }
        callback(DataDocument(std::move(ids)));
    });
}

void FacebookBackend_FacebookSDK::Share(const std::string&, const std::string&, const std::string&,
                                        const std::string&, const std::string&, DOnBool) {
    throw std::logic_error("Share not implemented");
}

void FacebookBackend_FacebookSDK::Invite(const std::string&, const std::string&, DOnBool) {
    throw std::logic_error("Invite not implemented");
}

std::optional<std::string> FacebookBackend_FacebookSDK::OverrideProfilePicUrl(const std::string&,
                                                                              const std::string&,
                                                                              bool) {
    return std::nullopt;
}

void FacebookBackend_FacebookSDK::SetAdvertiserTrackingEnabled(bool enabled) {
    Sdk().SetAdvertiserTrackingEnabled(enabled);
}
