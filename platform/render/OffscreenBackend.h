#pragma once

#include <memory>
#include <string>

#include "platform/render/GLBackend.h"

namespace platform {

// Draws without a display: an EGL context on Mesa's surfaceless platform (its software
// rasteriser on a machine without a GPU), into the shared frame buffer.
class OffscreenBackend final : public GLBackend {
public:
    // None, with the reason, when EGL or OpenGL 3.3 is not to be had.
    static std::unique_ptr<OffscreenBackend> Create(std::string& error);
    ~OffscreenBackend() override;

protected:
    void MakeCurrent() override;
    void Present(GLuint, int, int) override {}

private:
    OffscreenBackend() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace platform
