/*
 * Keeps the audio system's list of enabled listeners in step with this component; the destructor
 * also removes it, so the list's raw pointer does not outlive the object.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

AudioListener::~AudioListener() {
    AudioSystem::Instance().ListenerEnabled(this, false);
}

void AudioListener::OnEnable() {
    AudioSystem::Instance().ListenerEnabled(this, true);
}

void AudioListener::OnDisable() {
    AudioSystem::Instance().ListenerEnabled(this, false);
}

VEMLAK_REGISTER_TYPE(AudioListener, "AudioListener", "AudioListener") {
    type.Base<Behaviour>();
}

}  // namespace platform
