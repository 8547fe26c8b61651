/*
 * Maps a requested font name to one of the two extra faces in the GUI atlas. Font folders are
 * searched for a file whose squeezed name matches, and that file only decides between monospaced
 * and sans; it is not loaded here. The atlas pointer is looked up on each imFont call, since the
 * faces may join the atlas after the GUIFont was made.
 */
#include "platform/gui/GUIFont.h"

#include <imgui.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include "platform/gui/ImmediateGui.h"

namespace platform {
namespace {

// Lower case without blanks, dashes or underscores: "Droid Sans Mono" and "DroidSansMono"
// are the same name.
std::string Squeeze(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '-' && c != '_')
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// System folders come before those under HOME, so a system-wide copy wins when a font is installed
// in both.
std::vector<std::filesystem::path> FontFolders() {
    std::vector<std::filesystem::path> folders{"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME"); home && *home) {
        folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
        folders.emplace_back(std::filesystem::path(home) / ".fonts");
    }
    return folders;
}

bool Contains(std::string_view text, std::string_view part) {
    return Squeeze(text).find(Squeeze(part)) != std::string::npos;
}

}  // namespace

// Results are cached by squeezed name for the life of the process, misses included as an empty
// string, so the folder walk runs once per name. Errors go to `ec` instead of throwing, and one
// during the walk ends that folder's search.
std::string GUIFont::FindOSFontFile(std::string_view fontName) {
    static std::map<std::string, std::string> found;
    std::string key = Squeeze(fontName);
    if (auto it = found.find(key); it != found.end()) return it->second;
    std::string file;
    for (const auto& folder : FontFolders()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) continue;
        for (auto it = std::filesystem::recursive_directory_iterator(
                 folder, std::filesystem::directory_options::skip_permission_denied, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            const auto& path = it->path();
            std::string ext = Squeeze(path.extension().string());
            if ((ext == ".ttf" || ext == ".otf") && Squeeze(path.stem().string()) == key) {
                file = path.string();
                break;
            }
        }
        if (!file.empty()) break;
    }
    found[key] = file;
    return file;
}

// A file match decides first, then the name: "Liberation Mono" contains "mono" and becomes
// Monospace, while an unmatched "Arial" becomes Sans.
std::shared_ptr<GUIFont> GUIFont::CreateDynamicFontFromOSFont(std::string_view fontName, int size) {
    ImmediateGui::EnsureExtraFonts();
    std::string file = FindOSFontFile(fontName);
    Face face;
    if (!file.empty() && file == ImmediateGui::monospaceFontFile())
        face = Face::Monospace;
    else if (!file.empty() && Squeeze(std::filesystem::path(file).stem().string()) == "dejavusans")
        face = Face::Sans;
    else
        face = Contains(fontName, "mono") ? Face::Monospace : Face::Sans;
    std::string name = face == Face::Monospace ? ImmediateGui::monospaceFontName() : "DejaVu Sans";
    return std::make_shared<GUIFont>(face, std::move(name), size);
}

// Sans and mono stay null until the extra fonts load, so the atlas's first font stands in. Without
// a context or fonts the result is null.
ImFont* GUIFont::imFont() const {
    ImFont* font = nullptr;
    if (face_ == Face::Sans) font = ImmediateGui::sansFont();
    if (face_ == Face::Monospace) font = ImmediateGui::monospaceFont();
    if (!font && ImGui::GetCurrentContext() && !ImGui::GetIO().Fonts->Fonts.empty())
        font = ImGui::GetIO().Fonts->Fonts[0];
    return font;
}

}  // namespace platform
