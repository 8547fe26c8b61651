/*
 * Checks how the analytics shells answer, both when called directly and when a facade sends them
 * events. One helper puts every shell through the same interface calls; the later tests take up
 * single instances, event names, loss counts, custom handlers, value formatting and start-up
 * waits. Handlers, global data and instances are static state, so the order of statements within a
 * test is part of what it checks. Some results are read back from the device's KeyValueStore, to
 * show that they were written there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/AnalyticsFacade.h"
#include "online/AnalyticsFakes.h"
#include "online/AnalyticsSystem_Adjust.h"
#include "online/AnalyticsSystem_Amplitude.h"
#include "online/AnalyticsSystem_AppsFlyer.h"
#include "online/AnalyticsSystem_ByteBrew.h"
#include "online/AnalyticsSystem_DeltaDNA.h"
#include "online/AnalyticsSystem_EngineAnalytics.h"
#include "online/AnalyticsSystem_Firebase.h"
#include "online/AnalyticsSystem_Flurry.h"
#include "online/AnalyticsSystem_GameAnalytics.h"
#include "online/AnalyticsSystem_PemberKit.h"
#include "online/AnalyticsSystem_PemberSuite.h"
#include "online/AnalyticsSystem_Singular.h"
#include "persistence/SaveDataFacade.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/io/EngineAnalyticsService.h"
#include "platform/io/KeyValueStore.h"
#include "support/EngineFixture.h"

namespace {

using namespace ZarvikEngine::Analytics;
using platform::GameObject;
using platform::LogType;
using Segment = AnalyticsSystem_GameAnalytics::Segment;

class AnalyticsShellsTest : public EngineTest {
protected:
    template <typename T>
    T* Make() {
        // Every call makes a new object, so two calls with one type put two components of it on
        // separate objects.
        return GameObject::Create("Shell")->AddComponent<T>();
    }
};

// What one shell should answer. The result of Initialise and the completion are separate, since a
// shell could give either without the other.
struct Answers {
    const char* id;
    EGlobalDataHandling handling;
    bool initialiseAnswer;
    bool completesAtOnce;
    bool consentThrows;
};

template <typename T>
void ExpectAnswers(T* shell, const Answers& expected) {
    // Adds the shell's id to each failure message; the line numbers are the same for every shell.
    SCOPED_TRACE(expected.id);
    EXPECT_EQ(shell->_pSystemID(), expected.id);
    EXPECT_FALSE(shell->_pWantActive());
    EXPECT_EQ(shell->_pGlobalDataHandling(), expected.handling);
    bool completed = false;
    // The flag is read right after this call, so only a completion made inside Initialise counts.
    EXPECT_EQ(shell->Initialise(true, [&completed] { completed = true; }),
              expected.initialiseAnswer);
    EXPECT_EQ(completed, expected.completesAtOnce);
    if (expected.consentThrows)
        EXPECT_THROW(shell->SetUserConsent(false), std::logic_error);
    else
        EXPECT_NO_THROW(shell->SetUserConsent(false));
    // No handler has been set here, so every shell must report the event as not processed.
    EXPECT_FALSE(shell->CustomEvent("e", EventData{}));
}

TEST_F(AnalyticsShellsTest, EachShellAnswersTheInterfaceAsItsServiceDoes) {
    using H = EGlobalDataHandling;
    // The three flags are, in order, the answer of Initialise, completion within the call, and
    // whether SetUserConsent throws. A row with false, false ends its initialisation by the false
    // answer alone.
    ExpectAnswers(Make<AnalyticsSystem_Adjust>(), {"Adjust", H::SET_ONE, false, false, false});
    ExpectAnswers(Make<AnalyticsSystem_Amplitude>(), {"Amplitude", H::SET_ALL, false, false, true});
    ExpectAnswers(Make<AnalyticsSystem_AppsFlyer>(), {"AppsFlyer", H::NONE, false, false, false});
    ExpectAnswers(Make<AnalyticsSystem_ByteBrew>(), {"ByteBrew", H::SET_ONE, false, false, false});
    ExpectAnswers(Make<AnalyticsSystem_DeltaDNA>(), {"DeltaDNA", H::NONE, false, false, false});
    ExpectAnswers(Make<AnalyticsSystem_Firebase>(), {"Firebase", H::SET_ONE, false, false, false});
    ExpectAnswers(Make<AnalyticsSystem_Flurry>(), {"Flurry", H::SET_ONE, false, false, true});
    ExpectAnswers(Make<AnalyticsSystem_GameAnalytics>(),
                  {"GameAnalytics", H::NONE, false, false, false});
    ExpectAnswers(Make<AnalyticsSystem_PemberKit>(), {"PemberKit", H::REQUEST, false, false, true});
    ExpectAnswers(Make<AnalyticsSystem_PemberSuite>(),
                  {"PemberSuite", H::SET_ONE, true, true, false});
    ExpectAnswers(Make<AnalyticsSystem_Singular>(), {"Singular", H::NONE, false, false, false});
    ExpectAnswers(Make<AnalyticsSystem_EngineAnalytics>(), {"Engine", H::NONE, true, true, true});
    EXPECT_TRUE(platform::EngineAnalyticsService::enabled());
    EXPECT_GE(platform::EngineAnalyticsService::resumeCount(), 1);
    // Built without a game object, which is enough to read the default value of a field.
    EXPECT_EQ(AnalyticsSystem_Adjust()._envSubmission,
              AnalyticsSystem_Adjust::EAdjustEnvironment::PRODUCTION);
}

TEST_F(AnalyticsShellsTest, FourShellsKeepOneInstanceEach) {
    auto* first = Make<AnalyticsSystem_PemberSuite>();
    // The duplicate goes on the same object as the first, so only the component may be removed;
    // destroying the whole object, as the facade does for its own duplicates, would take the first
    // with it.
    first->gameObject()->AddComponent<AnalyticsSystem_PemberSuite>();
    Make<AnalyticsSystem_Firebase>();
    Make<AnalyticsSystem_Firebase>();
    Make<AnalyticsSystem_AppsFlyer>();
    Make<AnalyticsSystem_AppsFlyer>();
    Make<AnalyticsSystem_PemberKit>();
    Make<AnalyticsSystem_PemberKit>();
    // Lets the removal of the duplicates take effect before the components are counted.
    Frames(1);
    EXPECT_EQ(AnalyticsSystem_PemberSuite::_pInstance(), first);
    EXPECT_EQ(first->gameObject()->componentCount(), 2u);  // its transform and itself
    for (const char* tag : {"[AnalyticsSystem_PemberSuite] ", "[AnalyticsSystem_Firebase] ",
                            "[AnalyticsSystem_AppsFlyer] ", "[AnalyticsSystem_PemberKit] "})
        EXPECT_EQ(log_.Count(std::string(tag) + "Instance already exists"), 1u) << tag;
    // The duplicate message is a plain log entry, neither a warning nor an error.
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
}

// One row of the name table. The name also becomes part of the test's name, segments must hold
// exactly five entries because the test indexes 0 to 4, and an empty expected means that no name
// can be built.
struct DesignNameCase {
    const char* name;
    std::vector<Segment> segments;
    std::optional<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const DesignNameCase& c, std::ostream* os) {
    *os << c.name;
}

class DesignEventNameTest : public ::testing::TestWithParam<DesignNameCase> {};

TEST_P(DesignEventNameTest, SkipsEmptySegmentsAndCutsLongOnes) {
    const auto& s = GetParam().segments;
    EXPECT_EQ(AnalyticsSystem_GameAnalytics::GetDesignEventName(s[0], s[1], s[2], s[3], s[4]),
              GetParam().expected);
}

// In the first row, none and the empty text are left out together with their colon and the 26
// letters are cut to 16, giving three parts. With no usable segment the result is an empty
// optional, not an empty string. In the last row nine characters count 18 units, so eight remain;
// counting bytes would have kept fewer, and counting characters would have kept all nine.
INSTANTIATE_TEST_SUITE_P(
    GameAnalytics, DesignEventNameTest,
    ::testing::Values(
        DesignNameCase{"NoneAndEmptySkippedLongCut",
                       {"level", std::nullopt, "", "abcdefghijklmnopqrstuvwxyz", "x"},
                       "level:abcdefghijklmnop:x"},
        DesignNameCase{"FiveNones",
                       {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                       std::nullopt},
        DesignNameCase{"AllEmpty", {"", "", "", "", ""}, std::nullopt},
        DesignNameCase{"ExactlySixteen",
                       {"abcdefghijklmnop", std::nullopt, std::nullopt, std::nullopt, "b"},
                       "abcdefghijklmnop:b"},
        DesignNameCase{
            "Seventeen",
            {"abcdefghijklmnopq", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
            "abcdefghijklmnop"},
        // Sixteen UTF-16 units: a character outside the BMP counts two.
        DesignNameCase{"SurrogatePairsCountTwo",
                       {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
                        "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
                        "\xF0\x9F\x98\x80",
                        std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                       "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
                       "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"}),
    [](const ::testing::TestParamInfo<DesignNameCase>& info) {
        // GoogleTest needs these names to be unique and made of letters, digits and underscores.
        return std::string(info.param.name);
    });

TEST_F(AnalyticsShellsTest, PemberSuiteCountsLossesPerLevelInTheSaveData) {
    using Suite = AnalyticsSystem_PemberSuite;
    // The attempt number is the losses so far plus one: no losses give 1, and the two failures
    // below give 3.
    EXPECT_EQ(Suite::BeginLevelAttempt(3), 1);
    Suite::LevelFail(3);
    Suite::LevelFail(3, 120);
    EXPECT_EQ(Suite::BeginLevelAttempt(3), 3);
    EXPECT_EQ(Suite::EndLevelAttempt(3, true), 3);  // a win leaves the count
    Suite::LevelComplete(3);
    // The count stays at 2, so the next attempt is still 3 and not 4.
    Suite::LevelFail(3, 2, std::nullopt);  // an attempt given by the caller counts nothing
    EXPECT_EQ(Suite::BeginLevelAttempt(3), 3);
    // The text in the store is checked only after a save, since the counts are kept in the save
    // data. "3:2;" is level 3 with 2 losses.
    ZarvikEngine::SaveData::SaveDataFacade::Save();
    EXPECT_EQ(platform::KeyValueStore::Device().GetString("AnSyPeSu_LeLo"), "3:2;");
    // Counts are kept per level, so the losses of level 3 do not show in level 4.
    EXPECT_EQ(Suite::BeginLevelAttempt(4), 1);
}

TEST_F(AnalyticsShellsTest, HandlersAnswerForByteBrewAndPemberSuiteAndFailuresAreCounted) {
    GameObject* root = GameObject::Create("Analytics");
    // The facade has to stay inactive until its list, the back-ends and the proxy are in place.
    root->SetActive(false);
    auto* facade = root->AddComponent<AnalyticsFacade>();
    for (const char* name : {"ByteBrew", "PemberSuite", "GameAnalytics"}) {
        GameObject* child = GameObject::Create(name);
        child->transform()->SetParent(root->transform());
        // The entry names an object that has no back-end yet. That works because the facade looks
        // for the component when its job starts, after the lines below have added it.
        facade->_mainEventSystems.emplace_back(child);
    }
    // Children keep the order in which they were parented, so index 0 is ByteBrew, 1 PemberSuite
    // and 2 GameAnalytics.
    root->transform()->GetChild(0)->gameObject()->AddComponent<AnalyticsSystem_ByteBrew>();
    root->transform()->GetChild(1)->gameObject()->AddComponent<AnalyticsSystem_PemberSuite>();
    root->transform()->GetChild(2)->gameObject()->AddComponent<AnalyticsSystem_GameAnalytics>();
    root->AddComponent<InitialisationProxy>()->_targetScript = platform::Ref(facade);
    root->SetActive(true);
    Frames(1);
    ASSERT_TRUE(AnalyticsFacade::_pIsInitialized());

    // None of the shells wants to be active, but being named in the main list is enough to be sent
    // the event. With no handlers set, all three refuse it.
    AnalyticsFacade::CustomEvent("e1");
    EXPECT_TRUE(
        log_.Contains("[AnalyticsFacade] 3 analytics systems did not process the event: e1"));
    std::vector<std::string> handled;
    // Appends the id on each call, so the number of entries tells how many shells asked the
    // handler.
    DCustomEventHandler yes([&handled](const std::string& id, const EventData&) {
        handled.push_back(id);
        return true;
    });
    AnalyticsSystem_ByteBrew::SetCustomEventHandler(yes);
    AnalyticsSystem_PemberSuite::SetCustomEventHandler(yes);
    AnalyticsSystem_GameAnalytics::SetCustomEventHandler(yes);
    AnalyticsFacade::CustomEvent("e2");
    // GameAnalytics keeps a handler but its interface does not ask it.
    EXPECT_TRUE(
        log_.Contains("[AnalyticsFacade] 1 analytics systems did not process the event: e2"));
    // Two entries for one event, from ByteBrew and PemberSuite. This is checked before the direct
    // send below, which runs the same handler.
    EXPECT_EQ(handled, (std::vector<std::string>{"e2", "e2"}));
    // The handler kept by GameAnalytics is used on this static path only, and its answer is passed
    // back.
    EXPECT_TRUE(AnalyticsSystem_GameAnalytics::SendCustomEvent("direct", EventData{}));
    // Replaces the earlier handler of ByteBrew. Its refusal and that of GameAnalytics make two,
    // while PemberSuite still answers true.
    AnalyticsSystem_ByteBrew::SetCustomEventHandler(
        [](const std::string&, const EventData&) { return false; });
    AnalyticsFacade::CustomEvent("e3");
    EXPECT_TRUE(
        log_.Contains("[AnalyticsFacade] 2 analytics systems did not process the event: e3"));
}

TEST_F(AnalyticsShellsTest, ByteBrewChecksGlobalValuesAndWritesPairs) {
    auto* byteBrew = Make<AnalyticsSystem_ByteBrew>();
    // Text, numbers, a single character and a date are accepted without a message; none and a
    // list, further down, are each logged as an error.
    byteBrew->SetGlobalData("t", EventValue("x"));
    byteBrew->SetGlobalData("n", EventValue(2.5));
    byteBrew->SetGlobalData("c", EventValue(u'c'));
    byteBrew->SetGlobalData("d", EventValue(platform::DateTime(2024, 3, 5)));
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
    byteBrew->SetGlobalData("none", EventValue());
    byteBrew->SetGlobalData("list", EventValue(EventValue::List{1, "a"}));
    EXPECT_EQ(log_.Messages(LogType::Error),
              (std::vector<std::string>{
                  "[AnalyticsSystem_ByteBrew] SetGlobalData: Unexpected null value",
                  "[AnalyticsSystem_ByteBrew] SetGlobalData: Unexpected value: [1, a]"}));
    // Each pair ends with a semicolon, the last one too. A bool is written as True, and a none
    // value keeps its key with nothing after the equals sign.
    EXPECT_EQ(AnalyticsSystem_ByteBrew::ParseEventValues(
                  EventData{{"a", EventValue(1)}, {"b", EventValue(true)}, {"c", EventValue()}}),
              "a=1;b=True;c=;");
    const auto copy = AnalyticsSystem_Flurry::CopyEventDataFrom(
        EventData{{"n", EventValue(0.1f)}, {"none", EventValue()}});
    // The float is written in its short form, not as the longer digits it would show once widened
    // to double. A none value becomes an empty text instead of being left out.
    EXPECT_EQ(copy, (std::vector<std::pair<std::string, std::string>>{{"n", "0.1"}, {"none", ""}}));
}

TEST_F(AnalyticsShellsTest, PemberKitCopiesGlobalDataAndWarnsOncePerKeyItReplaces) {
    // No facade is needed here: the global data is static.
    AnalyticsFacade::SetGlobalData("b", EventValue("global"));
    AnalyticsFacade::SetGlobalData("c", EventValue(3));
    EventData dict{{"a", EventValue(1)}, {"b", EventValue("own")}};
    // Changes dict in place. Its own "a" stays, "b" takes the global value at its old position,
    // and "c" is added at the end; only "b" existed on both sides, so there is a single warning.
    AnalyticsSystem_PemberKit::AddGlobalDataToDict(dict);
    EXPECT_EQ(log_.Messages(LogType::Warning),
              std::vector<std::string>{
                  "[AnalyticsSystem_PemberKit] AddGlobalDataToDict: Dict already contains key: b"});
    EXPECT_EQ(dict,
              (EventData{{"a", EventValue(1)}, {"b", EventValue("global")}, {"c", EventValue(3)}}));
}

TEST_F(AnalyticsShellsTest, FirebaseAppsFlyerAndSingularStatics) {
    AnalyticsSystem_Firebase::SendAdImpression("p", "s", "u", "f", "EUR", 0.5);
    EXPECT_TRUE(log_.WarningsAndErrors().empty());  // no instance: nothing
    // With an instance present the same call gets further and logs that it could not send, where
    // before it returned silently.
    Make<AnalyticsSystem_Firebase>();
    AnalyticsSystem_Firebase::SendAdImpression("p", "s", "u", "f", "EUR", 0.5);
    EXPECT_TRUE(log_.Contains("[AnalyticsSystem_Firebase] SendAdImpression: Failed to send"));

    AnalyticsSystem_AppsFlyer::_pConversionData(std::string("ignored"));
    // The value set without an instance was discarded, so there is nothing to read back.
    EXPECT_EQ(AnalyticsSystem_AppsFlyer::_pConversionData(), std::nullopt);
    auto* appsFlyer = Make<AnalyticsSystem_AppsFlyer>();
    AnalyticsSystem_AppsFlyer::_pConversionData(std::string("campaign=7"));
    // Written to the store by the setter itself; no save is called in between.
    EXPECT_EQ(platform::KeyValueStore::Device().GetString("AnFcAF_CD"), "campaign=7");
    EXPECT_EQ(AnalyticsSystem_AppsFlyer::_pConversionData(),
              std::optional<std::string>("campaign=7"));

    // The start-up wait ends after its time, or at once when conversion data is known.
    appsFlyer->_initWaitForConversionDataSecs = 0.5f;
    int completions = 0;
    appsFlyer->WaitForConversionData([&completions] { ++completions; });
    // The wait of 0.5 s is 30 frames of 1/60 s. After 29 it must still be running, and the two
    // frames that follow allow one to spare.
    Frames(29);
    EXPECT_EQ(completions, 0);
    Frames(2);
    EXPECT_EQ(completions, 1);
    appsFlyer->WaitForConversionData([&completions] { ++completions; });
    // Set while the second wait is under way; one frame is then enough to end it.
    appsFlyer->_pHasConversionData(true);
    Frames(1);
    EXPECT_EQ(completions, 2);
    // Longer than the whole 30-frame wait, to show that a wait cut short does not complete again
    // when its time would have run out.
    Frames(40);
    EXPECT_EQ(completions, 2);

    AnalyticsSystem_Singular::SetGlobalProperty("k", "v");
    AnalyticsSystem_Singular::SetGlobalProperty("k", "v");
    // Before initialisation each call leaves its own handler on the event. The same pair set twice
    // is not merged, hence two.
    EXPECT_EQ(AnalyticsSystem_Singular::onInitialized().Count(), 2u);
}

}  // namespace
