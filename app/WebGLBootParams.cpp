/*
 * Gives the web boot parameters a start-up job that completes inside its own start call.
 */
#include "app/WebGLBootParams.h"

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

void WebGLBootParams::OnCreated() {
    InitialisationObject::OnCreated();
    // Keeps the whole object through scene loads, not just this component.
    platform::Object::DontDestroyOnLoad(gameObject());
}

void WebGLBootParams::startInitialising() {
    _currentState = InitialisationState::FINISHED;
}

VEMLAK_REGISTER_TYPE(WebGLBootParams, "WebGLBootParams", "WebGLBootParams") {
    type.Base<InitialisationObject>().Field("_editorBootParams",
                                            &WebGLBootParams::_editorBootParams);
}
