/*
 * Reads a script text into steps that Input::Update can walk with a single forward cursor. Load
 * reads the file and hands it to Parse, which cuts it into lines, strips comments and has
 * ParseLine check the words and append one or more steps. The first bad line ends the work with a
 * message and no script; otherwise the steps are sorted by frame.
 */
#include "platform/input/InputScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

// Splits at spaces, tabs and carriage returns, so lines ending in CR LF work too. The words are
// views into the line and are valid only as long as its text.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The whole word must be a number: "12x" fails. from_chars accepts "nan" and "inf" for floating
// types, so they are refused here; a NaN would otherwise pass as a coordinate.
template <typename T>
bool Number(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if constexpr (std::is_floating_point_v<T>)
        if (ec == std::errc() && !std::isfinite(out)) return false;
    return ec == std::errc() && end == text.data() + text.size();
}

// Parses one line into steps; returns the problem, or empty when it is fine.
std::string ParseLine(const std::vector<std::string_view>& w, std::vector<InputScript::Step>& out) {
    InputScript::Step step;
    // Parse skips lines without words, so w[0] exists.
    if (!Number(w[0], step.frame) || step.frame < 1)
        return "a line starts with a frame number, 1 or more";
    if (w.size() < 2) return "a frame number needs a command";
    std::string_view what = w[1];
    std::string_view action = w.size() > 2 ? w[2] : std::string_view();
    auto point = [&](std::size_t at, Vector2& p) {
        return w.size() > at + 1 && Number(w[at], p.x) && Number(w[at + 1], p.y);
    };
    // e refers into step, and push_back copies, so a step can be pushed, changed and pushed again
    // for the release.
    InputEvent& e = step.event;
    if (what == "quit") {
        step.quit = true;
        if (w.size() > 2 && !Number(w[2], step.exitCode)) return "quit takes an exit code";
        if (w.size() > 3) return "too many words";
        out.push_back(step);
        return {};
    }
    if (what == "key") {
        if (w.size() != 4) return "key needs down|up|press and a key name";
        auto key = ParseKeyCode(w[3]);
        if (!key || *key == KeyCode::None) return fmt::format("unknown key '{}'", w[3]);
        e.key = *key;
        if (action == "down" || action == "press") {
            e.kind = InputEvent::Kind::KeyDown;
            out.push_back(step);
            if (action == "down") return {};
            // "10 key press A" gives KeyDown at frame 10 and KeyUp at 11, so polling in frame 10
            // finds the key held.
            step.frame += 1;
        } else if (action != "up") {
            return "key needs down, up or press";
        }
        e.kind = InputEvent::Kind::KeyUp;
        out.push_back(step);
        return {};
    }
    if (what == "mouse") {
        if (action == "move") {
            if (w.size() != 5 || !point(3, e.position)) return "mouse move needs x and y";
            e.kind = InputEvent::Kind::MouseMove;
            out.push_back(step);
            return {};
        }
        if (w.size() != 4 && w.size() != 6)
            return "mouse down|up|click needs a button and may take x and y";
        // The same range that Input applies, which would drop other buttons silently.
        if (!Number(w[3], e.button) || e.button < 0 || e.button > 6)
            return "a mouse button is 0 to 6";
        bool at = w.size() == 6;
        if (at && !point(4, e.position)) return "bad mouse position";
        // A position becomes a MouseMove of its own ahead of the button event: "12 mouse click 0
        // 100 200" gives a move and a MouseDown at 12 and a MouseUp at 13. The move must be copied
        // before e.position is overwritten below.
        if (at) {
            InputEvent move = e;
            move.kind = InputEvent::Kind::MouseMove;
            InputScript::Step moveStep = step;
            moveStep.event = move;
            out.push_back(moveStep);
        }
        // Without a position the press happens where the pointer is (NaN).
        e.position = Vector2(NAN, NAN);
        if (action == "down" || action == "click") {
            e.kind = InputEvent::Kind::MouseDown;
            out.push_back(step);
            if (action == "down") return {};
            step.frame += 1;
        } else if (action != "up") {
            return "mouse needs move, down, up or click";
        }
        e.kind = InputEvent::Kind::MouseUp;
        out.push_back(step);
        return {};
    }
    if (what == "scroll") {
        if (w.size() != 4 || !Number(w[2], e.scroll.x) || !Number(w[3], e.scroll.y))
            return "scroll needs dx and dy";
        e.kind = InputEvent::Kind::Scroll;
        out.push_back(step);
        return {};
    }
    if (what == "touch") {
        if (w.size() != 6) return "touch needs down|move|up, a finger, x and y";
        if (!Number(w[3], e.finger) || e.finger < 0) return "a finger is a number, 0 or more";
        if (!point(4, e.position)) return "bad touch position";
        if (action == "down")
            e.kind = InputEvent::Kind::TouchDown;
        else if (action == "move")
            e.kind = InputEvent::Kind::TouchMove;
        else if (action == "up")
            e.kind = InputEvent::Kind::TouchUp;
        else
            return "touch needs down, move or up";
        out.push_back(step);
        return {};
    }
    return fmt::format("unknown command '{}'", what);
}

}  // namespace

std::shared_ptr<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
    auto script = std::make_shared<InputScript>();
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the file.
        ++lineNumber;
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto words = Words(line);
        if (words.empty()) continue;
        std::string problem = ParseLine(words, script->steps_);
        if (!problem.empty()) {
            error = fmt::format("line {}: {}", lineNumber, problem);
            return nullptr;
        }
    }
    // Lines may come in any order and a press adds a step for the next frame, so the list can run
    // 5, 6, 5. Input::Update stops at the first later step and would delay those behind it. The
    // sort must be stable, or a move could fall behind its own MouseDown.
    std::stable_sort(script->steps_.begin(), script->steps_.end(),
                     [](const Step& a, const Step& b) { return a.frame < b.frame; });
    return script;
}

std::shared_ptr<InputScript> InputScript::Load(const std::filesystem::path& path,
                                               std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto script = Parse(text.str(), error);
    if (!script) error = path.string() + ": " + error;
    return script;
}

}  // namespace platform
