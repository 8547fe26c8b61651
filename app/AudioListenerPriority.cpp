/*
 * Keeps a static list of components and, on each refresh, enables the listener of one winner and
 * disables the others. Awake fetches the listener and registers the component; enabling, disabling
 * and destroying a component each ask for a refresh over the whole list. A static counter keeps
 * refreshes from nesting.
 */
#include "app/AudioListenerPriority.h"

#include <algorithm>

#include "foundation/StaticResets.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace {

struct Statics {
    std::vector<platform::Ref<AudioListenerPriority>> instances;
    int noRefreshCounter = 0;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

}  // namespace

// A repeated registration is ignored, so a component keeps its first place in the list, which
// decides ties.
void AudioListenerPriority::RegisterInstance(AudioListenerPriority* instance) {
    if (!instance) return;
    auto& list = S().instances;
    platform::Ref<AudioListenerPriority> ref(instance);
    if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

void AudioListenerPriority::UnregisterInstance(AudioListenerPriority* instance) {
    auto& list = S().instances;
    std::erase_if(
        list, [&](const platform::Ref<AudioListenerPriority>& r) { return r.get() == instance; });
}

void AudioListenerPriority::RefreshEnabledInstance() {
    Statics& s = S();
    // A nested call, raised by a hook while listeners are being switched below, returns at once;
    // the outer pass finishes with the winner it already chose.
    if (s.noRefreshCounter > 0) return;
    AudioListenerPriority* chosen = nullptr;
    for (const auto& ref : s.instances) {
        AudioListenerPriority* candidate = ref.get();
        if (!candidate || !candidate->isActiveAndEnabled()) continue;
        // Strictly greater: with priorities 0, 5, 5 in registration order the second entry wins
        // and the third does not replace it.
        if (!chosen || candidate->_priority > chosen->_priority) chosen = candidate;
    }
    ++s.noRefreshCounter;
    // A copy: enabling a listener may run hooks that register or unregister.
    const auto instances = s.instances;
    // With no eligible component, chosen is null and every live entry gets its listener disabled.
    for (const auto& ref : instances)
        if (AudioListenerPriority* p = ref.get()) p->SetListenerEnabled(p == chosen);
    --s.noRefreshCounter;
}

void AudioListenerPriority::SetListenerEnabled(bool enabled) {
    if (platform::AudioListener* listener = _listener.get()) listener->enabled(enabled);
}

void AudioListenerPriority::Awake() {
    _listener = platform::Ref(GetComponent<platform::AudioListener>());
    // Returning before registration keeps a component without a listener from being chosen, which
    // would switch off all the others.
    if (!_listener) {
        platform::Debug::LogError("There is no AudioListener attached to this object", this);
        platform::Object::Destroy(this);
        return;
    }
    RegisterInstance(this);
}

void AudioListenerPriority::OnEnable() {
    RefreshEnabledInstance();
}

void AudioListenerPriority::OnDisable() {
    RefreshEnabledInstance();
}

void AudioListenerPriority::OnDestroy() {
    // Comes before the refresh, so that this component is no longer a candidate.
    UnregisterInstance(this);
    // The destroyed one may have been the chosen listener; another one takes over.
    RefreshEnabledInstance();
}

VEMLAK_REGISTER_TYPE(AudioListenerPriority, "AudioListenerPriority", "AudioListenerPriority") {
    type.Base<platform::Behaviour>().Field("_priority", &AudioListenerPriority::_priority);
}
