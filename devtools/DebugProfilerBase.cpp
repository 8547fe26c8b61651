/*
 * Forwards section calls to a profiler and ties its frame to the GUI repaint. Awake makes the
 * profiler, Start opens the first root, and from then on each repaint closes the tree, draws it
 * and opens the next, so a measured frame runs from one repaint to the next.
 */
#include "devtools/DebugProfilerBase.h"

#include "platform/core/TypeRegistry.h"
#include "platform/gui/GUIEvent.h"
#include "platform/render/Screen.h"

namespace ZarvikEngine {

VEMLAK_REGISTER_TYPE(DebugProfilerBase, "DebugProfilerBase", "ZarvikEngine.DebugProfilerBase") {
    type.Base<platform::Behaviour>().Field("_maxSections", &DebugProfilerBase::_maxSections);
}

bool DebugProfilerBase::_pIsEnabled() const {
    return gameObject()->activeSelf();
}

void DebugProfilerBase::_pIsEnabled(bool value) {
    gameObject()->SetActive(value);
}

bool DebugProfilerBase::_pIsShowAccumulated() const {
    return _profiler && _profiler->IsShowAccumulated();
}

void DebugProfilerBase::_pIsShowAccumulated(bool value) {
    if (_profiler) _profiler->IsShowAccumulated(value);
}

void DebugProfilerBase::BeginSection(const std::string& label, const std::string& firstSplitLabel) {
    if (Active()) _profiler->BeginSection(label, firstSplitLabel);
}

void DebugProfilerBase::EndSection(bool dumpToConsole) {
    if (Active()) _profiler->EndSection(dumpToConsole);
}

void DebugProfilerBase::SplitSection(const std::string& splitLabel) {
    if (Active()) _profiler->SplitSection(splitLabel);
}

void DebugProfilerBase::SetInt(const std::string& name, int value) {
    if (Active()) _profiler->SetInt(name, value);
}

void DebugProfilerBase::Increment(const std::string& name) {
    if (Active()) _profiler->Increment(name);
}

std::string DebugProfilerBase::Dump() {
    return _profiler ? _profiler->Dump() : std::string();
}

void DebugProfilerBase::Awake() {
    _profiler = std::make_unique<DebugProfiler>(_maxSections);
}

// Without this the first section begun would itself become the root; whatever was begun between
// Awake and here is discarded.
void DebugProfilerBase::Start() {
    if (_profiler) _profiler->Reset();
}

void DebugProfilerBase::OnGUI() {
    // The GUI callback can run for several events in one frame, and ending the tree on another
    // kind would cut the measurement short.
    if (!_profiler || platform::GUIEvent::currentType() != platform::EventType::Repaint) return;
    // The root must end before drawing, or its sum would lack this frame's time. Reset comes last
    // because it frees the tree being drawn.
    _profiler->FinalizeFrame();
    const float w = static_cast<float>(platform::Screen::width());
    const float h = static_cast<float>(platform::Screen::height());
    _outputRectScreen =
        platform::Rect::MinMaxRect(_outputRectNorm.xMin() * w, _outputRectNorm.yMin() * h,
                                   _outputRectNorm.xMax() * w, _outputRectNorm.yMax() * h);
    _profiler->RenderGui(_outputRectScreen);
    _profiler->Reset();
}

}  // namespace ZarvikEngine
