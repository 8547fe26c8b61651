#pragma once

#include <string>

#include "app/InitialisationObject.h"

// The web build's boot parameters as a start-up job. This platform has no web host to ask,
// so the job finishes as soon as it starts.
class WebGLBootParams : public InitialisationObject {
public:
    static constexpr const char* LOG_TAG = "[WebGLBootParams] ";
    static constexpr const char* DEFAULT_BOOT_PARAMS = "lang=EN";

    WebGLBootParams() = default;

    // Designer-set: what a web build would use in the editor. Nothing reads it here.
    std::string _editorBootParams = DEFAULT_BOOT_PARAMS;

protected:
    void OnCreated() override;
    void startInitialising() override;
};
