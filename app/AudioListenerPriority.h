#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

// Chooses which of several audio listeners hears: among the registered components that are
// enabled on active objects, the one of highest priority (the earliest registered on a tie)
// gets its listener enabled and every other one's is disabled. The choice is made again
// whenever one is enabled, disabled or destroyed.
class AudioListenerPriority : public platform::Behaviour {
public:
    static constexpr const char* LOG_TAG = "[AudioListenerPriority] ";

    AudioListenerPriority() = default;

    // Designer-set.
    std::int32_t _priority = 0;

    static void RegisterInstance(AudioListenerPriority* instance);
    static void UnregisterInstance(AudioListenerPriority* instance);
    static void RefreshEnabledInstance();
    void SetListenerEnabled(bool enabled);

    platform::AudioListener* _pListener() const { return _listener.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    platform::Ref<platform::AudioListener> _listener;
};
