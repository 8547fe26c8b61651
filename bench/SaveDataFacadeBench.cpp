#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/StaticResets.h"
#include "persistence/SaveDataFacade.h"
#include "persistence/SaveDataGroup.h"
#include "platform/io/KeyValueStore.h"

// One whole facade save, as at every app-close: the save event, in which the holders write
// every value anew, then each group's save, which flushes the SQLite store once per group.
// Three named groups of 200 keys each (int, float and string in turn); every value changes
// every round, so the first flush writes all 600 rows.

namespace {

namespace fs = std::filesystem;
using ZarvikEngine::SaveData::SaveDataFacade;
using ZarvikEngine::SaveData::SaveDataGroup;

constexpr int kGroups = 3;
constexpr int kKeysPerGroup = 200;

class BenchFolder {
public:
    BenchFolder()
        : path_(fs::temp_directory_path() /
                ("vemlak-savedata-bench-" + std::to_string(::getpid()))) {
        std::error_code ec;
        fs::remove_all(path_, ec);
        fs::create_directories(path_, ec);
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path File() const { return path_ / "prefs.sqlite3"; }

private:
    fs::path path_;
};

std::string Numbered(const char* prefix, int n) {
    return fmt::format("{}{}", prefix, n);
}

struct Holder {
    std::vector<std::shared_ptr<SaveDataGroup>> groups;
    std::vector<std::string> keys;
    int round = 0;

    // What every holder of game state does in the save event.
    void WriteAll() {
        for (const auto& group : groups) {
            for (int i = 0; i < kKeysPerGroup; ++i) {
                const std::string& key = keys[static_cast<std::size_t>(i)];
                switch (i % 3) {
                    case 0:
                        group->SetInt(key, i * 31 + round);
                        break;
                    case 1:
                        group->SetFloat(key, static_cast<float>(i) * 0.25f + round);
                        break;
                    default:
                        group->SetString(key, fmt::format("entry {} round {}", i, round));
                        break;
                }
            }
        }
    }
};

void BM_SaveDataFacadeSave3x200(benchmark::State& state) {
    BenchFolder folder;
    platform::KeyValueStore& store = platform::KeyValueStore::Device();
    if (!store.Open(folder.File())) {
        state.SkipWithError("could not open the store");
        return;
    }
    StaticResets::ResetAll();
    SaveDataFacade::InitOnLoad();

    Holder holder;
    for (int i = 0; i < kKeysPerGroup; ++i) holder.keys.push_back(Numbered("key", i));
    for (int g = 0; g < kGroups; ++g)
        holder.groups.push_back(SaveDataFacade::CreateSaveDataGroup(Numbered("G", g)));
    holder.WriteAll();  // the key lists are in place before timing starts
    SaveDataFacade::_pOnSave().Add([&holder] { holder.WriteAll(); });
    SaveDataFacade::Save();

    bool failed = false;
    for (auto _ : state) {
        ++holder.round;
        SaveDataFacade::Save([&failed](bool ok) { failed = failed || !ok; });
    }
    if (failed) state.SkipWithError("a save reported false");
    if (store.PendingChanges() != 0) state.SkipWithError("changes left unflushed");
    state.counters["keys"] = kGroups * kKeysPerGroup;

    holder.groups.clear();
    StaticResets::ResetAll();
    store.Close();
    store.DeleteAll();
    store.Flush();
}

BENCHMARK(BM_SaveDataFacadeSave3x200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
