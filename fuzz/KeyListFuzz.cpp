// The save group's key-list text ("key:TYPE;key:TYPE"), read as a list and as the list a
// group finds in its store entry when it loads. A list read and written again must read
// back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "persistence/SaveDataFacade.h"
#include "persistence/SaveDataGroup.h"
#include "persistence/SaveDataGroupKeyList.h"
#include "platform/io/KeyValueStore.h"

using ZarvikEngine::SaveData::SaveDataFacade;
using ZarvikEngine::SaveData::SaveDataGroup;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    static fuzz::ScratchFolder folder("key-list");
    const std::string text(fuzz::Text(data, size));
    fuzz::FreshEngine fresh(folder.path(), true);
    SaveDataGroup& group = SaveDataFacade::_pGlobalData();

    SaveDataGroup::KeyList list(&group, nullptr);
    list.Deserialize(text, group._pBackendParams());
    const std::string once = list.Serialize();
    SaveDataGroup::KeyList again(&group, nullptr);
    again.Deserialize(once, group._pBackendParams());
    if (again.Serialize() != once) std::abort();

    platform::KeyValueStore::Device().SetString(SaveDataGroup::KEY_LIST_KEY, text);
    group.Load();
    int count = 0;
    group.CountKeys(count);
    return 0;
}
