/*
 * Checks the triangles that UI graphics produce and how a world-space label turns with the camera.
 * The mesh tests call PopulateMesh directly on a UIGeometry that writes into a local UIDrawCanvas,
 * then compare vertex counts, areas, positions and texture coordinates without running a frame.
 * Begin comes before PopulateMesh because it hands the geometry its transform, here the identity,
 * so positions come out in the rectangle's own units. The label test does run a frame, and after
 * that the canvas update by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/render/UIDrawList.h"
#include "platform/ui/CanvasUpdate.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/WorldLabel.h"
#include "support/EngineFixture.h"
#include "support/UiBuilder.h"

using namespace platform;

namespace {

class GraphicGeometryTest : public EngineTest {
protected:
    // The triangles an image gives for a 100 x 50 rectangle at the origin's lower left.
    UIDrawCanvas Mesh(Image& image) {
        UIDrawCanvas out;
        UIGeometry geometry(out);
        geometry.Begin(Matrix4x4::identity(), nullptr, false, Rect(), Vector2());
        image.PopulateMesh(geometry, Rect(0, 0, 100, 50), Color::white());
        return out;
    }
    // Sums half the absolute cross product of each vertex triple, so winding does not matter, but
    // overlapping triangles would count twice. A mesh without vertices gives 0.
    static float Area(const UIDrawCanvas& mesh) {
        float area = 0.0f;
        for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
            const Vector3 a = mesh.vertices[i].position, b = mesh.vertices[i + 1].position,
                          c = mesh.vertices[i + 2].position;
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return area;
    }
    Sprite* BorderedSprite() {
        Texture2D* t = Texture2D::Create(40, 40);
        return Sprite::Create(t, Rect(), 100.0f, Vector4(10, 5, 10, 5));
    }
};

TEST_F(GraphicGeometryTest, ImagesAreSimpleSlicedOrFilled) {
    Canvas* canvas = uitest::MakeCanvas();
    Image* image = uitest::MakeImage(canvas, "Image", {0, 0}, {100, 50});
    struct Case {
        const char* name;
        Image::Type type;
        Image::FillMethod method;
        float amount;
        int origin;
        std::size_t vertices;
        float area;
    };
    // Counts are three vertices per triangle. Sliced gives nine patches of two triangles, 9 x 6 =
    // 54. The radial counts fit a fan round the centre: a quarter passes one corner and takes two
    // triangles, three quarters pass three corners and take four, hence 12. Areas are the fill
    // amount times 100 x 50, such as 0.75 x 5000 = 3750.
    const Case cases[] = {
        {"simple", Image::Type::Simple, Image::FillMethod::Horizontal, 1, 0, 6, 5000},
        {"sliced", Image::Type::Sliced, Image::FillMethod::Horizontal, 1, 0, 54, 5000},
        {"filled across by 0.3", Image::Type::Filled, Image::FillMethod::Horizontal, 0.3f, 0, 6,
         1500},
        {"filled up by 0.5", Image::Type::Filled, Image::FillMethod::Vertical, 0.5f, 0, 6, 2500},
        {"radial quarter", Image::Type::Filled, Image::FillMethod::Radial360, 0.25f, 0, 6, 1250},
        {"radial three quarters", Image::Type::Filled, Image::FillMethod::Radial360, 0.75f, 2, 12,
         3750},
        {"radial none", Image::Type::Filled, Image::FillMethod::Radial360, 0, 0, 0, 0},
    };
    image->sprite(BorderedSprite());
    // One image serves all the cases, so each sets type, method, amount and origin; one left out
    // would carry over from the case before.
    for (const Case& c : cases) {
        image->type(c.type);
        image->fillMethod(c.method);
        image->fillAmount(c.amount);
        image->_fillOrigin = c.origin;
        const UIDrawCanvas mesh = Mesh(*image);
        EXPECT_EQ(mesh.vertices.size(), c.vertices) << c.name;
        EXPECT_NEAR(Area(mesh), c.area, 0.5f) << c.name;
    }
    // The slices keep the border's size: 10 units at the left, 5 at the bottom.
    image->type(Image::Type::Sliced);
    const UIDrawCanvas sliced = Mesh(*image);
    std::vector<float> xs, ys;
    for (const UIVertex& v : sliced.vertices) {
        xs.push_back(v.position.x);
        ys.push_back(v.position.y);
    }
    // The inner lines are 10 and 100 - 10 = 90. The search uses exact float equality, so a slice
    // edge that is slightly off counts as absent.
    for (float x : {0.0f, 10.0f, 90.0f, 100.0f})
        EXPECT_NE(std::find(xs.begin(), xs.end(), x), xs.end()) << x;
    for (float y : {0.0f, 5.0f, 45.0f, 50.0f})
        EXPECT_NE(std::find(ys.begin(), ys.end(), y), ys.end()) << y;
    EXPECT_EQ(image->preferredWidth(), 40.0f);
}

TEST_F(GraphicGeometryTest, ARawImageUsesItsTextureAndUvRect) {
    Canvas* canvas = uitest::MakeCanvas();
    RectTransform* rt = uitest::MakeCentred(canvas, "Raw", {0, 0}, {64, 32});
    auto* raw = rt->gameObject()->AddComponent<RawImage>();
    RenderTexture* target = RenderTexture::Create(128, 64);
    raw->texture(target);
    raw->uvRect(Rect(0.5f, 0, 0.5f, 1));
    UIDrawCanvas out;
    UIGeometry geometry(out);
    geometry.Begin(Matrix4x4::identity(), nullptr, false, Rect(), Vector2());
    raw->PopulateMesh(geometry, rt->rect(), Color::white());
    ASSERT_EQ(out.batches.size(), 1u);
    EXPECT_EQ(out.batches[0].texture, target);
    // The uv rectangle starts at u 0.5 and is 0.5 wide, so the lower left corner, vertex 0, gets
    // (0.5, 0) and the upper right, vertex 2, gets (1, 1).
    EXPECT_EQ(out.vertices[0].uv, Vector2(0.5f, 0.0f));
    EXPECT_EQ(out.vertices[2].uv, Vector2(1.0f, 1.0f));
    // Half of the 128 texels across are shown, which gives 64.
    EXPECT_EQ(raw->preferredWidth(), 64.0f);
}

TEST_F(GraphicGeometryTest, AWorldLabelFacesTheCameraBeforeLayout) {
    auto* camGo = GameObject::Create("Camera");
    camGo->tag("MainCamera");
    camGo->AddComponent<Camera>();
    camGo->transform()->position({5, 3, -4});
    camGo->transform()->LookAt(Vector3(0, 0, 10));
    Canvas* label = uitest::MakeCanvas("Label");
    label->renderMode(RenderMode::WorldSpace);
    label->gameObject()->AddComponent<WorldLabel>();
    label->transform()->position({0, 0, 10});
    Frames(1);
    // Rotations are compared, not directions to the camera: the label takes on the camera's own
    // orientation.
    EXPECT_LT(Quaternion::Angle(label->transform()->rotation(), camGo->transform()->rotation()),
              0.01f);
    camGo->transform()->LookAt(Vector3(0, 5, 10));
    // No frame runs after the camera turns, so the canvas update alone has to bring the label
    // round.
    CanvasUpdate::Run();
    EXPECT_LT(Quaternion::Angle(label->transform()->rotation(), camGo->transform()->rotation()),
              0.01f);
}

}  // namespace
