#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/Png.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasUpdate.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "support/EngineFixture.h"
#include "support/OffscreenFixture.h"  // prints colours
#include "support/UiBuilder.h"

using namespace platform;
using uitest::MakeButton;
using uitest::MakeCanvas;
using uitest::MakeCentred;
using uitest::MakeImage;
using uitest::MakeRect;

namespace {

const Color kSky(0.1f, 0.2f, 0.4f, 1);
const Color kCube(0.9f, 0.1f, 0.1f, 1);
const Color kPanel(0.2f, 0.2f, 0.2f, 1);
const Color kButton(0.1f, 0.7f, 0.2f, 1);
const Color kRows[] = {{1, 0.8f, 0, 1}, {0, 0.8f, 0.8f, 1}};

// A small UI over a 3D scene, drawn offscreen at 320 x 240. The last frame stays under
// the build folder (screenshots/UiPixelTest.<name>.png) to be looked at.
class UiPixelTest : public EngineTest {
protected:
    static constexpr int kWidth = 320, kHeight = 240;

    void SetUp() override {
        StaticResets::ResetAll();
        ::setenv("LP_NUM_THREADS", "2", 0);
        std::string error;
        auto backend = OffscreenBackend::Create(error);
        ASSERT_TRUE(backend) << "offscreen drawing is not available: " << error;
        drawing_ = backend.get();
        EngineOptions options;
        options.screenWidth = kWidth;
        options.screenHeight = kHeight;
        StartEngine(options, std::move(backend));
    }

    void TearDown() override {
#ifdef VEMLAK_SCREENSHOT_DIR
        if (!frame_.rgba.empty()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::filesystem::path dir(VEMLAK_SCREENSHOT_DIR);
            std::filesystem::create_directories(dir);
            std::string error;
            Png::Write(dir / (std::string(info->test_suite_name()) + "." + info->name() + ".png"),
                       frame_, error);
        }
#endif
        EngineTest::TearDown();
    }

    void Draw() {
        Frames(1);
        frame_ = drawing_->ReadFrame();
    }

    Color32 Pixel(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(frame_.height - 1 - y) * frame_.width + x) * 4;
        return {frame_.rgba[i], frame_.rgba[i + 1], frame_.rgba[i + 2], frame_.rgba[i + 3]};
    }
    static bool Near(Color32 a, Color expected, int tolerance = 8) {
        Color32 e(expected);
        return std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance &&
               std::abs(a.b - e.b) <= tolerance;
    }
    // Pixels in [x0, x1) x [y0, y1) not near the colour.
    int CountNot(int x0, int y0, int x1, int y1, Color c, int tolerance = 8) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!Near(Pixel(x, y), c, tolerance)) ++n;
        return n;
    }

    GLBackend* drawing_ = nullptr;
    PixelImage frame_;
};

TEST_F(UiPixelTest, ASmallUiOverAScene) {
    // The scene: a red cube before a camera that clears to a dark blue.
    auto* camGo = GameObject::Create("Camera");
    camGo->transform()->position({0, 0, -6});
    auto* cam = camGo->AddComponent<Camera>();
    cam->clearFlags(CameraClearFlags::SolidColor);
    cam->backgroundColor(kSky);
    GameObject* cube = CreatePrimitive(PrimitiveType::Cube);
    auto* m = Material::Create(Shader::Find("Unlit/Color"), "Cube");
    m->color(kCube);
    cube->GetComponent<MeshRenderer>()->sharedMaterial(m);
    cube->transform()->localScale({3, 3, 3});

    Canvas* canvas = MakeCanvas();
    // A panel on the left with a title text and a button.
    Image* panel = MakeImage(canvas, "Panel", {-100, 0}, {110, 220}, kPanel);
    RectTransform* titleRect = MakeCentred(panel, "Title", {0, 85}, {100, 30});
    auto* title = titleRect->gameObject()->AddComponent<Text>();
    title->text("<b>Menu</b>");
    title->fontSize(22);
    title->alignment(TextAnchor::MiddleCenter);
    auto button = MakeButton(panel, "Play", {0, 30}, {90, 36});
    button.button->targetGraphic()->color(kButton);
    RectTransform* labelRect =
        uitest::MakeRect(button.button, "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* label = labelRect->gameObject()->AddComponent<Text>();
    label->text("Play");
    label->fontSize(16);
    label->alignment(TextAnchor::MiddleCenter);
    label->raycastTarget(false);
    // Over the cube's middle: the overlay draws over the 3D camera.
    Image* badge = MakeImage(canvas, "Badge", {0, 0}, {30, 30}, Color::white());
    // A half-transparent group over the sky at the top right.
    Image* veil = MakeImage(canvas, "Veil", {120, 90}, {60, 40}, Color::white());
    veil->gameObject()->AddComponent<CanvasGroup>()->alpha(0.5f);
    // A masked scroll list at the lower right: six rows of 30 in a view of 100.
    RectTransform* view = MakeCentred(canvas, "View", {110, -50}, {80, 100});
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = MakeRect(view, "Content", {0, 1}, {1, 1}, {0, 0}, {0, 180}, {0.5f, 1});
    auto* rows = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    rows->_childControlWidth = true;
    rows->_childForceExpandHeight = false;
    for (int i = 0; i < 6; ++i) MakeImage(content, "Row", {0, 0}, {10, 30}, kRows[i % 2]);
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content(content);
    Draw();

    const Vector2 c(kWidth / 2.0f, kHeight / 2.0f);
    // Overlay over the 3D camera: the badge is white where the cube is red around it.
    EXPECT_TRUE(Near(Pixel(160, 120), Color::white())) << Pixel(160, 120);
    EXPECT_TRUE(Near(Pixel(160 + 25, 120), kCube)) << Pixel(185, 120);
    EXPECT_TRUE(Near(Pixel(5, 5), kSky)) << Pixel(5, 5);
    // The title's pixels are inside its rectangle and nowhere around it on the panel.
    const int tx0 = int(c.x - 100 - 50), ty0 = int(c.y + 85 - 15);
    const int inText = CountNot(tx0, ty0, tx0 + 100, ty0 + 30, kPanel, 30);
    EXPECT_GT(inText, 60) << "the text drew glyphs";
    EXPECT_EQ(CountNot(tx0, ty0 - 12, tx0 + 100, ty0 - 2, kPanel), 0) << "nothing below the title";
    // The button on the panel, its label in the middle.
    EXPECT_TRUE(Near(Pixel(int(c.x - 140), int(c.y + 30)), kButton)) << Pixel(20, 150);
    EXPECT_GT(CountNot(int(c.x - 120), int(c.y + 22), int(c.x - 80), int(c.y + 38), kButton, 30),
              20);
    // Half alpha: half white, half sky.
    const Color half = (Color::white() + kSky) * 0.5f;
    EXPECT_TRUE(Near(Pixel(int(c.x + 120), int(c.y + 90)), half, 6)) << Pixel(280, 210);
    // The list shows its first rows in the view and nothing below it (rows 4 to 6 hang
    // 80 units under the view's bottom edge at y = 20).
    EXPECT_TRUE(Near(Pixel(int(c.x + 110), int(c.y) - 50 + 50 - 15), kRows[0])) << Pixel(270, 105);
    EXPECT_TRUE(Near(Pixel(int(c.x + 110), int(c.y) - 50 + 50 - 45), kRows[1])) << Pixel(270, 75);
    EXPECT_EQ(CountNot(int(c.x + 72), 2, int(c.x + 148), int(c.y) - 50 - 50 - 1, kSky), 0)
        << "the mask hides the rows below the view";
    // Draw order keeps consecutive graphics of one texture and clip together: the panel, the
    // title's glyphs, the button, its label, the badge with the veil, the masked rows.
    EXPECT_EQ(CanvasUpdate::stats().batches, 6);
    (void)badge;
}

TEST_F(UiPixelTest, SoftMaskEdgesFadeAndSortingOrdersStack) {
    Canvas* back = MakeCanvas("Back", 1);
    Canvas* front = MakeCanvas("Front", 2);
    MakeImage(front, "Top", {0, 0}, {100, 100}, Color::red());
    MakeImage(back, "Under", {0, 0}, {200, 200}, Color::blue());
    // A soft-edged mask: the image fades over the last 20 units inside the mask.
    RectTransform* mask = MakeCentred(back, "Mask", {-120, 0}, {60, 60});
    mask->gameObject()->AddComponent<RectMask2D>()->softness({20, 20});
    MakeImage(mask, "Masked", {0, 0}, {200, 200}, Color::white());
    Draw();
    EXPECT_TRUE(Near(Pixel(160, 120), Color::red())) << "the higher sorting order is on top";
    EXPECT_TRUE(Near(Pixel(160 + 80, 120), Color::blue()));
    // Masked white: full inside, fading towards the edge, nothing outside.
    EXPECT_TRUE(Near(Pixel(40, 120), Color::white())) << Pixel(40, 120);
    const Color32 edge = Pixel(40 - 25, 120);
    EXPECT_GT(edge.r, 20);
    EXPECT_LT(edge.r, 235) << "half way into the soft edge";
    EXPECT_TRUE(Near(Pixel(40 - 35, 120), Color::black())) << Pixel(5, 120);
    // Sorting order changes take effect at the next frame.
    front->sortingOrder(0);
    Draw();
    EXPECT_TRUE(Near(Pixel(160, 120), Color::blue()));
}

}  // namespace

namespace {

TEST_F(UiPixelTest, ARawImageShowsItsTextureThroughItsUvRect) {
    Canvas* canvas = MakeCanvas();
    Texture2D* t = Texture2D::Create(2, 1);
    t->filterMode(FilterMode::Point);
    t->SetPixel(0, 0, Color::red());
    t->SetPixel(1, 0, Color::green());
    t->Apply();
    RectTransform* whole = MakeCentred(canvas, "Whole", {-60, 0}, {100, 100});
    whole->gameObject()->AddComponent<RawImage>()->texture(t);
    RectTransform* half = MakeCentred(canvas, "Half", {60, 0}, {100, 100});
    auto* right = half->gameObject()->AddComponent<RawImage>();
    right->texture(t);
    right->uvRect(Rect(0.5f, 0, 0.5f, 1));
    Draw();
    EXPECT_TRUE(Near(Pixel(160 - 60 - 25, 120), Color::red())) << Pixel(75, 120);
    EXPECT_TRUE(Near(Pixel(160 - 60 + 25, 120), Color::green())) << Pixel(125, 120);
    EXPECT_TRUE(Near(Pixel(160 + 60 - 25, 120), Color::green())) << "only the right half";
}

}  // namespace
