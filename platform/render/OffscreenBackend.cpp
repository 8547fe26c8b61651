/*
 * Sets up an OpenGL 3.3 core context through EGL with no window or surface, then lets the base
 * class prepare its GL state. Create goes step by step from display to context to InitGL, and a
 * failed step fills the error text and returns null. The destructor undoes the context in reverse
 * order.
 */
#include "platform/render/OffscreenBackend.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <fmt/format.h>

namespace platform {

std::unique_ptr<OffscreenBackend> OffscreenBackend::Create(std::string& error) {
    // This entry point belongs to an extension, so it is looked up at run time; a null result
    // counts as no display.
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = getPlatformDisplay ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA,
                                                                 EGL_DEFAULT_DISPLAY, nullptr)
                                            : EGL_NO_DISPLAY;
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        error = "no EGL surfaceless display (Mesa's EGL is needed)";
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_API)) {
        eglTerminate(display);
        error = "EGL cannot serve desktop OpenGL";
        return nullptr;
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                 3,
                                 EGL_CONTEXT_MINOR_VERSION,
                                 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                 EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        // The error code is read before the context is destroyed, because eglGetError reports on
        // the latest EGL call.
        error = fmt::format("no OpenGL 3.3 core context through EGL (error 0x{:x})", eglGetError());
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        return nullptr;
    }
    std::unique_ptr<OffscreenBackend> backend(new OffscreenBackend());
    // The handles are stored before InitGL, so if that fails the destructor can release the
    // context.
    backend->display_ = display;
    backend->context_ = context;
    if (!backend->InitGL(error)) return nullptr;
    return backend;
}

OffscreenBackend::~OffscreenBackend() {
    // GL objects need their context, so they go before it is destroyed.
    ShutdownGL();
    if (!display_) return;
    // EGL puts off destroying a context that is still current, so it is released first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
}

void OffscreenBackend::MakeCurrent() {
    if (eglGetCurrentContext() != context_)
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
}

}  // namespace platform
