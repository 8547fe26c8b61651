#pragma once

#include <memory>
#include <string>
#include <string_view>

struct ImFont;

namespace platform {

// A font for immediate-GUI text: one of the faces the GUI keeps in its atlas, at a size.
// Operating-system fonts are looked up by name among the installed TrueType files
// ("Droid Sans Mono" is DroidSansMono.ttf); a font that is not installed falls back to
// Debian's DejaVu Sans Mono for a monospaced name, else DejaVu Sans.
class GUIFont {
public:
    enum class Face { Default, Sans, Monospace };

    GUIFont(Face face, std::string name, int size)
        : face_(face), name_(std::move(name)), size_(size) {}

    static std::shared_ptr<GUIFont> CreateDynamicFontFromOSFont(std::string_view fontName,
                                                                int size);
    // The installed TrueType file of that name, or empty.
    static std::string FindOSFontFile(std::string_view fontName);

    Face face() const { return face_; }
    // The name of the font actually used.
    const std::string& name() const { return name_; }
    int size() const { return size_; }
    // The face in the GUI's atlas; the default face until the extra faces are loaded.
    ImFont* imFont() const;

private:
    Face face_;
    std::string name_;
    int size_;
};

}  // namespace platform
