#pragma once

// OpenGL 3.3 core through glvnd: the same entry points serve a GLX (window) and an EGL
// (offscreen) context.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
