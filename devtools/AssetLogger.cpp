/*
 * Builds, stores, compares and prints inventories of loaded assets. A snapshot lists the loaded
 * objects of each kind, folds alike ones into counted entries and sorts them by total size. A
 * second Snapshot constructor subtracts two inventories into the same structure with signed
 * counts, so one ToString prints both forms. Saved snapshots sit in a resettable static list whose
 * index is the slot number and whose unused slots are null. The number and padding helpers at the
 * end shape the report's columns.
 */
#include "devtools/AssetLogger.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "devtools/AssetLoggerAssetInfo.h"
#include "foundation/StaticResets.h"
#include "foundation/Utils.h"
#include "platform/core/Debug.h"
#include "platform/core/LoadedObjects.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

using platform::Object;

namespace {

struct LoggerStatics {
    std::vector<std::shared_ptr<AssetLogger::Snapshot>> savedSnapshots;
};

LoggerStatics& S() {
    return ResettableStatic<LoggerStatics>();
}

// "#RRGGBB", each channel times 255 truncated; alpha ignored.
std::string RGBHash(const platform::Color& c) {
    // A channel of 0.5 gives 127.5, cut to 127 and written 7F. Channels are expected between 0 and
    // 1; a larger one could produce more than two digits and break the colour code.
    auto channel = [](float v) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%02X", static_cast<int>(v * 255.0f));
        return std::string(buffer);
    };
    return fmt::format("#{}{}{}", channel(c.r), channel(c.g), channel(c.b));
}

// UTF-16 code units of a UTF-8 text: one per character, two beyond the basic plane.
int Utf16Length(const std::string& text) {
    int units = 0;
    for (unsigned char c : text) {
        // Continuation bytes have the form 10xxxxxx and are skipped, so each character counts once
        // at its lead byte. A lead byte of the form 11110xxx starts a four-byte character, which
        // takes a surrogate pair and so counts once more. The plus-minus sign is two bytes but one
        // unit.
        if ((c & 0xC0) != 0x80) ++units;
        if ((c & 0xF8) == 0xF0) ++units;
    }
    return units;
}

// Folds a list of assets into entries, each new asset joining the first entry that claims it. The
// first asset of a group initialises the entry, whose count already starts at 1, so only later
// ones increment it. Three alike textures thus give one entry with count 3 and the first one's
// size. Info must be the entry class for the kind of asset in the list.
template <typename Info>
AssetLogger::AssetInfos Collect(const std::vector<Object*>& assets) {
    AssetLogger::AssetInfos infos;
    for (const Object* asset : assets) {
        auto owner = std::find_if(infos.begin(), infos.end(),
                                  [&](const auto& info) { return info->DoesAssetBelong(asset); });
        if (owner != infos.end()) {
            ++(*owner)->_count;
            continue;
        }
        auto info = std::make_shared<Info>();
        info->Init(asset);
        infos.push_back(info);
    }
    return infos;
}

template <typename T>
std::vector<Object*> Loaded() {
    std::vector<Object*> out;
    for (T* t : platform::LoadedObjects::OfType<T>()) out.push_back(t);
    return out;
}

// Largest size x count first; shrunk entries of a difference have negative products and
// come last. Among equal products the order of listing stays.
void Sort(AssetLogger::AssetInfos& infos) {
    std::stable_sort(infos.begin(), infos.end(), [](const auto& a, const auto& b) {
        // SizeForComparison is virtual, so a kind of asset may rank by something other than its
        // memory size. With the default, three assets of 100 bytes come before one of 250.
        return a->SizeForComparison() * a->_count > b->SizeForComparison() * b->_count;
    });
}

// Compares entries of one kind in two passes: the first covers all saved entries, the second adds
// those that only the current list has. A count going from 5 to 3 gives -2, a vanished group of 5
// gives -5, and a new group of 4 keeps its 4. Equal counts are left out.
AssetLogger::AssetInfos Difference(const AssetLogger::AssetInfos& saved,
                                   const AssetLogger::AssetInfos& current) {
    AssetLogger::AssetInfos result;
    for (const auto& old : saved) {
        auto match = std::find_if(current.begin(), current.end(),
                                  [&](const auto& info) { return info->Matches(*old); });
        const int now = match != current.end() ? (*match)->_count : 0;
        if (now == old->_count) continue;
        // The entries are shared pointers owned by the snapshots, so the change in count is
        // written to a clone; writing to the entry itself would alter the saved snapshot. The
        // clone also keeps the saved entry's memory size, which the report multiplies by the
        // change.
        auto clone = old->GetClone();
        clone->_count = now - old->_count;
        result.push_back(clone);
    }
    for (const auto& info : current) {
        bool known = std::any_of(saved.begin(), saved.end(),
                                 [&](const auto& old) { return old->Matches(*info); });
        if (!known) result.push_back(info->GetClone());
    }
    Sort(result);
    return result;
}

}  // namespace

// ---------------------------------------------------------------- snapshots

AssetLogger::Snapshot::Snapshot() : _timeStamp_(platform::DateTime::Now()) {
    _textureInfos = Collect<AssetInfo_Texture>(Loaded<platform::Texture>());
    _shaderInfos = Collect<AssetInfo_Shader>(Loaded<platform::Shader>());
    _audioInfos = Collect<AssetInfo_AudioClip>(Loaded<platform::AudioClip>());
    _meshInfos = Collect<AssetInfo_Mesh>(Loaded<platform::Mesh>());
    _materialInfos = Collect<AssetInfo_Material>(Loaded<platform::Material>());
    // Sorting waits until collection is complete, because the order depends on the final counts.
    for (AssetInfos* infos :
         {&_textureInfos, &_shaderInfos, &_audioInfos, &_meshInfos, &_materialInfos})
        Sort(*infos);
    _totalSceneObjects = platform::LoadedObjects::CountSceneObjects();
    _totalAssets = platform::LoadedObjects::CountAll();
}

// Neither source is modified. The result carries the later snapshot's time, and its totals turn
// negative when objects have gone.
AssetLogger::Snapshot::Snapshot(const Snapshot& saved, const Snapshot& current)
    : _timeStamp_(current._timeStamp_) {
    _textureInfos = Difference(saved._textureInfos, current._textureInfos);
    _shaderInfos = Difference(saved._shaderInfos, current._shaderInfos);
    _audioInfos = Difference(saved._audioInfos, current._audioInfos);
    _meshInfos = Difference(saved._meshInfos, current._meshInfos);
    _materialInfos = Difference(saved._materialInfos, current._materialInfos);
    _totalSceneObjects = current._totalSceneObjects - saved._totalSceneObjects;
    _totalAssets = current._totalAssets - saved._totalAssets;
}

std::string AssetLogger::Snapshot::ToString(bool asDiff) const {
    // A difference gets one more column for the sign.
    const int countWidth = asDiff ? 6 : 5;
    auto padCount = [countWidth](const std::string& s) { return PadLeft(s, countWidth); };
    // Padding is passed in as a function so that, in a difference, it is applied inside the colour
    // tag. Padding the finished text would count the tag's characters and misalign the columns.
    auto summary = [&](const char* label, std::int64_t count) {
        return PadRight(std::string(label) + ":", 12) + " " +
               GetNumberString(count, DontFormatNumber, padCount, asDiff);
    };
    struct Kind {
        const char* label;
        const AssetInfos* infos;
    };
    const Kind kinds[] = {{"Texture", &_textureInfos},
                          {"Shader", &_shaderInfos},
                          {"AudioClip", &_audioInfos},
                          {"Mesh", &_meshInfos},
                          {"Material", &_materialInfos}};
    std::string text;
    for (const Kind& kind : kinds) {
        std::int64_t count = 0, memory = 0;
        for (const auto& info : *kind.infos) {
            count += info->_count;
            // The size is 64-bit, so the product is too. In a difference it is signed: two fewer
            // assets of 1000 bytes contribute -2000.
            memory += info->_memSize * info->_count;
        }
        text += summary(kind.label, count) + " (" +
                GetNumberString(
                    memory, [](std::int64_t n) { return Utils::MemSizeToString(n, "0.0", 2); },
                    [](const std::string& s) { return PadLeft(s, 9); }, asDiff) +
                ")\n";
    }
    text += summary("Object", _totalSceneObjects) + "\n";
    text += summary("All", _totalAssets) + "\n";
    text += "\n";
    for (const Kind& kind : kinds) {
        text += fmt::format("---------------------------- {} ----------------------------\n\n",
                            kind.label);
        for (const auto& info : *kind.infos) text += info->ToString(asDiff) + "\n";
        text += "\n\n";
    }
    return text;
}

std::shared_ptr<AssetLogger::Snapshot> AssetLogger::CreateSnapshot() {
    return std::make_shared<Snapshot>();
}

// Saving to an occupied slot replaces its snapshot, but callers that still hold the old one keep
// it alive through their shared pointer.
void AssetLogger::SaveSnapshot(int index) {
    if (index < 0) {
        platform::Debug::LogError(
            fmt::format("[AssetLogger] SaveSnapshot: Slot {} is not a slot number (0 or more); "
                        "nothing is saved",
                        index));
        return;
    }
    auto& saved = S().savedSnapshots;
    // Resizing fills new slots with null pointers. Saving to slot 3 of an empty list leaves slots
    // 0 to 2 null, which GetSavedSnapshot reports just like an index outside the list.
    if (static_cast<int>(saved.size()) <= index) saved.resize(static_cast<std::size_t>(index) + 1);
    saved[static_cast<std::size_t>(index)] = CreateSnapshot();
}

std::shared_ptr<AssetLogger::Snapshot> AssetLogger::GetSavedSnapshot(int index) {
    const auto& saved = S().savedSnapshots;
    if (index < 0 || index >= static_cast<int>(saved.size())) return nullptr;
    return saved[static_cast<std::size_t>(index)];
}

// The slot is checked first, since a new snapshot goes through the loaded assets of every kind.
// The new snapshot is not stored, so repeated calls measure against the same baseline.
std::shared_ptr<AssetLogger::Snapshot> AssetLogger::GetDiffWithSavedSnapshot(int index) {
    std::shared_ptr<Snapshot> saved = GetSavedSnapshot(index);
    if (!saved) return nullptr;
    std::shared_ptr<Snapshot> current = CreateSnapshot();
    return std::make_shared<Snapshot>(*saved, *current);
}

// Counts empty slots too, so it is the highest index ever saved plus one, not the number of
// snapshots held.
int AssetLogger::_pSavedSlotCount() {
    return static_cast<int>(S().savedSnapshots.size());
}

// ---------------------------------------------------------------- numbers and text

std::string AssetLogger::GetNumberString(std::int64_t number, const DFormatNumber& formatNumber,
                                         const DFormatString& formatString, bool asDiff) {
    if (asDiff) return FormatNumberAsDiff(number, formatNumber, formatString);
    return formatString(formatNumber(number));
}

// Order matters here: the number is formatted, the sign put in front, the result padded, and the
// colour tag wrapped round it last. With a width of 6, the number 5 becomes four spaces and +5
// inside the tag.
std::string AssetLogger::FormatNumberAsDiff(std::int64_t number, const DFormatNumber& formatNumber,
                                            const DFormatString& formatString) {
    // A negative number gets no sign here because formatNumber is relied on to write the minus
    // itself.
    const char* sign = number > 0 ? "+" : number == 0 ? "±" : "";
    const platform::Color colour = number > 0    ? platform::Color::red()
                                   : number == 0 ? platform::Color::grey()
                                                 : platform::Color::white();
    return fmt::format("<color={}>{}</color>", RGBHash(colour),
                       formatString(sign + formatNumber(number)));
}

// Passes the plain decimal through where GetNumberString requires a formatter, including the minus
// that FormatNumberAsDiff relies on.
std::string AssetLogger::DontFormatNumber(std::int64_t number) {
    return std::to_string(number);
}

std::string AssetLogger::DontFormatString(const std::string& text) {
    return text;
}

// The name is chosen by the texture's class alone. A null pointer fails both casts and, like other
// kinds of texture, gives an empty string.
std::string AssetLogger::GetTextureFormat(const platform::Texture* texture) {
    if (dynamic_cast<const platform::Texture2D*>(texture)) return "RGBA32";
    if (dynamic_cast<const platform::RenderTexture*>(texture)) return "ARGB32";
    return "";
}

// Text that already fills the width is returned whole, never cut, so a long number pushes its
// column out. The same test keeps the difference positive before it is cast to an unsigned size.
std::string AssetLogger::PadLeft(const std::string& text, int width) {
    const int length = Utf16Length(text);
    return length >= width ? text
                           : std::string(static_cast<std::size_t>(width - length), ' ') + text;
}

// The report pads its labels to 12 this way, so the eight characters of "Texture:" are followed by
// four spaces.
std::string AssetLogger::PadRight(const std::string& text, int width) {
    const int length = Utf16Length(text);
    return length >= width ? text
                           : text + std::string(static_cast<std::size_t>(width - length), ' ');
}
