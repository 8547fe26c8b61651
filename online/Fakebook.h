/*
 * Keeps its data as shared User objects: friendships and the current user point at entries of one
 * user list, and a non-null current user is what being logged in means. Logging in or out moves
 * only that pointer, while InitBackend rebuilds the lists.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "online/IFacebookBackend.h"
#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

// An offline social back-end: users and friendships from a JSON text resource
// ({"users": [{"id", "name", "pic"}], "friends": [{"userA", "userB"}]}), and a login that
// picks the user named in _username. Installed with FacebookFacade::InitFacade.
class Fakebook : public platform::Behaviour, public IFacebookBackend {
public:
    // The .invalid ending is reserved, so the made-up mail names can belong to no real host.
    static constexpr const char* MAIL_DOMAIN = "fakebook.invalid";

    struct User {
        std::string _id;
        std::string _name;
        std::string _picUrl;
    };
    // Has no direction: either user counts as the other's friend.
    struct Friendship {
        std::shared_ptr<User> _userA;
        std::shared_ptr<User> _userB;
    };

    Fakebook() = default;

    // Designer-set.
    platform::Ref<platform::TextAsset> _initDataSrc;
    // Compared without regard to case, and read at each Login, so a change takes effect at the
    // next one.
    std::string _username;

    // A reference to the live list, whose contents change when InitBackend runs again.
    const std::vector<std::shared_ptr<User>>& _pUsers() const { return _users; }
    const std::vector<Friendship>& _pFriendships() const { return _friendships; }
    const std::shared_ptr<User>& _pCurrentUser() const { return _currUser; }

    // IFacebookBackend
    void InitBackend() override;
    void InitFacebook(DOnComplete onComplete) override;
    void Login(const std::vector<std::string>& extPerms, DOnComplete callback) override;
    // The loaded users stay, so a later Login needs no new InitBackend.
    void Logout() override { _currUser.reset(); }
    bool _pIsLoggedIn() const override { return _currUser != nullptr; }
    // None even while a user is logged in, so a token cannot serve as the login test here.
    std::optional<std::string> _pAccessToken() const override { return std::nullopt; }
    void GetUserInfo(DOnResult callback) override;
    void GetFriends(DOnResult callback) override;
    // There is nothing to share with or invite: both answer false.
    void Share(const std::string& name, const std::string& caption, const std::string& summary,
               const std::string& url, const std::string& image, DOnBool callback) override;
    void Invite(const std::string& title, const std::string& message, DOnBool callback) override;
    std::optional<std::string> OverrideProfilePicUrl(const std::string& facebookId,
                                                     const std::string& type,
                                                     bool isRedirect) override;
    void SetAdvertiserTrackingEnabled(bool) override {}

private:
    std::shared_ptr<User> FindUserById(const std::string& id) const;
    std::vector<std::string> BuildFriendsList() const;

    std::vector<std::shared_ptr<User>> _users;
    std::vector<Friendship> _friendships;
    // Null while logged out; otherwise one of the objects in _users, as BuildFriendsList compares
    // by pointer.
    std::shared_ptr<User> _currUser;
};
