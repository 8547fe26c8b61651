// The save group's copy and migration text: "key|TYPE|value" lines. The text is taken into
// a group and written out again; that text, taken into a fresh group, writes out the same,
// but for the line of the key list itself ("SDGKLK"), which the group rewrites as it goes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "persistence/SaveDataFacade.h"
#include "persistence/SaveDataGroup.h"

using ZarvikEngine::SaveData::SaveDataFacade;
using ZarvikEngine::SaveData::SaveDataGroup;

namespace {

std::string TakeInAndWriteOut(const fuzz::ScratchFolder& folder, const std::string& text) {
    fuzz::FreshEngine fresh(folder.path(), true);
    SaveDataGroup& group = SaveDataFacade::_pGlobalData();
    group.Deserialize(text);
    std::string out;
    const std::string written = group.Serialize();
    const std::string listLine = SaveDataGroup::KEY_LIST_KEY + "|";
    std::size_t start = 0;
    while (start < written.size()) {
        const std::size_t end = written.find('\n', start);
        const std::string line = written.substr(start, end - start);
        if (!line.starts_with(listLine)) out += line + "\n";
        start = end == std::string::npos ? written.size() : end + 1;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    static fuzz::ScratchFolder folder("copy-text");
    const std::string once = TakeInAndWriteOut(folder, std::string(fuzz::Text(data, size)));
    if (TakeInAndWriteOut(folder, once) != once) std::abort();

    std::optional<std::string> key;
    const SaveDataGroup::ValueTypeData* type = nullptr;
    std::optional<std::string> value;
    (void)SaveDataGroup::DeserializeEntry(std::string(fuzz::Text(data, size)), key, type, value);
    return 0;
}
