#include "app/TarrowBuildInfo.h"

#include "foundation/StaticResets.h"
#include "platform/core/Assets.h"
#include "platform/core/Resources.h"
#include "platform/text/InvariantText.h"

namespace {

struct BuildInfoState {
    // None until the first read; then one entry per line, the empty text included.
    std::optional<std::vector<std::string>> keys;
    std::vector<std::string> values;
    std::optional<std::string> data;
    int width = -1;
    int height = -1;
};

BuildInfoState& State() {
    static BuildInfoState state;
    static const bool registered = [] {
        StaticResets::Register([] { State() = BuildInfoState(); });
        return true;
    }();
    (void)registered;
    return state;
}

// The engine layer reports no screen yet, and the headless back-end has none.
int ScreenWidth() {
    return 0;
}
int ScreenHeight() {
    return 0;
}

std::vector<std::string> SplitAt(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) break;
        pieces.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

}  // namespace

void TarrowBuildInfo::Initialize() {
    if (State().keys) return;
    std::string text;
    if (auto asset = platform::Resources::Load<platform::TextAsset>("BuildInfo"))
        text = asset->text();
    Initialize(text);
}

void TarrowBuildInfo::Initialize(const std::string& data) {
    BuildInfoState& s = State();
    s.keys.emplace();
    s.values.clear();
    s.data = data;
    // Lines end at "\r\n" or "\n"; a lone "\r" is part of its line.
    std::string_view rest = data;
    for (;;) {
        std::size_t newline = rest.find('\n');
        std::string_view line = rest.substr(0, newline);
        if (newline != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Piece 0 is the key, piece 1 the value; text after a second "=" is dropped.
        std::vector<std::string> pieces = SplitAt(line, '=');
        s.keys->push_back(std::move(pieces[0]));
        s.values.push_back(pieces.size() > 1 ? std::move(pieces[1]) : std::string());
        if (newline == std::string_view::npos) break;
        rest.remove_prefix(newline + 1);
    }
}

std::string TarrowBuildInfo::GetVar(std::string_view key, std::string_view defaultValue) {
    Initialize();
    const BuildInfoState& s = State();
    for (std::size_t i = 0; i < s.keys->size(); ++i) {
        if ((*s.keys)[i] != key) continue;
        // The first line with the key decides, even when its value is empty.
        return s.values[i].empty() ? std::string(defaultValue) : s.values[i];
    }
    return std::string(defaultValue);
}

std::string TarrowBuildInfo::GetDefine(std::string_view partialKey, std::string_view defaultValue) {
    for (const std::string& piece : SplitAt(_pDefines(), ' ')) {
        if (piece.find(partialKey) == std::string::npos) continue;
        // For a piece that only contains the key further in, this is the tail from the key's
        // length on, not the text after the key; callers use prefixes.
        return piece.substr(partialKey.size());
    }
    return std::string(defaultValue);
}

std::optional<std::string> TarrowBuildInfo::GetData() {
    return State().data;
}

std::vector<std::string> TarrowBuildInfo::GetLanguages(const std::string& defaultLang) {
    std::vector<std::string> languages = _pLanguages();
    if (languages.empty()) languages.push_back(defaultLang);
    return languages;
}

bool TarrowBuildInfo::_pSplitApk() {
    bool value = false;
    platform::InvariantText::TryParseBool(GetVar("SPLIT_APK", "false"), value);
    return value;
}

int TarrowBuildInfo::ReadDimension(int& cache, std::string_view key, int screenSize) {
    if (cache != -1) return cache;
    int value = 0;
    if (!platform::InvariantText::TryParseInt(
            GetVar(key, platform::InvariantText::ToString(screenSize)), value))
        value = screenSize;
    cache = value;
    return cache;
}

int TarrowBuildInfo::_pWidth() {
    return ReadDimension(State().width, "WIDTH", ScreenWidth());
}

int TarrowBuildInfo::_pHeight() {
    return ReadDimension(State().height, "HEIGHT", ScreenHeight());
}

std::vector<std::string> TarrowBuildInfo::_pLanguages() {
    std::string langs = GetVar("LANGS", "");
    if (langs.empty()) return {};
    return SplitAt(langs, '|');
}

bool TarrowBuildInfo::_pWantAab() {
    return platform::InvariantText::ToLowerInvariant(_pExportFormat()) == "aab";
}

bool TarrowBuildInfo::_pWantBitcode() {
    return platform::InvariantText::ToLowerInvariant(_pExportFormat()) == "bitcode";
}
