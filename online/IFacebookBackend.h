#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Delegate.h"
#include "platform/text/JsonData.h"

// The social network behind FacebookFacade. Result documents are {"error": text} or
// {"data": ...}: for the user record an object with the texts "id", "name", "first_name",
// "last_name" and, when known, "email"; for the friends an array of id texts.
class IFacebookBackend {
public:
    using DOnComplete = platform::Delegate<void()>;
    using DOnResult = platform::Delegate<void(const platform::JsonRef& result)>;
    using DOnBool = platform::Delegate<void(bool)>;

    virtual ~IFacebookBackend() = default;

    virtual void InitBackend() = 0;
    virtual void InitFacebook(DOnComplete onComplete) = 0;
    // The callback comes whatever the outcome.
    virtual void Login(const std::vector<std::string>& extPerms, DOnComplete callback) = 0;
    virtual void Logout() = 0;
    virtual bool _pIsLoggedIn() const = 0;
    virtual std::optional<std::string> _pAccessToken() const = 0;
    virtual void GetUserInfo(DOnResult callback) = 0;
    virtual void GetFriends(DOnResult callback) = 0;
    virtual void Share(const std::string& name, const std::string& caption,
                       const std::string& summary, const std::string& url, const std::string& image,
                       DOnBool callback) = 0;
    virtual void Invite(const std::string& title, const std::string& message, DOnBool callback) = 0;
    // A profile-picture address to use instead of the network's, or none.
    virtual std::optional<std::string> OverrideProfilePicUrl(const std::string& facebookId,
                                                             const std::string& type,
                                                             bool isRedirect) = 0;
    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
};
