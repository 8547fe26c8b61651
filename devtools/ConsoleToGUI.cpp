/*
 * Collects log messages into one string and draws it over the game. Log appends to myLog and trims
 * it to kChars while the component is enabled, and OnGUI shows the result while doShow is set.
 * Hiding the text does not stop the collecting, so messages logged meanwhile are there when it is
 * shown again.
 */
#include "devtools/ConsoleToGUI.h"

#include "platform/core/TypeRegistry.h"
#include "platform/gui/GUI.h"
#include "platform/input/Input.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Screen.h"

VEMLAK_REGISTER_TYPE(ConsoleToGUI, "ConsoleToGUI", "ConsoleToGUI") {
    type.Base<platform::Behaviour>()
        .Field("myLog", &ConsoleToGUI::myLog)
        .Field("filename", &ConsoleToGUI::filename)
        .Field("doShow", &ConsoleToGUI::doShow)
        .Field("kChars", &ConsoleToGUI::kChars);
}

namespace {

// The last `count` characters, counted in UTF-16 code units as the log's text is, cut on a
// character boundary.
std::string LastCharacters(const std::string& text, int count) {
    int units = 0;
    std::size_t i = text.size();
    while (i > 0) {
        // Steps back over UTF-8 continuation bytes to the first byte of the character.
        std::size_t start = i - 1;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        // A four-byte character is a surrogate pair in UTF-16 and costs 2. With "ab" and such a
        // character, a count of 3 keeps "b" and the character, and a count of 1 keeps nothing.
        const int width = (static_cast<unsigned char>(text[start]) & 0xF8) == 0xF0 ? 2 : 1;
        if (units + width > count) break;
        units += width;
        i = start;
    }
    return text.substr(i);
}

int Utf16Length(const std::string& text) {
    int units = 0;
    for (unsigned char c : text) {
        // Continuation bytes add nothing; a four-byte lead adds a second unit below.
        if ((c & 0xC0) != 0x80) ++units;
        if ((c & 0xF8) == 0xF0) ++units;
    }
    return units;
}

using LogHandler =
    platform::Delegate<void(const std::string&, const std::string&, platform::LogType)>;

}  // namespace

void ConsoleToGUI::OnEnable() {
    platform::Debug::logMessageReceived().Add(LogHandler(this, &ConsoleToGUI::Log));
}

void ConsoleToGUI::OnDisable() {
    // Built from the same object and method as in OnEnable, so that it names the same handler.
    platform::Debug::logMessageReceived().Remove(LogHandler(this, &ConsoleToGUI::Log));
}

void ConsoleToGUI::Log(const std::string& message, const std::string& /*stackTrace*/,
                       platform::LogType type) {
    if (type == platform::LogType::Warning) return;
    myLog += "\n";
    myLog += message;
    // With 695 units held, a newline and 10 more make 706, and the oldest 6 are dropped.
    if (Utf16Length(myLog) > kChars) myLog = LastCharacters(myLog, kChars);
}

void ConsoleToGUI::Update() {
    if (platform::Input::GetKeyDown(platform::KeyCode::Space)) doShow = !doShow;
}

void ConsoleToGUI::OnGUI() {
    if (!doShow) return;
    const platform::Matrix4x4 previous = platform::GUI::matrix();
    // On a 1200 x 1600 screen both factors are 2, and the area covers 1200 x 740 pixels.
    platform::GUI::matrix(platform::Matrix4x4::Scale(
        platform::Vector3(static_cast<float>(platform::Screen::width()) / 600.0f,
                          static_cast<float>(platform::Screen::height()) / 800.0f, 1.0f)));
    // Edits are not taken back.
    platform::GUI::TextArea(platform::Rect(0.0f, 0.0f, 600.0f, 370.0f), myLog);
    // The matrix is shared GUI state; without this, whatever is drawn next would be scaled too.
    platform::GUI::matrix(previous);
}
