#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ObjectPool.h"
#include "platform/gui/GUIStyle.h"
#include "platform/math/Rect.h"

// A frame profiler: named sections with splits and data, in a tree per frame, with their
// summed or last-run times, dumped as text. Sections come from a fixed pool; a begin that
// finds none free is refused, and the end that matches it is swallowed, so the enclosing
// section stays open.
class DebugProfiler {
public:
    class Section {
    public:
        // Label and split flag set; times, sums, counts, data and links cleared.
        void Init(std::string label, bool isSplit, Section* parent);
        // Appends the section to the children, which keep their order of creation.
        void AddChild(Section* section);
        void _nextChild(Section* section) { AddChild(section); }
        // The parent's full label, "/" and the label; the root's is its label.
        std::string _fullLabel() const;
        void OnBegin(float now);
        void OnEnd(float now);
        void SetInt(const std::string& name, int value);
        void Increment(const std::string& name);

        std::string _label;
        bool _isSplit = false;
        float _startTime = 0.0f;
        float _duration = 0.0f;
        // In the order they were first set.
        std::vector<std::pair<std::string, int>> _intData;
        std::vector<std::pair<std::string, float>> _floatData;
        float _durationAcc = 0.0f;
        int _numIters = 0;
        Section* _parent = nullptr;
        Section* _firstChild = nullptr;
        Section* _nextSibling = nullptr;
    };

    using DTimeSource = std::function<float()>;

    explicit DebugProfiler(int maxSections);
    DebugProfiler(const DebugProfiler&) = delete;
    DebugProfiler& operator=(const DebugProfiler&) = delete;

    // Begins the section, and inside it a split of the first split label when one is given.
    void BeginSection(const std::string& label, const std::string& firstSplitLabel = "");
    // Ends the open split first, then the current section.
    void EndSection(bool dumpToConsole = false);
    // Only inside a split: ends it and begins a split of the new label in its parent.
    void SplitSection(const std::string& splitLabel);
    void SetInt(const std::string& name, int value);
    void Increment(const std::string& name);
    // Ends the root, or warns when another section is still open.
    void FinalizeFrame();
    // Every section back to the pool, then "root" begun at once.
    void Reset();
    std::string Dump();
    void RenderGui(const platform::Rect& rect, const platform::GUIStyle* style = nullptr);
    bool IsShowAccumulated() const { return _isShowAccumulated; }
    void IsShowAccumulated(bool value) { _isShowAccumulated = value; }

    // White text on white, no rich text, font size screen height x 20 / 1000, fixed at the
    // first use.
    static const platform::GUIStyle& _defaultGuiStyle();
    // Real time since start-up unless replaced (tests); none puts it back.
    static void SetTimeSource(DTimeSource source);

    const Section* rootSection() const { return _rootSection; }
    const Section* currentSection() const { return _currSection; }
    int freeSections() const { return _sectionPool.FreeCount(); }

private:
    // Begins one section; false when the pool has none free.
    bool Begin(const std::string& label, bool isSplit);
    void End(bool dumpToConsole);
    void DumpSection(const Section* section, int depth);
    static float Now();

    bool _isShowAccumulated = true;
    std::vector<std::unique_ptr<Section>> _sections;
    Section* _rootSection = nullptr;
    Section* _currSection = nullptr;
    ZarvikEngine::ObjectPool<Section*> _sectionPool;
    std::string _outputString;
    // One entry per open BeginSection, false where the begin was refused.
    std::vector<bool> _openBegins;
};
