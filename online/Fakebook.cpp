/*
 * Answers the back-end calls from lists held in memory. InitBackend reads the JSON resource into
 * users and friendships and has to run before Login, which searches those users by name. The user
 * it finds is the state the reads depend on: GetUserInfo and GetFriends build a document with data
 * for that user, or one with an error when nobody is logged in. Callbacks run before the method
 * that took them returns, and a null callback is skipped.
 */
#include "online/Fakebook.h"

#include <fmt/format.h>

#include "foundation/ExtensionsJson.h"
#include "platform/core/Debug.h"
#include "platform/core/TypeRegistry.h"
#include "platform/text/InvariantText.h"

using platform::JsonData;
using platform::JsonRef;

namespace {

// The text of an object's property, or none when it is missing or not a text.
const std::string* TextProperty(const JsonRef& node, std::string_view key) {
    // The returned pointer leads into the JSON tree, so the text must be used or copied while the
    // document is still held.
    if (!node || !node->IsObject()) return nullptr;
    JsonRef value = node->Get(key);
    return value && value->IsString() ? &value->GetString() : nullptr;
}

JsonRef Document(std::string_view key, JsonRef value) {
    JsonRef document = JsonData::NewObject();
    document->Set(key, std::move(value));
    return document;
}

// The name without blanks, in lower case, as a mailbox name.
std::string MailboxOf(const std::string& name) {
    // "Ann Lee" becomes "annlee". Only the space character is dropped; a tab would stay.
    std::string mailbox;
    for (char c : platform::InvariantText::ToLowerInvariant(name))
        if (c != ' ') mailbox.push_back(c);
    return mailbox;
}

}  // namespace

void Fakebook::InitBackend() {
    // Emptied first, so a missing or unusable resource leaves no users and nobody logged in rather
    // than the previous data. The current user goes too, since it would point at an object that is
    // not in the new list.
    _users.clear();
    _friendships.clear();
    _currUser.reset();
    if (!_initDataSrc) return;
    JsonRef root = Extensions::LoadJson(_initDataSrc->text());
    if (!root || !root->IsObject()) return;
    JsonRef users = root->Get("users");
    if (!users || !users->IsArray()) return;
    for (const JsonRef& entry : users->Elements()) {
        const std::string* id = TextProperty(entry, "id");
        const std::string* name = TextProperty(entry, "name");
        const std::string* pic = TextProperty(entry, "pic");
        // An entry lacking one of the three texts is skipped and the rest still load. An empty
        // text counts as present.
        if (!id || !name || !pic) continue;
        _users.push_back(std::make_shared<User>(User{*id, *name, *pic}));
    }
    // Read after the users, because both ids are looked up among the users already loaded.
    JsonRef friends = root->Get("friends");
    if (!friends || !friends->IsArray()) return;
    for (const JsonRef& entry : friends->Elements()) {
        const std::string* a = TextProperty(entry, "userA");
        const std::string* b = TextProperty(entry, "userB");
        if (!a || !b) continue;
        auto userA = FindUserById(*a);
        auto userB = FindUserById(*b);
        // A pair naming an unknown id is dropped, so both sides of a stored friendship are
        // non-null; BuildFriendsList relies on that.
        if (userA && userB) _friendships.push_back(Friendship{userA, userB});
    }
}

void Fakebook::InitFacebook(DOnComplete onComplete) {
    if (onComplete) onComplete();
}

void Fakebook::Login(const std::vector<std::string>&, DOnComplete callback) {
    // With an empty _username the current user stays as it is. Otherwise the old user is dropped
    // before the search, so a name that matches nobody ends logged out. The first match wins.
    if (!_username.empty()) {
        _currUser.reset();
        for (const auto& user : _users)
            if (platform::InvariantText::EqualsIgnoreCase(user->_name, _username)) {
                _currUser = user;
                break;
            }
    }
    // Runs whether or not a user was found and carries no result; _pIsLoggedIn tells the outcome.
    if (callback) callback();
}

void Fakebook::GetUserInfo(DOnResult callback) {
    JsonRef result;
    if (_currUser) {
        JsonRef data = JsonData::NewObject();
        data->Set("id", JsonData::New(_currUser->_id));
        data->Set("name", JsonData::New(_currUser->_name));
        // The name is not split: "Ann Lee" is the whole first name, and the last name is empty.
        data->Set("first_name", JsonData::New(_currUser->_name));
        data->Set("last_name", JsonData::New(std::string()));
        data->Set("email",
                  JsonData::New(fmt::format("{}@{}", MailboxOf(_currUser->_name), MAIL_DOMAIN)));
        result = Document("data", std::move(data));
    } else {
        result = Document("error", JsonData::New("no user info"));
    }
    if (callback) callback(result);
}

void Fakebook::GetFriends(DOnResult callback) {
    JsonRef result;
    // A logged-in user without friends gets an empty array; the error only means that nobody is
    // logged in.
    if (_currUser) {
        JsonRef ids = JsonData::NewArray();
        for (const auto& id : BuildFriendsList()) ids->Add(JsonData::New(id));
        result = Document("data", std::move(ids));
    } else {
        result = Document("error", JsonData::New("no friends list"));
    }
    if (callback) callback(result);
}

void Fakebook::Share(const std::string&, const std::string&, const std::string&, const std::string&,
                     const std::string&, DOnBool callback) {
    if (callback) callback(false);
}

void Fakebook::Invite(const std::string&, const std::string&, DOnBool callback) {
    if (callback) callback(false);
}

std::optional<std::string> Fakebook::OverrideProfilePicUrl(const std::string& facebookId,
                                                           const std::string&, bool isRedirect) {
    // The warning does not change the answer, which is the same picture address either way.
    if (!isRedirect)
        platform::Debug::LogWarning(
            "Fake Facebook implementation does not support 'no profile picture redirect'!", this);
    auto user = FindUserById(facebookId);
    // An unknown id gives an empty text, not nullopt, so the result always holds a value.
    return user ? user->_picUrl : std::string();
}

std::shared_ptr<Fakebook::User> Fakebook::FindUserById(const std::string& id) const {
    // Ids must match exactly, case included; if two users share an id, the first one loaded is
    // found.
    for (const auto& user : _users)
        if (user->_id == id) return user;
    return nullptr;
}

std::vector<std::string> Fakebook::BuildFriendsList() const {
    std::vector<std::string> ids;
    if (!_currUser) return ids;
    for (const auto& friendship : _friendships) {
        // Compares pointers, which works because friendships and the current user share the
        // objects in _users. The user may stand on either side: for user 1, the pairs (1, 2) and
        // (3, 1) give "2" and "3". A pair listed twice gives its id twice.
        if (friendship._userA == _currUser)
            ids.push_back(friendship._userB->_id);
        else if (friendship._userB == _currUser)
            ids.push_back(friendship._userA->_id);
    }
    return ids;
}

VEMLAK_REGISTER_TYPE(Fakebook, "Fakebook", "Fakebook") {
    type.Base<platform::Behaviour>()
        .Field("_initDataSrc", &Fakebook::_initDataSrc)
        .Field("_username", &Fakebook::_username);
}
