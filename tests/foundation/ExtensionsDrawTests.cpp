/*
 * Submits the meshes of an object hierarchy for drawing at a chosen place, without moving the
 * object itself. The first test reads the list of submissions, the second reads pixels of the
 * rendered picture, and the last checks the box that encloses a hierarchy's meshes in local space.
 * Submissions last for one frame, so each picture needs its own Draw call on the object before the
 * frame is rendered.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/ExtensionsDraw.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Graphics.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/PrimitiveMeshes.h"
#include "support/OffscreenFixture.h"

using namespace platform;

namespace {

// A red box with a small green box as its child, parked far outside the view.
class ExtensionsDrawTest : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        body_ = MakeShape(PrimitiveType::Cube, Color::red(), Vector3(100, 0, 0));
        GameObject* knob = MakeShape(PrimitiveType::Cube, Color::green(), Vector3::zero());
        // The parent is set without keeping the world position, and the local values follow. The
        // knob is a cube of side 0.5 centred at height 1, so it reaches from 0.75 to 1.25 above
        // the body's centre.
        knob->transform()->SetParent(body_->transform(), false);
        knob->transform()->localPosition(Vector3(0, 1, 0));
        knob->transform()->localScale(Vector3(0.5f, 0.5f, 0.5f));
        // A layer different from the body's lets the tests tell the two submissions apart.
        knob->layer(3);
    }
    GameObject* body_ = nullptr;
};

TEST_F(ExtensionsDrawTest, EachMeshIsSubmittedAtTheMatrixLastRendererFirst) {
    // An identity matrix, so the body must land at the origin although it stands at x = 100, and
    // the knob at its local offset.
    const Matrix4x4 m = Matrix4x4::TRS(Vector3(0, 0, 0), Quaternion::identity(), Vector3::one());
    Extensions::Draw(body_, m);
    // A reference to the live list, so the entries of the second call show up below at indexes 2
    // and 3.
    const auto& submitted = Graphics::submittedMeshes();
    ASSERT_EQ(submitted.size(), 2u);
    EXPECT_EQ(submitted[0].layer, 3) << "the knob, found last, comes first";
    EXPECT_EQ(submitted[0].matrix.MultiplyPoint3x4(Vector3::zero()), Vector3(0, 1, 0));
    EXPECT_EQ(submitted[1].layer, 0);
    EXPECT_EQ(submitted[1].matrix.MultiplyPoint3x4(Vector3::zero()), Vector3::zero());
    EXPECT_TRUE(submitted[1].anyCamera);

    // An explicit layer replaces the layers of both objects; the call above kept 3 and 0.
    Extensions::Draw(body_, Vector3::zero(), Quaternion::identity(), Vector3::one(), nullptr, 7);
    EXPECT_EQ(submitted[2].layer, 7);
    EXPECT_EQ(submitted[3].layer, 7);
    Frames(1);
    EXPECT_TRUE(Graphics::submittedMeshes().empty()) << "dropped once the frame is drawn";

    EXPECT_THROW(Extensions::Draw(nullptr, m), std::invalid_argument);
}

TEST_F(ExtensionsDrawTest, SubmittedMeshesAreDrawnForOneFrameByTheirCamera) {
    Camera* cam = MakeCamera();
    // At scale 2 the body covers -1 to 1 in height and the knob 1.5 to 2.5. The pixel below the
    // middle therefore hits red and the one above it green.
    Extensions::Draw(body_, Vector3::zero(), Quaternion::identity(), Vector3(2, 2, 2));
    Draw();
    EXPECT_TRUE(Near(Pixel(kSize / 2, kSize / 2 - 10), Color::red()))
        << Pixel(kSize / 2, kSize / 2 - 10);
    EXPECT_TRUE(Near(Pixel(kSize / 2, kSize / 2 + 20), Color::green()))
        << Pixel(kSize / 2, kSize / 2 + 20);

    Draw();
    EXPECT_FALSE(Near(Pixel(kSize / 2, kSize / 2 - 10), Color::red())) << "gone the next frame";

    GameObject* other = GameObject::Create("Other");
    auto* otherCam = other->AddComponent<Camera>();
    // Disabled, so it draws nothing itself, and the submission meant for it must not appear in the
    // other camera's picture.
    otherCam->enabled(false);
    Extensions::Draw(body_, Vector3::zero(), Quaternion::identity(), Vector3(2, 2, 2), otherCam);
    Draw();
    EXPECT_FALSE(Near(Pixel(kSize / 2, kSize / 2 - 10), Color::red())) << "only for its camera";

    // Clears bit 6 and leaves the other layers visible. The mask stays in force for the last
    // picture, which still shows the shape because no layer is passed there and the objects keep 0
    // and 3.
    cam->cullingMask(~(1 << 6));
    Extensions::Draw(body_, Vector3::zero(), Quaternion::identity(), Vector3(2, 2, 2), cam, 6);
    Draw();
    EXPECT_FALSE(Near(Pixel(kSize / 2, kSize / 2 - 10), Color::red()))
        << "a layer the camera skips";

    // The picture kept for the test shows the submission again, a little turned.
    Extensions::Draw(body_, Vector3::zero(), Quaternion::Euler(20, 30, 0), Vector3(2, 2, 2), cam);
    Draw();
    EXPECT_TRUE(Near(Pixel(kSize / 2, kSize / 2 - 10), Color::red()))
        << Pixel(kSize / 2, kSize / 2 - 10);
}

TEST_F(ExtensionsDrawTest, LocalMeshBoundsHoldEveryMeshAndTheOrigin) {
    const Bounds b = Extensions::GetLocalMeshBounds(body_);
    EXPECT_EQ(b.min(), Vector3(-0.5f, -0.5f, -0.5f));
    // The top is the knob's: 1 + 0.25 = 1.25. The body's own position does not enter.
    EXPECT_EQ(b.max(), Vector3(0.5f, 1.25f, 0.5f));

    GameObject* lone = GameObject::Create("Lone");
    lone->transform()->position(Vector3(3, 3, 3));
    GameObject* far = MakeShape(PrimitiveType::Cube, Color::white(), Vector3::zero());
    far->transform()->SetParent(lone->transform(), false);
    far->transform()->localPosition(Vector3(4, 0, 0));
    // The parent has no mesh and the child covers x from 3.5 to 4.5. The minimum is still 0
    // because the parent's origin is always included.
    const Bounds withOrigin = Extensions::GetLocalMeshBounds(lone);
    EXPECT_EQ(withOrigin.min(), Vector3(0, -0.5f, -0.5f));
    EXPECT_EQ(withOrigin.max(), Vector3(4.5f, 0.5f, 0.5f));
}

}  // namespace
