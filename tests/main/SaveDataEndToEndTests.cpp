// Save data across processes: values written in one run are read in the next, the app's
// open/close bookkeeping lands in the store file, and a run killed mid-stream loses only
// what it had not saved yet.
//
// No shipped component writes save values yet, so the writing and reading runs are this
// test executable started again with VEMLAK_E2E_MODE set: DISABLED_SaveDataChild.Run then
// brings up a real engine on the folder in VEMLAK_E2E_DIR, does its part, reports on
// standard output ("E2E name=value" lines) and quits through the engine's normal path.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/AppOpenCloseEvents.h"
#include "persistence/LocalStoreUtils.h"
#include "persistence/SaveDataFacade.h"
#include "persistence/SaveDataValue.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/io/KeyValueStore.h"
#include "platform/text/DateTime.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::DateTime;
using ZarvikEngine::DOnLoadSaveResult;
using ZarvikEngine::LocalStoreUtils;
using ZarvikEngine::SaveData::SaveDataFacade;
using ZarvikEngine::SaveData::SaveDataValue;
using Text = std::optional<std::string>;
using Clock = std::chrono::steady_clock;

constexpr const char* kModeSetting = "VEMLAK_E2E_MODE";
constexpr const char* kDirSetting = "VEMLAK_E2E_DIR";
constexpr const char* kGroupID = "E2EGROUP";
// A child run takes well under a second; this only stops a hung one.
constexpr auto kChildDeadline = std::chrono::seconds(20);

// ---------------------------------------------------------------- shared by both sides

std::string NumberText(double value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;
    return std::string(buffer, end);
}

// Line breaks kept on one report line.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\\')
            out += "\\\\";
        else
            out.push_back(c);
    }
    return out;
}

// Large enough that a flush takes a moment, so kills land inside some of them; each
// generation's text differs throughout.
std::string PayloadFor(std::int64_t generation) {
    std::string out;
    const std::string piece = "g" + std::to_string(generation) + "|";
    while (out.size() < 8192) out += piece;
    return out;
}

struct StoredEntry {
    int kind = -1;  // 0 int, 1 float, 2 string
    std::string text;
    double number = 0;
};

// Every row of a store file, read with a connection of its own.
std::map<std::string, StoredEntry> ReadStoreFile(const fs::path& file, std::string& error) {
    std::map<std::string, StoredEntry> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &query, nullptr) !=
        SQLITE_OK) {
        error = sqlite3_errmsg(db);
        sqlite3_close(db);
        return rows;
    }
    while (sqlite3_step(query) == SQLITE_ROW) {
        StoredEntry entry;
        entry.kind = sqlite3_column_int(query, 1);
        const unsigned char* text = sqlite3_column_text(query, 2);
        entry.text = text ? reinterpret_cast<const char*>(text) : "";
        entry.number = sqlite3_column_double(query, 2);
        rows[reinterpret_cast<const char*>(sqlite3_column_text(query, 0))] = entry;
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return rows;
}

// ---------------------------------------------------------------- the child side

void Report(const std::string& name, const std::string& value) {
    // One write per line: the parent may kill this process at any moment.
    const std::string line = "E2E " + name + "=" + Escape(value) + "\n";
    [[maybe_unused]] ssize_t written = ::write(STDOUT_FILENO, line.data(), line.size());
}

platform::EngineOptions ChildEngineOptions(const fs::path& dataDir) {
    platform::EngineOptions options;
    options.dataDir = dataDir;
    options.cacheDir = dataDir.parent_path() / "cache";
    options.openStore = true;
    options.loadFirstScene = false;
    return options;
}

// The engine's own quit: pause (app-close, whose save flushes every group), quit hooks,
// every object destroyed, a last flush.
int QuitNormally(platform::Engine& engine) {
    platform::Application::Quit();
    return engine.Run(100);
}

SaveDataValue<float> GlobalFloatValue() {
    return SaveDataValue<float>("E2E_VALUE", &SaveDataFacade::GetFloat, &SaveDataFacade::SetFloat,
                                0.0f);
}

SaveDataValue<Text> GroupTextValue(const char* key) {
    return SaveDataValue<Text>(key, &SaveDataFacade::GetString, &SaveDataFacade::SetString,
                               Text(std::nullopt), std::string(kGroupID));
}

int ChildWrite(const fs::path& dataDir) {
    platform::Engine engine(ChildEngineOptions(dataDir));
    engine.Start();
    engine.Frame();  // the first app-open loads every group

    SaveDataFacade::SetInt("E2E_INT", 42);
    SaveDataFacade::SetBool("E2E_BOOL", true);
    SaveDataFacade::SetLong("E2E_LONG", -9'000'000'000);
    SaveDataFacade::SetULong("E2E_ULONG", std::numeric_limits<std::uint64_t>::max());
    SaveDataFacade::SetFloat("E2E_FLOAT", 0.375f);
    SaveDataFacade::SetDouble("E2E_DOUBLE", 0.1 + 0.2);
    SaveDataFacade::SetString("E2E_TEXT", Text("two lines\nwith ; and : and ="));
    SaveDataFacade::SetDateTime("E2E_WHEN", DateTime(2024, 3, 5, 14, 7, 9));
    auto group = SaveDataFacade::FindOrCreateSaveDataGroup(kGroupID);
    SaveDataFacade::SetInt("COUNT", 7, group.get());
    SaveDataFacade::SetString("NAME", Text("group text"), group.get());
    SaveDataValue<float> globalValue = GlobalFloatValue();
    globalValue._pValue(2.5f);
    SaveDataValue<Text> groupValue = GroupTextValue("LABEL");
    groupValue._pValue(Text("from a value"));
    engine.Frame();

    // Nothing has been saved yet: the values reach the file through the quit.
    std::string error;
    auto before = ReadStoreFile(dataDir / "prefs.sqlite3", error);
    Report("on_disk_before_quit",
           std::to_string(before.count("E2E_INT") + before.count("E2E_VALUE") +
                          before.count("E2EGROUP_COUNT")));
    const int code = QuitNormally(engine);
    Report("exit", std::to_string(code));
    return code;
}

int ChildRead(const fs::path& dataDir) {
    platform::Engine engine(ChildEngineOptions(dataDir));
    engine.Start();
    const auto& store = platform::KeyValueStore::Device();
    Report("store_open", store.IsOpen() ? "1" : "0");
    engine.Frame();
    Report("loaded", SaveDataFacade::_pHasLoaded() ? "1" : "0");

    Report("int", std::to_string(SaveDataFacade::GetInt("E2E_INT", -1)));
    Report("bool", SaveDataFacade::GetBool("E2E_BOOL", false) ? "1" : "0");
    Report("long", std::to_string(SaveDataFacade::GetLong("E2E_LONG", 0)));
    Report("ulong", std::to_string(SaveDataFacade::GetULong("E2E_ULONG", 0)));
    Report("float", NumberText(SaveDataFacade::GetFloat("E2E_FLOAT", -1)));
    Report("double", NumberText(SaveDataFacade::GetDouble("E2E_DOUBLE", -1)));
    Report("text", SaveDataFacade::GetString("E2E_TEXT", Text("(none)")).value_or("(null)"));
    Report("when", LocalStoreUtils::DateTimeToString(
                       SaveDataFacade::GetDateTime("E2E_WHEN", DateTime::MinValue)));
    Report("value", NumberText(GlobalFloatValue()._pValue()));
    auto group = SaveDataFacade::FindOrCreateSaveDataGroup(kGroupID);
    Report("group_count", std::to_string(SaveDataFacade::GetInt("COUNT", -1, group.get())));
    Report("group_name",
           SaveDataFacade::GetString("NAME", Text("(none)"), group.get()).value_or("(null)"));
    Report("group_value", GroupTextValue("LABEL")._pValue().value_or("(none)"));
    Report("group_key_list", store.GetString(std::string(kGroupID) + "_SDGKLK", "(none)"));

    const std::int64_t generation = SaveDataFacade::GetLong("E2E_GEN", -1);
    Report("gen", std::to_string(generation));
    Report("group_gen", std::to_string(SaveDataFacade::GetLong("GEN", -1, group.get())));
    const Text payload = GroupTextValue("PAYLOAD")._pValue();
    Report("payload_matches", payload && *payload == PayloadFor(generation) ? "1" : "0");

    Report("has_close_time", AppOpenCloseEvents::_pHasAppClosedTime() ? "1" : "0");
    const int code = QuitNormally(engine);
    Report("exit", std::to_string(code));
    return code;
}

// Saves a new generation every few frames until killed; each generation is reported only
// once its save has answered.
int ChildWriteForever(const fs::path& dataDir) {
    platform::Engine engine(ChildEngineOptions(dataDir));
    engine.Start();
    engine.Frame();
    auto group = SaveDataFacade::FindOrCreateSaveDataGroup(kGroupID);
    std::int64_t generation = SaveDataFacade::GetLong("E2E_GEN", 0);
    Report("start_gen", std::to_string(generation));
    SaveDataValue<Text> payload = GroupTextValue("PAYLOAD");
    const auto until = Clock::now() + kChildDeadline;
    for (int frame = 1; Clock::now() < until; ++frame) {
        engine.Frame();
        if (frame % 3 != 0) continue;
        ++generation;
        SaveDataFacade::SetLong("E2E_GEN", generation);
        SaveDataFacade::SetLong("GEN", generation, group.get());
        payload._pValue(PayloadFor(generation));
        SaveDataFacade::Save(DOnLoadSaveResult(
            [generation](bool ok) { Report(ok ? "ack" : "failed", std::to_string(generation)); }));
    }
    Report("not_killed", "1");
    QuitNormally(engine);
    return 1;
}

TEST(DISABLED_SaveDataChild, Run) {
    const char* mode = std::getenv(kModeSetting);
    const char* dir = std::getenv(kDirSetting);
    if (!mode || !dir) GTEST_SKIP() << "runs only as a child of SaveDataEndToEnd";
    const std::string m = mode;
    int code = 2;
    if (m == "write")
        code = ChildWrite(dir);
    else if (m == "read")
        code = ChildRead(dir);
    else if (m == "write-forever")
        code = ChildWriteForever(dir);
    else
        ADD_FAILURE() << "unknown mode " << m;
    EXPECT_EQ(code, 0);
}

// ---------------------------------------------------------------- the parent side

fs::path TestBinary() {
    return fs::read_symlink("/proc/self/exe");
}

std::map<std::string, std::string> Reports(const std::string& output) {
    std::map<std::string, std::string> out;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("E2E ", 0) != 0) continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        out[line.substr(4, eq - 4)] = line.substr(eq + 1);
    }
    return out;
}

std::vector<std::int64_t> Acks(const std::string& output) {
    std::vector<std::int64_t> out;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("E2E ack=", 0) == 0) out.push_back(std::stoll(line.substr(8)));
    return out;
}

// Error lines of the engine log and sanitizer reports. The internet clock warns about its
// time source, a closed local port here; any other warning is a fault too.
std::vector<std::string> LogFaults(const std::string& output) {
    std::vector<std::string> out;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const bool fault =
            line.rfind("[E] ", 0) == 0 || line.rfind("[A] ", 0) == 0 ||
            line.rfind("[X] ", 0) == 0 ||
            (line.rfind("[W] ", 0) == 0 && line.rfind("[W] [InternetTime]", 0) != 0) ||
            line.find("Sanitizer") != std::string::npos ||
            line.find("runtime error") != std::string::npos;
        if (fault) out.push_back(line);
    }
    return out;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

std::vector<std::string> UnreadableFiles(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find("unreadable") != std::string::npos)
            out.push_back(entry.path().filename().string());
    return out;
}

std::unique_ptr<ChildProcess> StartChild(const std::string& mode, const fs::path& dataDir) {
    return std::make_unique<ChildProcess>(
        TestBinary().string(),
        std::vector<std::string>{"--gtest_also_run_disabled_tests",
                                 "--gtest_filter=DISABLED_SaveDataChild.Run"},
        std::map<std::string, std::string>{{kModeSetting, mode}, {kDirSetting, dataDir.string()}});
}

struct Finished {
    ChildProcess::Exit exit;
    std::string output;
};

Finished RunToEnd(ChildProcess& child) {
    Finished f;
    f.exit = child.Finish(Clock::now() + kChildDeadline);
    f.output = child.output();
    return f;
}

Finished RunChild(const std::string& mode, const fs::path& dataDir) {
    auto child = StartChild(mode, dataDir);
    EXPECT_TRUE(child->started()) << mode;
    return RunToEnd(*child);
}

// A clean run: exit code 0 and no error lines.
void ExpectClean(const Finished& run, const std::string& what) {
    EXPECT_TRUE(run.exit.exited && run.exit.code == 0)
        << what << " ended with code " << run.exit.code << ", signal " << run.exit.signal << "\n"
        << run.output;
    EXPECT_EQ(Joined(LogFaults(run.output)), "") << what;
}

TEST(SaveDataEndToEnd, ValuesWrittenInOneRunAreReadInTheNext) {
    TempDir dir("e2e");
    const fs::path data = dir / "data";

    Finished write = RunChild("write", data);
    ExpectClean(write, "writer");
    EXPECT_EQ(Reports(write.output)["on_disk_before_quit"], "0") << write.output;

    Finished read = RunChild("read", data);
    ExpectClean(read, "reader");
    auto got = Reports(read.output);
    const std::pair<const char*, const char*> expected[] = {
        {"store_open", "1"},
        {"loaded", "1"},
        {"int", "42"},
        {"bool", "1"},
        {"long", "-9000000000"},
        {"ulong", "18446744073709551615"},
        {"float", "0.375"},
        {"double", "0.30000000000000004"},
        {"text", "two lines\\nwith ; and : and ="},
        {"when", "03/05/2024 14:07:09"},
        {"value", "2.5"},
        {"group_count", "7"},
        {"group_name", "group text"},
        {"group_value", "from a value"},
        {"group_key_list", "COUNT:INT;SDGKLK:STRING;NAME:STRING;LABEL:STRING"},
        {"has_close_time", "1"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(got[name], value) << name;

    // The file itself: global keys as they are, a named group's under its id, the value
    // types in the store's own kinds.
    std::string error;
    auto rows = ReadStoreFile(data / "prefs.sqlite3", error);
    ASSERT_EQ(error, "");
    struct Row {
        const char* key;
        int kind;
        const char* text;
    };
    const Row stored[] = {
        {"E2E_INT", 0, "42"},
        {"E2E_BOOL", 0, "1"},
        {"E2E_LONG", 2, "-9000000000"},
        {"E2E_ULONG", 2, "18446744073709551615"},
        {"E2E_FLOAT", 1, "0.375"},
        {"E2E_DOUBLE", 2, "0.30000000000000004"},
        {"E2E_WHEN", 2, "03/05/2024 14:07:09"},
        {"E2E_VALUE", 1, "2.5"},
        {"E2EGROUP_COUNT", 0, "7"},
        {"E2EGROUP_NAME", 2, "group text"},
        {"E2EGROUP_LABEL", 2, "from a value"},
        {"E2EGROUP_SDGKLK", 2, "COUNT:INT;SDGKLK:STRING;NAME:STRING;LABEL:STRING"},
    };
    for (const Row& row : stored) {
        ASSERT_EQ(rows.count(row.key), 1u) << row.key;
        EXPECT_EQ(rows[row.key].kind, row.kind) << row.key;
        EXPECT_EQ(rows[row.key].text, row.text) << row.key;
    }
    // The global key list names every global key with its type.
    const std::string globalList = rows["SDGKLK"].text;
    for (const char* entry : {"E2E_INT:INT", "E2E_BOOL:BOOL", "E2E_LONG:LONG", "E2E_ULONG:ULONG",
                              "E2E_FLOAT:FLOAT", "E2E_DOUBLE:DOUBLE", "E2E_TEXT:STRING",
                              "E2E_WHEN:DATE_TIME", "E2E_VALUE:FLOAT", "SDGKLK:STRING"})
        EXPECT_NE((";" + globalList + ";").find(std::string(";") + entry + ";"), std::string::npos)
            << entry << " in " << globalList;
}

// The close time and the lifetime open seconds, as two runs of the app leave them.
TEST(SaveDataEndToEnd, AppRunsRecordTheCloseTimeAndTheOpenLength) {
    TempDir dir("e2e");
    const fs::path data = dir / "data";
    const double frame = 1.0 / 60.0;

    struct Sample {
        DateTime before, after, closed;
        double openLength = 0;
    };
    auto runApp = [&](int frames) {
        Sample s;
        s.before = DateTime::Now();
        ChildProcess app(
            VEMLAK_BINARY,
            {"--headless", "--frames", std::to_string(frames), "--data-dir", data.string()}, {});
        Finished run = RunToEnd(app);
        s.after = DateTime::Now();
        ExpectClean(run, "vemlak --frames " + std::to_string(frames));

        std::string error;
        auto rows = ReadStoreFile(data / "prefs.sqlite3", error);
        EXPECT_EQ(error, "");
        EXPECT_EQ(rows["AOCE_ACT"].kind, 2);
        EXPECT_TRUE(DateTime::TryParseExact(rows["AOCE_ACT"].text, "MM/dd/yyyy HH:mm:ss", s.closed))
            << "'" << rows["AOCE_ACT"].text << "'";
        EXPECT_EQ(rows["AOCE_SAOL"].kind, 1);
        s.openLength = rows["AOCE_SAOL"].number;
        // The text keeps whole seconds only.
        EXPECT_GE((s.closed - s.before).TotalSeconds(), -1.0) << rows["AOCE_ACT"].text;
        EXPECT_LE((s.closed - s.after).TotalSeconds(), 0.0) << rows["AOCE_ACT"].text;
        return s;
    };

    // The frame after an open counts nothing, so a run adds one frame less than it ran.
    Sample first = runApp(120);
    EXPECT_NEAR(first.openLength, 119 * frame, 0.5 * frame);
    Sample second = runApp(60);
    EXPECT_NEAR(second.openLength - first.openLength, 59 * frame, 0.5 * frame);
    EXPECT_GE(second.closed.Ticks(), first.closed.Ticks());
}

// A run killed at some point while it keeps saving: the next run finds the last save it
// answered (or the one it was finishing), the same generation in both groups, and a store
// that opened normally; then it carries on from there.
TEST(SaveDataEndToEnd, AKilledRunLosesOnlyWhatItHadNotSaved) {
    TempDir dir("e2e");
    const fs::path data = dir / "data";
    std::int64_t stored = 0;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        auto writer = StartChild("write-forever", data);
        ASSERT_TRUE(writer->started());
        const std::size_t wanted = 5 + 3 * static_cast<std::size_t>(round);
        const bool acked =
            writer->ReadUntil([&](const std::string& out) { return Acks(out).size() >= wanted; },
                              Clock::now() + kChildDeadline);
        ASSERT_TRUE(acked) << writer->output();
        // Land the kill at a different point of the save cycle each round.
        std::this_thread::sleep_for(std::chrono::milliseconds(2 * round));
        writer->Kill(SIGKILL);
        Finished killed = RunToEnd(*writer);
        EXPECT_EQ(killed.exit.signal, SIGKILL) << killed.output;
        EXPECT_EQ(Reports(killed.output)["start_gen"], std::to_string(stored)) << killed.output;
        EXPECT_EQ(Joined(LogFaults(killed.output)), "");
        const std::vector<std::int64_t> acks = Acks(killed.output);
        ASSERT_FALSE(acks.empty());
        const std::int64_t lastAck = acks.back();

        Finished read = RunChild("read", data);
        ExpectClean(read, "reader");
        auto got = Reports(read.output);
        EXPECT_EQ(got["store_open"], "1");
        const std::int64_t generation = std::stoll(got["gen"]);
        EXPECT_GE(generation, lastAck) << "a save that had answered was lost";
        EXPECT_LE(generation, lastAck + 1) << "a generation that was never written";
        EXPECT_EQ(got["group_gen"], got["gen"]) << "the groups hold different saves";
        EXPECT_EQ(got["payload_matches"], "1");
        EXPECT_EQ(Joined(UnreadableFiles(data)), "");
        stored = generation;
    }
}

}  // namespace
