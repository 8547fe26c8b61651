// "DebugDrawShader", the shader of DebugDraw's filled shapes: vertex colour, alpha blended,
// both faces, depth tested, as the engine's immediate shapes are drawn.
#include "devtools/DebugDraw.h"
#include "platform/render/Shader.h"

namespace {

const bool registered = [] {
    for (platform::ShaderSource& source : platform::detail::BuiltinShaders()) {
        if (source.name != "Hidden/Internal-Colored") continue;
        source.name = DebugDraw::SHADER_NAME;
        platform::Shader::Register(std::move(source));
        return true;
    }
    return false;
}();

}  // namespace
