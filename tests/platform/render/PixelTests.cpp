/*
 * Renders small scenes off screen and compares single pixels with the expected colours. A test
 * builds cameras and shapes, calls Draw, and reads the result through Pixel, which looks at the
 * frame held in frame_; another Draw or ReadFrame is needed before a change to the scene shows up
 * there. Positions to probe come either from fixed coordinates in the square image of kSize pixels
 * or from WorldToScreenPoint, so several tests check the projection along with the drawing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Application.h"
#include "platform/render/Graphics.h"
#include "platform/render/ImmediateDraw.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Texture.h"
#include "support/OffscreenFixture.h"

using namespace platform;

namespace {

// The background differs clearly from both shape colours and from black and white, so one pixel
// tells whether a shape, the background or nothing at all was drawn there.
const Color kClear(0.1f, 0.2f, 0.3f, 1);
const Color kRed(0.9f, 0.1f, 0.1f, 1);
const Color kGreen(0.1f, 0.8f, 0.2f, 1);

class PixelTest : public OffscreenTest {};

TEST_F(PixelTest, NothingDrawnShowsTheClearColour) {
    MakeCamera();
    Draw();
    for (auto [x, y] : {std::pair{0, 0}, {kSize - 1, kSize - 1}, {kSize / 2, kSize / 2}, {5, 100}})
        EXPECT_TRUE(Near(Pixel(x, y), kClear)) << x << "," << y << " " << Pixel(x, y);
}

// With no camera there is nobody to supply a clear colour, so the image must be black and not
// kClear.
TEST_F(PixelTest, NoCameraDrawsBlack) {
    Draw();
    EXPECT_TRUE(Near(Pixel(64, 64), Color::black())) << Pixel(64, 64);
}

TEST_F(PixelTest, ALitFaceIsBrighterThanAFaceTurnedAway) {
    Camera* cam = MakeCamera({0, 0, -6});
    (void)cam;
    auto* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>();
    // Light travels along +x: the -x face of the box faces it, the +x face looks away.
    sun->transform()->rotation(Quaternion::LookRotation(Vector3::right()));
    GameObject* box = MakeShape(PrimitiveType::Cube, Color::white(), {0, 0, 0}, "Lit");
    // The quarter-right turn points an edge of the box at the camera, so one picture shows both
    // side faces, and samples 8 pixels either side of the centre hit one each.
    box->transform()->rotation(Quaternion::Euler(0, 45, 0));
    Draw();
    // Seen from the front, the -x face is on the left of the centre, the +x face on the right.
    Color32 left = Pixel(kSize / 2 - 8, kSize / 2), right = Pixel(kSize / 2 + 8, kSize / 2);
    EXPECT_GT(Brightness(left), Brightness(right) + 150) << left << " vs " << right;
    // Without this check a missing right face would pass as well, since the background there is
    // also darker than the lit face.
    EXPECT_FALSE(Near(right, kClear)) << "the dark face is still drawn";
}

TEST_F(PixelTest, ALayerLeftOutOfTheCullingMaskIsNotDrawn) {
    Camera* cam = MakeCamera();
    GameObject* shown = MakeShape(PrimitiveType::Cube, kRed, {-2, 0, 0});
    GameObject* hidden = MakeShape(PrimitiveType::Cube, kGreen, {2, 0, 0});
    hidden->layer(8);
    // The mask has every bit set except bit 8, the layer of the hidden box.
    cam->cullingMask(~(1 << 8));
    Draw();
    Vector3 a = cam->WorldToScreenPoint(shown->transform()->position());
    Vector3 b = cam->WorldToScreenPoint(hidden->transform()->position());
    EXPECT_TRUE(Near(Pixel(int(a.x), int(a.y)), kRed)) << Pixel(int(a.x), int(a.y));
    EXPECT_TRUE(Near(Pixel(int(b.x), int(b.y)), kClear)) << Pixel(int(b.x), int(b.y));
    // A mask of -1 has all bits set. Seeing green at the same pixel now proves that the mask hid
    // the box before, and not a wrong position.
    cam->cullingMask(-1);
    Draw();
    EXPECT_TRUE(Near(Pixel(int(b.x), int(b.y)), kGreen)) << Pixel(int(b.x), int(b.y));
}

TEST_F(PixelTest, AnOrthographicCameraDrawsAUnitBoxAtTheExpectedSize) {
    struct Case {
        float orthographicSize;
        int expectedPixels;
    };
    // The view is 2 * size units high over 128 pixels.
    for (Case c : {Case{4.0f, 16}, Case{2.0f, 32}, Case{1.0f, 64}}) {
        // Size 4 shows 8 units over 128 pixels, so a unit box covers 128 / 8 = 16 pixels; size 1
        // shows 2 units and gives 64.
        Camera* cam = MakeCamera();
        cam->orthographic(true);
        cam->orthographicSize(c.orthographicSize);
        GameObject* box = MakeShape(PrimitiveType::Cube, kRed, {0, 0, 0});
        Draw();
        int w = 0, h = 0;
        // The width is the number of pixels in the middle row that are not background, and the
        // height is the same along the middle column. One pixel of tolerance allows for how the
        // edges fall on the pixel grid.
        for (int x = 0; x < kSize; ++x) w += Near(Pixel(x, kSize / 2), kClear) ? 0 : 1;
        for (int y = 0; y < kSize; ++y) h += Near(Pixel(kSize / 2, y), kClear) ? 0 : 1;
        EXPECT_NEAR(w, c.expectedPixels, 1) << "size " << c.orthographicSize;
        EXPECT_NEAR(h, c.expectedPixels, 1) << "size " << c.orthographicSize;
        // Box and camera both go before the next case, so a leftover camera cannot draw into its
        // image.
        Object::DestroyImmediate(box);
        Object::DestroyImmediate(cam->gameObject());
    }
}

TEST_F(PixelTest, WorldToScreenOfACentreLandsInsideItsPixels) {
    Camera* cam = MakeCamera({1, 2, -8});
    cam->transform()->LookAt(Vector3(0, 0, 0));
    for (Vector3 at : {Vector3(0, 0, 0), Vector3(2.5f, 1.0f, 1.0f), Vector3(-3, -1.5f, 2)}) {
        GameObject* ball = MakeShape(PrimitiveType::Sphere, kRed, at);
        Draw();
        Vector3 p = cam->WorldToScreenPoint(at);
        // A positive z means the point lies in front of the camera; for a point behind it the x
        // and y would not name a pixel where the ball can be seen.
        ASSERT_GT(p.z, 0.0f);
        EXPECT_TRUE(Near(Pixel(int(p.x), int(p.y)), kRed))
            << at.ToString() << " -> " << p.ToString();
        Object::DestroyImmediate(ball);
    }
}

TEST_F(PixelTest, AnOverlayCameraDrawsOverItsBaseCamera) {
    Camera* base = MakeCamera();
    GameObject* back = MakeShape(PrimitiveType::Cube, kRed, {0, 0, 0});
    back->transform()->localScale(Vector3(6, 6, 1));
    // The overlay looks at its own layer, far away, and keeps the base camera's image.
    Camera* overlay = MakeCamera({100, 0, -10});
    overlay->renderType(CameraRenderType::Overlay);
    // The two masks do not overlap: layer 5 belongs to the overlay and the rest to the base
    // camera, so each box can reach the image through one camera only.
    overlay->cullingMask(1 << 5);
    base->cullingMask(~(1 << 5));
    base->cameraStack().push_back(Ref<Camera>(overlay));
    GameObject* front = MakeShape(PrimitiveType::Cube, kGreen, {100, 0, 0});
    front->layer(5);
    Draw();
    EXPECT_TRUE(Near(Pixel(kSize / 2, kSize / 2), kGreen)) << Pixel(kSize / 2, kSize / 2);
    EXPECT_TRUE(Near(Pixel(kSize / 2 + 30, kSize / 2), kRed)) << "the base image stays around it";
    EXPECT_TRUE(Near(Pixel(2, 2), kClear));
    // Out of the stack, the overlay draws nothing.
    base->cameraStack().clear();
    // The overlay camera and its box still exist here, so red in the centre shows that it draws
    // through the stack and not on its own.
    Draw();
    EXPECT_TRUE(Near(Pixel(kSize / 2, kSize / 2), kRed)) << Pixel(kSize / 2, kSize / 2);
}

TEST_F(PixelTest, APerRendererMaterialCopyChangesOneObjectOnly) {
    Camera* cam = MakeCamera();
    auto* shared = Material::Create(Shader::Find("Unlit/Color"), "Shared");
    shared->color(kRed);
    GameObject* a = CreatePrimitive(PrimitiveType::Cube);
    GameObject* b = CreatePrimitive(PrimitiveType::Cube);
    a->transform()->position(Vector3(-2, 0, 0));
    b->transform()->position(Vector3(2, 0, 0));
    a->GetComponent<MeshRenderer>()->sharedMaterial(shared);
    b->GetComponent<MeshRenderer>()->sharedMaterial(shared);
    // material() gives this renderer its own copy, so the colour change stays with b. Going
    // through sharedMaterial() would turn both boxes green and fail the check on a and on the
    // shared colour.
    b->GetComponent<MeshRenderer>()->material()->color(kGreen);
    Draw();
    Vector3 pa = cam->WorldToScreenPoint(Vector3(-2, 0, 0)),
            pb = cam->WorldToScreenPoint(Vector3(2, 0, 0));
    EXPECT_TRUE(Near(Pixel(int(pa.x), int(pa.y)), kRed)) << Pixel(int(pa.x), int(pa.y));
    EXPECT_TRUE(Near(Pixel(int(pb.x), int(pb.y)), kGreen)) << Pixel(int(pb.x), int(pb.y));
    EXPECT_EQ(shared->color(), kRed);
}

TEST_F(PixelTest, ViewportRectanglesSplitTheScreen) {
    // Both cameras stand at the same place and there are no shapes, so the two colours are purely
    // their backgrounds. The left view covers x from 0 to 63 and the right one from 64 to 127.
    Camera* left = MakeCamera({0, 0, -10}, kRed);
    left->rect(Rect(0, 0, 0.5f, 1));
    Camera* right = MakeCamera({0, 0, -10}, kGreen);
    right->rect(Rect(0.5f, 0, 0.5f, 1));
    Draw();
    EXPECT_TRUE(Near(Pixel(10, 64), kRed));
    EXPECT_TRUE(Near(Pixel(117, 64), kGreen));
}

TEST_F(PixelTest, ParticlesLinesAndImmediateShapesAreDrawn) {
    MakeCamera();
    auto* fx = GameObject::Create("Fx");
    fx->transform()->position(Vector3(-3, 0, 0));
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->_shape = ParticleSystemShapeType::Sphere;
    ps->_shapeRadius = 0.5f;
    ps->_startSpeed = 0.0f;
    ps->_startColor = kGreen;
    ps->_startSize = 1.0f;
    // Emit adds the particles at once, so the picture does not wait for the emission rate.
    ps->Emit(20);
    auto* lineObject = GameObject::Create("Line");
    auto* line = lineObject->AddComponent<LineRenderer>();
    line->SetPositions({{1, -3, 0}, {1, 3, 0}});
    line->startWidth(0.8f);
    line->endWidth(0.8f);
    line->startColor(kRed);
    line->endColor(kRed);
    // The corners are in pixels. The probe at (124, 104) is 24 right and 4 up from the first
    // corner, so it lies under the diagonal and inside the triangle.
    ImmediateDraw::ScreenTriangle({100, 100}, {127, 100}, {127, 127}, Color::white());
    Frames(1);
    frame_ = drawing_->ReadFrame();
    Camera* cam = Camera::main() ? Camera::main() : Camera::allCameras().front();
    Vector3 p = cam->WorldToScreenPoint(Vector3(-3, 0, 0));
    Vector3 l = cam->WorldToScreenPoint(Vector3(1, 0, 0));
    // The particles overlap and may blend, so this asks for a strong green channel and not for the
    // exact colour.
    EXPECT_GT(Pixel(int(p.x), int(p.y)).g, 120) << "particles " << Pixel(int(p.x), int(p.y));
    EXPECT_TRUE(Near(Pixel(int(l.x), int(l.y)), kRed, 12)) << "line " << Pixel(int(l.x), int(l.y));
    EXPECT_TRUE(Near(Pixel(124, 104), Color::white())) << "screen triangle " << Pixel(124, 104);
    // Immediate shapes last one frame.
    Frames(1);
    // The new image replaces the earlier one in frame_; without this read the check would still
    // see the triangle.
    frame_ = drawing_->ReadFrame();
    EXPECT_TRUE(Near(Pixel(124, 104), kClear)) << Pixel(124, 104);
}

// Inverts what the camera drew.
class InvertEffect final : public Behaviour, public IImageEffect {
public:
    // Receives the camera's image as source and has to fill destination, which the blit does by
    // running the material over every pixel. The counter lets the test see how often the effect
    // ran.
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        ++calls;
        Graphics::Blit(source, destination, material);
    }
    // Must be set before the first frame is drawn, since the blit uses it without checking.
    Material* material = nullptr;
    int calls = 0;
};

TEST_F(PixelTest, AnImageEffectRewritesTheCameraImage) {
    ShaderSource invert;
    invert.name = "Test/Invert";
    // A full-screen pass has to touch each pixel, so neither depth nor face direction may reject
    // it.
    invert.depthTest = invert.depthWrite = invert.cull = false;
    // The vertex stage is borrowed, so the input v_UV in the fragment stage must keep the name and
    // type which that stage writes.
    invert.vertex = Shader::Find("Hidden/BlitCopy")->source().vertex;
    // Depth read from the texture lies between 0 and 1, so the last factor is 1 and the output is
    // the plain inverse. The factor keeps the depth texture in use in the shader.
    invert.fragment = R"(#version 330 core
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform sampler2D _CameraDepthTexture;
out vec4 fragColor;
void main() {
    float depth = texture(_CameraDepthTexture, v_UV).r;
    fragColor = vec4(1.0 - texture(_MainTex, v_UV).rgb, 1.0) * (depth <= 1.0 ? 1.0 : 0.0);
})";
    // Registration has to come before the lookup by name below.
    Shader::Register(invert);
    Camera* cam = MakeCamera();
    auto* effect = cam->gameObject()->AddComponent<InvertEffect>();
    effect->material = Material::Create(Shader::Find("Test/Invert"), "Invert");
    MakeShape(PrimitiveType::Cube, kRed, {0, 0, 0});
    Draw();
    EXPECT_EQ(effect->calls, 1);
    // Both shape and background pass through the effect: red (0.9, 0.1, 0.1) becomes (0.1, 0.9,
    // 0.9), and the clear colour becomes (0.9, 0.8, 0.7).
    EXPECT_TRUE(Near(Pixel(64, 64), Color(1 - kRed.r, 1 - kRed.g, 1 - kRed.b))) << Pixel(64, 64);
    EXPECT_TRUE(Near(Pixel(2, 2), Color(1 - kClear.r, 1 - kClear.g, 1 - kClear.b))) << Pixel(2, 2);
}

TEST_F(PixelTest, TexturesAndScreenshots) {
    MakeCamera();
    Texture2D* tex = Texture2D::Create(2, 1, "Halves");
    // Point filtering keeps each of the two texels a flat colour; blending between them would tint
    // the halves of the quad.
    tex->filterMode(FilterMode::Point);
    tex->SetPixel(0, 0, kRed);
    tex->SetPixel(1, 0, kGreen);
    tex->Apply();
    GameObject* quad = MakeShape(PrimitiveType::Quad, Color::white(), {0, 0, 0}, "Unlit/Texture");
    quad->transform()->localScale(Vector3(6, 6, 1));
    quad->GetComponent<MeshRenderer>()->sharedMaterial()->mainTexture(tex);
    // The screenshot is only requested here and is taken with the next drawn frame, so the request
    // must precede Draw.
    ScreenCapture::CaptureScreenshot((dir_ / "shot.png").string());
    Draw();
    EXPECT_TRUE(Near(Pixel(50, 64), kRed)) << Pixel(50, 64);
    EXPECT_TRUE(Near(Pixel(78, 64), kGreen)) << Pixel(78, 64);
    PixelImage saved;
    std::string error;
    ASSERT_TRUE(Png::Read(dir_ / "shot.png", saved, error)) << error;
    EXPECT_EQ(saved.width, kSize);
    // PNG is lossless, so the saved bytes must equal the drawn frame exactly, row order and alpha
    // included.
    EXPECT_EQ(saved.rgba, frame_.rgba);
}

}  // namespace
