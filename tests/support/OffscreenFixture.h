#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/Png.h"
#include "platform/render/PrimitiveMeshes.h"
#include "support/EngineFixture.h"

// An engine drawing offscreen into a small frame, with helpers to read its pixels.
class OffscreenTest : public EngineTest {
protected:
    static constexpr int kSize = 128;

    void SetUp() override {
        StaticResets::ResetAll();
        // Parallel tests share the cores; the rasteriser needs few threads for tiny frames.
        ::setenv("LP_NUM_THREADS", "2", 0);
        std::string error;
        auto backend = platform::OffscreenBackend::Create(error);
        ASSERT_TRUE(backend) << "offscreen drawing is not available: " << error;
        drawing_ = backend.get();
        platform::EngineOptions options;
        options.screenWidth = kSize;
        options.screenHeight = kSize;
        StartEngine(options, std::move(backend));
    }

    // The last frame read stays under the build folder, named after the test, to be looked at.
    void TearDown() override {
#ifdef VEMLAK_SCREENSHOT_DIR
        if (!frame_.rgba.empty()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::filesystem::path dir(VEMLAK_SCREENSHOT_DIR);
            std::filesystem::create_directories(dir);
            std::string error;
            platform::Png::Write(
                dir / (std::string(info->test_suite_name()) + "." + info->name() + ".png"), frame_,
                error);
        }
#endif
        EngineTest::TearDown();
    }

    // A camera at `position` looking along +z, clearing to `clear`.
    platform::Camera* MakeCamera(platform::Vector3 position = {0, 0, -10},
                                 platform::Color clear = platform::Color(0.1f, 0.2f, 0.3f, 1)) {
        auto* go = platform::GameObject::Create("Camera");
        go->transform()->position(position);
        auto* cam = go->AddComponent<platform::Camera>();
        cam->clearFlags(platform::CameraClearFlags::SolidColor);
        cam->backgroundColor(clear);
        return cam;
    }

    // A primitive with an unlit material of one colour.
    platform::GameObject* MakeShape(platform::PrimitiveType type, platform::Color color,
                                    platform::Vector3 position,
                                    const char* shader = "Unlit/Color") {
        auto* go = platform::CreatePrimitive(type);
        go->transform()->position(position);
        auto* m = platform::Material::Create(platform::Shader::Find(shader), "Test");
        m->color(color);
        go->GetComponent<platform::MeshRenderer>()->sharedMaterial(m);
        return go;
    }

    // Draws one frame and reads it back.
    platform::PixelImage Draw() {
        Frames(1);
        frame_ = drawing_->ReadFrame();
        return frame_;
    }

    // The pixel at x, y counted from the bottom left, as screen points are.
    platform::Color32 Pixel(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(frame_.height - 1 - y) * frame_.width + x) * 4;
        return {frame_.rgba[i], frame_.rgba[i + 1], frame_.rgba[i + 2], frame_.rgba[i + 3]};
    }

    static bool Near(platform::Color32 a, platform::Color expected, int tolerance = 6) {
        platform::Color32 e(expected);
        return std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance &&
               std::abs(a.b - e.b) <= tolerance;
    }
    static int Brightness(platform::Color32 c) {
        return c.r + c.g + c.b;
    }

    platform::GLBackend* drawing_ = nullptr;
    platform::PixelImage frame_;
};

namespace platform {
inline std::ostream& operator<<(std::ostream& out, Color32 c) {
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}
}  // namespace platform
