#pragma once

#include <memory>
#include <string>

#include "devtools/DebugProfiler.h"
#include "foundation/TypeNames.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Rect.h"

namespace ZarvikEngine {

// Owns a profiler and, at every GUI repaint, ends its frame, draws it over its part of the
// screen and starts the next frame. The section calls act only while its object is active.
class DebugProfilerBase : public platform::Behaviour {
public:
    static constexpr const char* LOG_TAG = "[DebugProfilerBase] ";

    // Read: the object is active by itself; write: activates or deactivates it.
    bool _pIsEnabled() const;
    void _pIsEnabled(bool value);
    bool _pIsShowAccumulated() const;
    void _pIsShowAccumulated(bool value);

    void BeginSection(const std::string& label, const std::string& firstSplitLabel = "");
    void EndSection(bool dumpToConsole = false);
    void SplitSection(const std::string& splitLabel);
    void SetInt(const std::string& name, int value);
    void Increment(const std::string& name);
    // The profiler's text, or empty without one.
    std::string Dump();

    DebugProfiler* profiler() const { return _profiler.get(); }
    const platform::Rect& outputRectScreen() const { return _outputRectScreen; }

    // Makes the instance when the reference is empty: a new object named after the type's
    // full name, with the component, then deactivated.
    template <typename T>
    static T* EnsureInstance(platform::Ref<T>& instance) {
        if (!instance) {
            auto* go = platform::GameObject::Create(TypeNames<T>::Full());
            instance = platform::Ref(go->template AddComponent<T>());
            go->SetActive(false);
        }
        return instance.get();
    }

    int _maxSections = 128;
    // In screen fractions: the whole screen.
    platform::Rect _outputRectNorm{0.0f, 0.0f, 1.0f, 1.0f};

protected:
    void Awake() override;
    void Start() override;
    void OnGUI() override;

    std::unique_ptr<DebugProfiler> _profiler;
    platform::Rect _outputRectScreen;

private:
    bool Active() const { return _pIsEnabled() && _profiler; }
};

}  // namespace ZarvikEngine
