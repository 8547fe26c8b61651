/*
 * Assigns a reference to its transform through the sound facade's static accessor, with no facade
 * instance fetched first; nothing here takes it back on destruction.
 */
#include "app/MakeAudioListenerFollowThisOnCreate.h"

#include "app/SoundFacade.h"
#include "platform/core/TypeRegistry.h"

void MakeAudioListenerFollowThisOnCreate::Awake() {
    SoundFacade::_audioListenerFollowTransform() = platform::Ref(transform());
}

VEMLAK_REGISTER_TYPE(MakeAudioListenerFollowThisOnCreate, "MakeAudioListenerFollowThisOnCreate",
                     "MakeAudioListenerFollowThisOnCreate") {
    type.Base<platform::Behaviour>();
}
