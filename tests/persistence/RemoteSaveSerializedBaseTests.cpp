/*
 * Tests the shared base of remote back-ends through the fakes: how overlapping loads and saves are
 * merged, when the device cache stands in for a failed remote, and what a change of user clears.
 * Most tests start from Ready(), because a save before any load is refused, then answer requests
 * by hand or turn on `answerAtOnce`. Results collect in vectors, so their size shows which callers
 * have been answered and their values show how.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "RemoteSaveFakes.h"
#include "platform/io/KeyValueStore.h"
#include "support/EngineFixture.h"

namespace {

using platform::KeyValueStore;
using Backend = ZarvikEngine::SaveData::SaveDataBackend_RemoteSaveSerializedBase;
using Result = Backend::ELoadSaveResult;
using Op = Backend::ELoadSaveOp;

// Both spaces and the '#' become '_' in the keys below, so " #1" turns into "__1". The keys are
// spelled out rather than computed, so a change in how they are derived shows up as a failure.
constexpr const char* kId = "cloud save #1";
constexpr const char* kCacheKey = "SDBRSSLC_cloud_save__1";
// Holds the id of the user the cached text belongs to.
constexpr const char* kOwnerKey = "SDBRSSLC_cloud_save__1_U";

class RemoteSaveTest : public EngineTest {
protected:
    // The back-end gets a plain pointer to the fixture's sign-in fake. Each call makes a separate
    // back-end and remote store, but with the same id, so they share the cache keys.
    std::unique_ptr<FakeRemoteBackend> Make(bool caching = true) {
        return std::make_unique<FakeRemoteBackend>(kId, &signIn_, caching);
    }

    // A callback that records its results in `into`.
    static Backend::DOnResult Into(std::vector<Result>& into) {
        // Keeps a reference to `into`, so the vector must live until the request is answered.
        return Backend::DOnResult([&into](Result r) { into.push_back(r); });
    }

    // Signed in and loaded once from an empty remote, as a back-end is before any save.
    std::unique_ptr<FakeRemoteBackend> Ready(bool caching = true) {
        signIn_.SignIn("alice");
        auto backend = Make(caching);
        std::vector<Result> results;
        backend->Load(Into(results));
        backend->AnswerLoad();
        // A remote with no text still counts as a remote success, and that is enough to allow
        // saves afterwards.
        EXPECT_EQ(results, std::vector<Result>{Result::SUCCESS_REMOTE});
        return backend;
    }

    FakeSignIn signIn_;
};

TEST_F(RemoteSaveTest, TheCacheKeyIsTheSafeIdAndAccessibilityFollowsTheService) {
    auto backend = Make();
    EXPECT_EQ(backend->_pSaveDataBackendId(), kId);
    EXPECT_FALSE(backend->_pIsAccessible());
    signIn_.SignIn("alice");
    EXPECT_TRUE(backend->_pIsAccessible());
    int raised = 0;
    const ZarvikEngine::ISaveDataBackend::DOnAccessibleStateChanged count([&] { ++raised; });
    backend->Add_pOnAccessibleStateChanged(count);
    signIn_.SignOut();
    // Removed between the two sign-in changes, so a count of 1 shows both that the sign-out was
    // passed on and that the later sign-in was not.
    backend->Remove_pOnAccessibleStateChanged(count);
    signIn_.SignIn("alice");
    EXPECT_EQ(raised, 1);

    backend->SetInt("a", 1);
    std::vector<Result> results;
    backend->Load(Into(results));
    backend->AnswerLoad();
    backend->Save(Into(results));
    // The remote save is still unanswered here: the text and its owner are expected in the cache
    // as soon as the save is asked for.
    EXPECT_TRUE(KeyValueStore::Device().HasKey(kCacheKey));
    EXPECT_EQ(KeyValueStore::Device().GetString(kOwnerKey), "alice");
}

TEST_F(RemoteSaveTest, WithoutAServiceTheBackEndIsAlwaysAccessible) {
    FakeRemoteBackend backend("plain", nullptr, false);
    EXPECT_TRUE(backend._pIsAccessible());
    // Caught by hand because the message, which starts with the back-end's id, is checked as well
    // as the type.
    try {
        backend.Add_pOnAccessibleStateChanged([] {});
        FAIL() << "no failure";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "plain is always accessible");
    }
    EXPECT_THROW(backend.Remove_pOnAccessibleStateChanged([] {}), std::logic_error);
}

TEST_F(RemoteSaveTest, LoadsAskedForDuringALoadShareIt) {
    auto backend = Ready();
    std::vector<Result> results;
    backend->Load(Into(results));
    backend->Load(Into(results));
    EXPECT_EQ(backend->remoteLoads, 2);  // the first load of Ready and this one
    EXPECT_EQ(backend->_pCurrentOp(), Op::LOAD);
    backend->AnswerLoad();
    EXPECT_EQ(results, (std::vector<Result>{Result::SUCCESS_REMOTE, Result::SUCCESS_REMOTE}));
    EXPECT_EQ(backend->_pCurrentOp(), Op::NONE);
}

TEST_F(RemoteSaveTest, SavesDuringALoadBecomeOneSaveOfTheNewestText) {
    auto backend = Ready();
    std::vector<Result> results;
    backend->Load(Into(results));
    for (int i = 1; i <= 3; ++i) {
        backend->SetInt("n", i);
        backend->Save(Into(results));
    }
    // Nothing may be sent while the load is in flight. Its answer then releases a single save,
    // with n=3 and not the texts for 1 and 2.
    EXPECT_TRUE(backend->sentTexts.empty());
    backend->AnswerLoad();
    ASSERT_EQ(backend->sentTexts.size(), 1u);
    EXPECT_EQ(backend->sentTexts[0], "SaveDataBuffer:SIMPLE:n=INT~3");
    backend->AnswerSave();
    // One result for the load and three for the saves, although only one text was sent.
    EXPECT_EQ(results, (std::vector<Result>{Result::SUCCESS_REMOTE, Result::SUCCESS_REMOTE,
                                            Result::SUCCESS_REMOTE, Result::SUCCESS_REMOTE}));
}

TEST_F(RemoteSaveTest, ASaveDuringASaveMakesBothCallersWaitForTheSecond) {
    auto backend = Ready();
    std::vector<Result> first, second;
    backend->SetInt("n", 1);
    backend->Save(Into(first));
    backend->SetInt("n", 2);
    backend->Save(Into(second));
    // The fake reads this flag when it answers, not when the save is sent, so it still applies to
    // the save of n=1 already in flight.
    backend->failSaves = true;
    backend->AnswerSave();  // the first save fails, but its caller waits for the second
    EXPECT_TRUE(first.empty());
    ASSERT_EQ(backend->sentTexts.size(), 2u);
    EXPECT_EQ(backend->sentTexts[1], "SaveDataBuffer:SIMPLE:n=INT~2");
    backend->failSaves = false;
    backend->AnswerSave();
    // The first caller gets the outcome of the second save, not its own failure, because the newer
    // text replaces the one that failed.
    EXPECT_EQ(first, std::vector<Result>{Result::SUCCESS_REMOTE});
    EXPECT_EQ(second, std::vector<Result>{Result::SUCCESS_REMOTE});
}

TEST_F(RemoteSaveTest, SavesWhileSignedOutWaitAndTheNextSaveSendsOnlyTheNewestText) {
    auto backend = Ready();
    backend->SetInt("n", 1);
    signIn_.SignOut();
    std::vector<Result> results;
    backend->Save(Into(results));
    backend->SetInt("n", 2);
    backend->Save(Into(results));
    EXPECT_EQ(backend->GetInt("n", -1), 2);  // signing out keeps the user's data
    signIn_.SignIn("alice");
    EXPECT_TRUE(backend->sentTexts.empty());  // signing in starts nothing by itself
    backend->SetInt("n", 3);
    backend->Save(Into(results));
    ASSERT_EQ(backend->sentTexts.size(), 1u);
    EXPECT_EQ(backend->sentTexts[0], "SaveDataBuffer:SIMPLE:n=INT~3");
    backend->AnswerSave();
    // Three results for one sent text: the two saves made while signed out were held, and the save
    // of n=3 answers them too.
    EXPECT_EQ(results, std::vector<Result>(3, Result::SUCCESS_REMOTE));
    EXPECT_FALSE(backend->HasPendingSave());
}

TEST_F(RemoteSaveTest, WithCachingARemoteFailureFallsBackToTheCache) {
    auto backend = Ready();
    // From here requests are answered inside Save and Load, so results can be checked on the next
    // line.
    backend->answerAtOnce = true;
    backend->failSaves = true;
    backend->failLoads = true;
    bool saved = false;
    backend->SetInt("coins", 7);
    backend->Save(ZarvikEngine::DOnLoadSaveResult([&](bool ok) { saved = ok; }));
    EXPECT_TRUE(saved);  // SUCCESS_LOCAL: the text is in the cache

    // Changed but not saved, so reading 7 after the load proves that the value came from the cache
    // and not from the buffer.
    backend->SetInt("coins", 1);
    std::vector<Result> results;
    backend->Load(Into(results));
    EXPECT_EQ(results, std::vector<Result>{Result::SUCCESS_LOCAL});
    EXPECT_EQ(backend->GetInt("coins", -1), 7);
}

TEST_F(RemoteSaveTest, ARemoteFailureWithNoReadableCacheIsAFailureAndKeepsTheBuffer) {
    auto backend = Ready();
    backend->answerAtOnce = true;
    backend->failLoads = true;
    backend->SetInt("coins", 3);
    std::vector<Result> results;
    // Two routes to the same failure: first there is no cached text, then there is one that cannot
    // be read. Neither may touch the unsaved 3 in the buffer.
    backend->Load(Into(results));  // nothing cached yet
    KeyValueStore::Device().SetString(kCacheKey, "not a buffer text");
    backend->Load(Into(results));
    EXPECT_EQ(results, (std::vector<Result>{Result::FAIL, Result::FAIL}));
    EXPECT_EQ(backend->GetInt("coins", -1), 3);

    // Without caching there is nothing to fall back on, so a failed remote save is FAIL where a
    // caching back-end reports SUCCESS_LOCAL.
    auto uncached = Ready(false);
    uncached->answerAtOnce = true;
    uncached->failSaves = true;
    uncached->Save(Into(results));
    EXPECT_EQ(results.back(), Result::FAIL);
}

TEST_F(RemoteSaveTest, ASaveBeforeAnyLoadIsRefusedSoAnEmptyBufferNeverReplacesRemoteData) {
    signIn_.SignIn("alice");
    auto backend = Make();
    // The remote holds 500 while the buffer holds an unloaded 0. Were the save let through, the 0
    // would replace the 500.
    backend->stored = "SaveDataBuffer:SIMPLE:coins=INT~500";
    backend->answerAtOnce = true;
    backend->SetInt("coins", 0);
    std::vector<Result> results;
    backend->Save(Into(results));
    EXPECT_EQ(results, std::vector<Result>{Result::FAIL});
    EXPECT_TRUE(backend->sentTexts.empty());
    // The refusal covers the cache too, or a later failed load could bring the 0 back from there.
    EXPECT_FALSE(KeyValueStore::Device().HasKey(kCacheKey));
    EXPECT_TRUE(log_.Contains(
        "[SaveDataBackend_RemoteSaveSerializedBase] Save: Nothing loaded since the start"));

    backend->Load(Into(results));
    EXPECT_EQ(backend->GetInt("coins", -1), 500);
    // Allowed now that a load has replaced the 0 in the buffer with 500.
    backend->Save(Into(results));
    EXPECT_EQ(results.back(), Result::SUCCESS_REMOTE);
}

TEST_F(RemoteSaveTest, AnotherUserEmptiesTheBufferTheCacheAndAWaitingSave) {
    auto backend = Ready();
    backend->answerAtOnce = true;
    backend->SetInt("coins", 9);
    std::vector<Result> results;
    backend->Save(Into(results));
    ASSERT_TRUE(KeyValueStore::Device().HasKey(kCacheKey));

    // Back to answering by hand, so that bob's load stays pending until the test answers it.
    backend->answerAtOnce = false;
    signIn_.SignOut();
    backend->SetInt("coins", 10);
    backend->Save(Into(results));  // waits, with alice's text
    signIn_.SignIn("bob");
    // Reads the default right after the sign-in, before any load: alice's 10 is already gone.
    EXPECT_EQ(backend->GetInt("coins", -1), -1);
    EXPECT_FALSE(KeyValueStore::Device().HasKey(kCacheKey));
    EXPECT_FALSE(KeyValueStore::Device().HasKey(kOwnerKey));
    // The waiting save was dropped: its text is neither sent nor cached.
    EXPECT_EQ(results, (std::vector<Result>{Result::SUCCESS_REMOTE, Result::FAIL}));
    EXPECT_EQ(backend->_pCurrentUserId(), "bob");

    // The fake keeps one text whoever is signed in, so bob's load returns the 9 from the save that
    // was answered. A 10 would mean that the dropped save had got through.
    backend->Load(Into(results));
    backend->AnswerLoad();
    EXPECT_EQ(backend->sentTexts.size(), 1u);    // alice's waiting text never reached bob's store
    EXPECT_EQ(backend->GetInt("coins", -1), 9);  // bob's remote holds what alice saved there
}

TEST_F(RemoteSaveTest, ClearCacheDeletesTheCacheKey) {
    auto backend = Ready();
    backend->answerAtOnce = true;
    std::vector<Result> results;
    backend->SetInt("x", 1);
    backend->Save(Into(results));
    ASSERT_TRUE(KeyValueStore::Device().HasKey(kCacheKey));
    backend->ClearCache();
    EXPECT_FALSE(KeyValueStore::Device().HasKey(kCacheKey));
    EXPECT_FALSE(KeyValueStore::Device().HasKey(kOwnerKey));
    EXPECT_FALSE(backend->HasKey("x"));
    // Clearing also empties the buffer, so a save is refused again until the next load; otherwise
    // it would send an empty text over the remote data.
    backend->Save(Into(results));  // nothing loaded since the clear
    EXPECT_EQ(results.back(), Result::FAIL);
}

TEST_F(RemoteSaveTest, ANewInstanceForTheSameUserKeepsTheCache) {
    {
        auto backend = Ready();
        backend->answerAtOnce = true;
        // The remote never stores the 42, so the device cache is the only place the next instance
        // can find it.
        backend->failSaves = true;
        backend->SetInt("coins", 42);
        std::vector<Result> results;
        backend->Save(Into(results));
        EXPECT_EQ(results, std::vector<Result>{Result::SUCCESS_LOCAL});
    }
    // Made with Make() and not Ready(), because the very first load of the new instance has to be
    // the one that fails.
    auto again = Make();
    again->answerAtOnce = true;
    again->failLoads = true;
    std::vector<Result> results;
    again->Load(Into(results));
    EXPECT_EQ(results, std::vector<Result>{Result::SUCCESS_LOCAL});
    EXPECT_EQ(again->GetInt("coins", -1), 42);

    // Another user's first load does not see it.
    again.reset();
    signIn_.SignIn("bob");
    auto other = Make();
    other->answerAtOnce = true;
    other->failLoads = true;
    other->Load(Into(results));
    EXPECT_EQ(results.back(), Result::FAIL);
    // The cache is deleted, not just passed over, once a different user loads.
    EXPECT_FALSE(KeyValueStore::Device().HasKey(kCacheKey));
}

TEST_F(RemoteSaveTest, WithoutAServiceTheTrackingUserIdIsTheUser) {
    // Declared before the back-end and so destroyed after it, which keeps the tracking id
    // available for the back-end's whole life.
    TrackingUserStandIn tracking("device-1");
    FakeRemoteBackend backend(kId, nullptr, true);
    backend.answerAtOnce = true;
    std::vector<Result> results;
    backend.Load(Into(results));
    backend.SetInt("x", 1);
    backend.Save(Into(results));
    EXPECT_EQ(KeyValueStore::Device().GetString(kOwnerKey), "device-1");
    // Set only changes the value and raises no event, so the HasKey call below has to notice the
    // new id by itself and drop the old user's data.
    tracking.Set("device-2");
    EXPECT_FALSE(backend.HasKey("x"));
    EXPECT_EQ(backend._pCurrentUserId(), "device-2");
}

}  // namespace
