#pragma once

#include "online/IFacebookBackend.h"
#include "platform/social/ISocialSdk.h"

// The social back-end over the platform's social client.
class FacebookBackend_FacebookSDK final : public IFacebookBackend {
public:
    static constexpr const char* USER_INFO_QUERY = "me?fields=id,name,first_name,last_name,email";
    static constexpr const char* FRIENDS_QUERY = "me/friends";

    void InitBackend() override {}
    // Initialises the client; once it is, activates the app and, with a user logged in,
    // refreshes the access token before onComplete.
    void InitFacebook(DOnComplete onComplete) override;
    // Publish permissions when any name contains "publish", read permissions otherwise.
    void Login(const std::vector<std::string>& extPerms, DOnComplete callback) override;
    void Logout() override;
    bool _pIsLoggedIn() const override;
    std::optional<std::string> _pAccessToken() const override;
    void GetUserInfo(DOnResult callback) override;
    void GetFriends(DOnResult callback) override;
    // Not implemented: both throw std::logic_error.
    void Share(const std::string& name, const std::string& caption, const std::string& summary,
               const std::string& url, const std::string& image, DOnBool callback) override;
    void Invite(const std::string& title, const std::string& message, DOnBool callback) override;
    std::optional<std::string> OverrideProfilePicUrl(const std::string& facebookId,
                                                     const std::string& type,
                                                     bool isRedirect) override;
    void SetAdvertiserTrackingEnabled(bool enabled) override;

    static bool CheckResultForErrors(const platform::SocialGraphResult& result) {
        return !result.error.empty();
    }
};
