#pragma once

#include <optional>
#include <string>
#include <vector>

#include "persistence/IReadOnlySignInService.h"
#include "persistence/SaveDataBackend_RemoteSaveSerializedBase.h"
#include "persistence/TrackingUserId.h"
#include "platform/core/Event.h"

// A sign-in service a test switches by hand.
class FakeSignIn : public ZarvikEngine::IReadOnlySignInService {
public:
    std::string _pServiceName() const override { return "Fake"; }
    bool _pIsSignedIn() const override { return signedIn_; }
    std::optional<std::string> _pUserId() const override { return user_; }
    void Add_pOnSignInStateChanged(const DOnSignInStateChanged& handler) override {
        changed_.Add(handler);
    }
    void Remove_pOnSignInStateChanged(const DOnSignInStateChanged& handler) override {
        changed_.Remove(handler);
    }

    void SignIn(std::string user) {
        signedIn_ = true;
        // The state is complete before the event is raised, so a handler that asks the service
        // sees the new user.
        user_ = std::move(user);
        changed_.Invoke();
    }
    void SignOut() {
        signedIn_ = false;
        user_.reset();
        changed_.Invoke();
    }
    std::size_t Subscribers() const { return changed_.Count(); }

private:
    bool signedIn_ = false;
    std::optional<std::string> user_;
    platform::Event<> changed_;
};

// A remote store held in memory: it answers when the test says so (or at once), and can fail.
class FakeRemoteBackend : public ZarvikEngine::SaveData::SaveDataBackend_RemoteSaveSerializedBase {
public:
    using Base = ZarvikEngine::SaveData::SaveDataBackend_RemoteSaveSerializedBase;

    FakeRemoteBackend(std::string id, ZarvikEngine::IReadOnlySignInService* service, bool caching)
        : Base(std::move(id), service, caching) {}

    std::optional<std::string> stored;  // the remote text
    bool failLoads = false;
    bool failSaves = false;
    bool answerAtOnce = false;
    std::vector<std::string> sentTexts;  // every text a remote save was asked to store
    int remoteLoads = 0;

    bool HasPendingSave() const { return static_cast<bool>(pendingSave_); }
    bool HasPendingLoad() const { return static_cast<bool>(pendingLoad_); }
    // Needs a save that was sent and not yet answered. The callback is moved out and the slot
    // cleared before the call, because the answer can start the next save, which parks its own
    // callback in the same slot.
    void AnswerSave() {
        auto answer = std::move(pendingSave_);
        pendingSave_ = {};
        if (!failSaves) stored = sentTexts.back();
        answer(!failSaves);
    }
    void AnswerLoad() {
        auto answer = std::move(pendingLoad_);
        pendingLoad_ = {};
        // An empty remote is a successful load with no text; only `failLoads` makes it a failure.
        if (failLoads)
            answer(false, std::nullopt);
        else
            answer(true, stored);
    }

protected:
    void RemoteSaveImpl(const std::string& serializedData,
                        const DOnRemoteSaveImplResult& onResult) override {
        sentTexts.push_back(serializedData);
        // Parked first, since AnswerSave takes the callback from this slot.
        pendingSave_ = onResult;
        if (answerAtOnce) AnswerSave();
    }
    void RemoteLoadImpl(const DOnRemoteLoadImplResult& onResult) override {
        ++remoteLoads;
        pendingLoad_ = onResult;
        if (answerAtOnce) AnswerLoad();
    }

private:
    DOnRemoteSaveImplResult pendingSave_;
    DOnRemoteLoadImplResult pendingLoad_;
};

// Stands in for the online layer's user-tracking facade while it lives.
class TrackingUserStandIn {
public:
    explicit TrackingUserStandIn(std::optional<std::string> user) : user_(std::move(user)) {
        // The provider reads `user_` through `this` at each call, so Set takes effect without
        // registering again, and the destructor must unregister before `user_` is gone.
        ZarvikEngine::SaveData::TrackingUserId::SetProvider(
            ZarvikEngine::SaveData::TrackingUserId::DProvider([this] { return user_; }));
    }
    ~TrackingUserStandIn() { ZarvikEngine::SaveData::TrackingUserId::SetProvider({}); }
    void Set(std::optional<std::string> user) { user_ = std::move(user); }

private:
    std::optional<std::string> user_;
};
