/*
 * Times nested sections as a tree: a begin goes down from the current section to a child, an end
 * climbs back to the parent, and the tree is written out as indented text. Beginning a label that
 * already exists under the current section reuses its node, so repeated runs add up until Reset.
 * Reset frees the nodes and opens the root under which later sections hang. Dump and the console
 * output of an end share one string buffer.
 */
#include "devtools/DebugProfiler.h"

#include <fmt/format.h>

#include "foundation/StaticResets.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/gui/GUI.h"
#include "platform/render/Screen.h"
#include "platform/text/InvariantText.h"

namespace {

struct ProfilerStatics {
    DebugProfiler::DTimeSource timeSource;
};

ProfilerStatics& S() {
    return ResettableStatic<ProfilerStatics>();
}

}  // namespace

// Pooled nodes come back with their old links and sums, so all are cleared here; a stale child
// pointer would graft the last frame's tree onto the new one.
void DebugProfiler::Section::Init(std::string label, bool isSplit, Section* parent) {
    _label = std::move(label);
    _isSplit = isSplit;
    _startTime = _duration = _durationAcc = 0.0f;
    _numIters = 0;
    _intData.clear();
    _floatData.clear();
    _parent = parent;
    _firstChild = _nextSibling = nullptr;
}

void DebugProfiler::Section::AddChild(Section* section) {
    if (!_firstChild) {
        _firstChild = section;
        return;
    }
    Section* last = _firstChild;
    while (last->_nextSibling) last = last->_nextSibling;
    last->_nextSibling = section;
}

std::string DebugProfiler::Section::_fullLabel() const {
    return _parent ? _parent->_fullLabel() + "/" + _label : _label;
}

// The sum and the run count survive a new begin, unlike the data: runs of 2 ms and 3 ms leave a
// sum of 5 ms, a duration of 3 ms and only the second run's data.
void DebugProfiler::Section::OnBegin(float now) {
    _startTime = now;
    _duration = 0.0f;
    _intData.clear();
    _floatData.clear();
}

void DebugProfiler::Section::OnEnd(float now) {
    _duration = now - _startTime;
    _durationAcc += _duration;
    ++_numIters;
}

void DebugProfiler::Section::SetInt(const std::string& name, int value) {
    for (auto& [key, v] : _intData)
        if (key == name) {
            v = value;
            return;
        }
    _intData.emplace_back(name, value);
}

void DebugProfiler::Section::Increment(const std::string& name) {
    for (auto& [key, v] : _intData)
        if (key == name) {
            ++v;
            return;
        }
    _intData.emplace_back(name, 1);
}

// The vector owns the sections while the pool hands out raw pointers; unique_ptr keeps those
// addresses fixed as the vector grows.
DebugProfiler::DebugProfiler(int maxSections)
    : _sectionPool(maxSections, ZarvikEngine::ObjectPool<Section*>::DInternalAlloc([this] {
                       _sections.push_back(std::make_unique<Section>());
                       return _sections.back().get();
                   })) {}

float DebugProfiler::Now() {
    const auto& source = S().timeSource;
    return source ? source() : platform::Time::realtimeSinceStartup();
}

void DebugProfiler::SetTimeSource(DTimeSource source) {
    S().timeSource = std::move(source);
}

// Only direct children are searched, so the same label under another parent is a separate node
// with its own times. A found node needs no free pool slot and keeps the split flag it was made
// with.
bool DebugProfiler::Begin(const std::string& label, bool isSplit) {
    Section* section = nullptr;
    if (_currSection)
        for (Section* child = _currSection->_firstChild; child; child = child->_nextSibling)
            if (child->_label == label) {
                section = child;
                break;
            }
    if (!section) {
        section = _sectionPool.Allocate();
        if (!section) return false;
        section->Init(label, isSplit, _currSection);
        if (_currSection) _currSection->AddChild(section);
        if (!_rootSection) _rootSection = section;
    }
    section->OnBegin(Now());
    _currSection = section;
    return true;
}

void DebugProfiler::End(bool dumpToConsole) {
    if (!_currSection) return;
    Section* ended = _currSection;
    ended->OnEnd(Now());
    if (dumpToConsole) {
        _outputString.clear();
        DumpSection(ended, 0);
        std::size_t start = 0;
        // Each dumped line ends in a newline, so after the last one the start equals the size and
        // the loop stops without logging an empty line.
        while (start < _outputString.size()) {
            std::size_t end = _outputString.find('\n', start);
            if (end == std::string::npos) end = _outputString.size();
            platform::Debug::Log(std::string_view(_outputString).substr(start, end - start));
            start = end + 1;
        }
    }
    _currSection = ended->_parent;
}

void DebugProfiler::BeginSection(const std::string& label, const std::string& firstSplitLabel) {
    const bool begun = Begin(label, false);
    _openBegins.push_back(begun);
    // A split refused here leaves its section open; the section's end still ends it.
    if (begun && !firstSplitLabel.empty()) Begin(firstSplitLabel, true);
}

// Entries pair ends with begins in nesting order: with A begun and B refused inside it, the first
// end pops false and leaves A open, and the second ends A.
void DebugProfiler::EndSection(bool dumpToConsole) {
    if (!_openBegins.empty()) {
        const bool begun = _openBegins.back();
        _openBegins.pop_back();
        if (!begun) return;
    }
    if (!_currSection) return;
    // An open split is the current section and its parent is the one to end, so the split must
    // close first. Only the outer end may dump, and its text includes the splits.
    if (_currSection->_isSplit) End(false);
    End(dumpToConsole);
}

void DebugProfiler::SplitSection(const std::string& splitLabel) {
    if (!_currSection || !_currSection->_isSplit) return;
    End(false);
    Begin(splitLabel, true);
}

void DebugProfiler::SetInt(const std::string& name, int value) {
    if (_currSection) _currSection->SetInt(name, value);
}

void DebugProfiler::Increment(const std::string& name) {
    if (_currSection) _currSection->Increment(name);
}

void DebugProfiler::FinalizeFrame() {
    if (!_currSection) return;
    if (_currSection == _rootSection)
        End(false);
    else
        platform::Debug::LogWarning("[DebugProfiler] Finalize error");
}

void DebugProfiler::Reset() {
    _sectionPool.FreeAll();
    _rootSection = _currSection = nullptr;
    // Cleared before the root's begin pushes its own entry; FinalizeFrame ends the root without
    // popping one.
    _openBegins.clear();
    BeginSection("root");
}

// A section's time comes first, then its data, then its children two spaces deeper: 0.0025 s at
// depth 1 prints as two spaces, the label and ":2.50ms". The data is the last run's even when the
// summed time is shown.
void DebugProfiler::DumpSection(const Section* section, int depth) {
    const std::string indent(static_cast<std::size_t>(2 * depth), ' ');
    const float seconds = _isShowAccumulated ? section->_durationAcc : section->_duration;
    _outputString += fmt::format("{}{}:{:.2f}ms\n", indent, section->_label, seconds * 1000.0f);
    for (const auto& [name, value] : section->_intData)
        _outputString += fmt::format("{}  {}:{}\n", indent, name, value);
    for (const auto& [name, value] : section->_floatData)
        _outputString +=
            fmt::format("{}  {}:{}\n", indent, name, platform::InvariantText::ToString(value));
    for (const Section* child = section->_firstChild; child; child = child->_nextSibling)
        DumpSection(child, depth + 1);
}

std::string DebugProfiler::Dump() {
    _outputString.clear();
    if (_rootSection) DumpSection(_rootSection, 0);
    return _outputString;
}

const platform::GUIStyle& DebugProfiler::_defaultGuiStyle() {
    static const platform::GUIStyle style = [] {
        platform::GUIStyle s;
        s.normal.background = platform::Color::white();
        s.normal.textColor = platform::Color::white();
        s.richText = false;
        s.fontSize = platform::Screen::height() * 20 / 1000;
        return s;
    }();
    return style;
}

void DebugProfiler::RenderGui(const platform::Rect& rect, const platform::GUIStyle* style) {
    // The background colour is shared GUI state, so it is put back for whatever draws next.
    const platform::Color previous = platform::GUI::backgroundColor();
    platform::GUI::backgroundColor(platform::Color(0, 0, 0, 0.5f));
    platform::GUI::Box(rect, Dump(), style ? *style : _defaultGuiStyle());
    platform::GUI::backgroundColor(previous);
}
