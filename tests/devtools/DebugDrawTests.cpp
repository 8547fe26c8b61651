/*
 * Replaces the line functions behind the debug and gizmo slots with recorders and counts the lines
 * that the wire shapes send. Filled shapes do not pass through these recorders; their vertices are
 * read from the immediate-draw world list instead. Expected counts follow from radius, arc length
 * and buffer size, and the log shows when input is refused or a limit is met.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "devtools/DebugDraw.h"
#include "platform/math/Quaternion.h"
#include "platform/render/ImmediateDraw.h"
#include "platform/render/Shader.h"
#include "support/EngineFixture.h"

using platform::Color;
using platform::Vector3;

namespace {

struct Line {
    Vector3 from, to;
};

// Every line of the debug and gizmo slots is recorded instead of drawn.
class DebugDrawTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DebugDraw::SetDrawLineFunction(
            DebugDraw::EDrawLineFunc::Debug,
            DebugDraw::DDrawLineFunc([this](const Vector3& a, const Vector3& b, const Color&) {
                debug_.push_back({a, b});
            }));
        DebugDraw::SetDrawLineFunction(
            DebugDraw::EDrawLineFunc::Gizmos,
            DebugDraw::DDrawLineFunc([this](const Vector3& a, const Vector3& b, const Color&) {
                gizmo_.push_back({a, b});
            }));
    }
    // The recorders hold the fixture's this pointer, so they are taken out before it is destroyed;
    // a line drawn later would otherwise be written to a dead object.
    void TearDown() override {
        DebugDraw::SetDrawLineFunction(DebugDraw::EDrawLineFunc::Debug, {});
        DebugDraw::SetDrawLineFunction(DebugDraw::EDrawLineFunc::Gizmos, {});
        EngineTest::TearDown();
    }
    static int Triangles() {
        // The list holds plain vertices, three to a triangle.
        return static_cast<int>(platform::ImmediateDraw::world(true).triangles.size() / 3);
    }

    std::vector<Line> debug_, gizmo_;
};

struct ShapeCase {
    const char* name;
    std::function<void()> draw;
    std::size_t lines;
};

TEST_F(DebugDrawTest, LineCountsPerShape) {
    const Color c = Color::white();
    const Vector3 o(0, 0, 0);
    // Circles take the circumference divided by the arc length, rounded up, with at least 4
    // segments: 6.283 / 0.5 gives 13, while an arc of 10 would give 1 and is raised to 4.
    // Cylinders use three lines per segment, for two rings and the uprights: 6.283 / 1 gives 7,
    // hence 21. The plane of size 3 has 4 lines in each direction.
    const ShapeCase cases[] = {
        {"box", [&] { DebugDraw::DrawBox(o, Vector3(1, 2, 3), c); }, 12},
        {"star", [&] { DebugDraw::DrawStar(o, 0.5f, 1.0f, c); }, 24},
        {"rectangle", [&] { DebugDraw::DrawRectangleXZ(o, 2, 1, c); }, 4},
        {"circle r1 arc10", [&] { DebugDraw::DrawCircle(o, 1, 10, c); }, 4},
        {"circleXZ r1 arc0.5", [&] { DebugDraw::DrawCircleXZ(o, 1, 0.5f, c); }, 13},
        {"cylinder r1 arc10", [&] { DebugDraw::DrawCylinder(o, 1, 2, 10, c); }, 12},
        {"cylinder r1 arc1", [&] { DebugDraw::DrawCylinder(o, 1, 2, 1, c); }, 21},
        {"line", [&] { DebugDraw::DrawLine(o, Vector3(1, 0, 0), c); }, 1},
        {"plane 3 res 1", [&] { DebugDraw::DrawPlane(o, Vector3(0, 1, 0), 3, c); }, 8},
    };
    for (const ShapeCase& s : cases) {
        // The recorder only appends, so the lines of the previous shape have to go first.
        debug_.clear();
        s.draw();
        EXPECT_EQ(debug_.size(), s.lines) << s.name;
    }
}

TEST_F(DebugDrawTest, ThePlaneGridRunsFromMinusOneToTwo) {
    // The hint along z settles the grid's directions, so its lines run along x and z and the
    // extremes can be read from those coordinates. Four lines each way, at -1, 0, 1 and 2, leave
    // the grid off centre around the origin.
    DebugDraw::DrawPlane(Vector3(0, 0, 0), Vector3(0, 1, 0), 3, Color::white(), Vector3(0, 0, 1));
    ASSERT_EQ(debug_.size(), 8u);
    float lo = 1e9f, hi = -1e9f;
    for (const Line& l : debug_)
        for (const Vector3& p : {l.from, l.to}) {
            EXPECT_NEAR(p.y, 0.0f, 1e-5f);
            lo = std::min({lo, p.x, p.z});
            hi = std::max({hi, p.x, p.z});
        }
    EXPECT_NEAR(lo, -1.0f, 1e-5f);
    EXPECT_NEAR(hi, 2.0f, 1e-5f);

    debug_.clear();
    // This hint is parallel to the normal, so no part of it lies in the plane to take a grid
    // direction from. Its length of 2 makes no difference.
    DebugDraw::DrawPlane(Vector3(0, 0, 0), Vector3(0, 1, 0), 3, Color::white(), Vector3(0, 2, 0));
    EXPECT_TRUE(debug_.empty()) << "a hint along the normal gives no direction";
}

TEST_F(DebugDrawTest, AnOverrideHoldsForOneOperation) {
    // Two overrides are set with no drawing between them; the second is refused with a log
    // message.
    DebugDraw::DrawLineFunc(DebugDraw::EDrawLineFunc::Gizmos);
    DebugDraw::DrawLineFunc(DebugDraw::EDrawLineFunc::Debug);
    EXPECT_TRUE(log_.Contains("Override draw-line function already set"));
    DebugDraw::DrawBox(Vector3(0, 0, 0), Vector3(1, 1, 1), Color::white());
    EXPECT_EQ(gizmo_.size(), 12u) << "the first override is kept";
    EXPECT_TRUE(debug_.empty());
    // The box above used up the override with all of its 12 lines, not just the first, so this one
    // goes to the debug slot again.
    DebugDraw::DrawBox(Vector3(0, 0, 0), Vector3(1, 1, 1), Color::white());
    EXPECT_EQ(debug_.size(), 12u);
    EXPECT_EQ(gizmo_.size(), 12u);
}

TEST_F(DebugDrawTest, UnusableLengthsDrawNothingAndWarn) {
    // NaN compares false with any number, so a plain test for values at or below 0 would let it
    // through, and infinity is above 0 as well. Both need to be caught apart from zero and
    // negative lengths.
    const float bad[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity()};
    for (float arc : bad) {
        // Cleared for each value, and again before the sector, so that a message left by an
        // earlier call cannot satisfy the check.
        log_.Clear();
        DebugDraw::DrawCircle(Vector3(0, 0, 0), 1, arc, Color::white());
        DebugDraw::DrawCylinder(Vector3(0, 0, 0), 1, 1, arc, Color::white());
        EXPECT_TRUE(debug_.empty()) << arc;
        EXPECT_TRUE(log_.Contains("Arc length must be a number above 0")) << arc;
        log_.Clear();
        DebugDraw::DrawCircleSectorImmediate(Vector3(0, 0, 0), platform::Quaternion::identity(), 0,
                                             1, 0, 1, arc, Color::white(), Color::white());
        EXPECT_EQ(Triangles(), 0) << arc;
        EXPECT_TRUE(log_.Contains("Largest edge length must be a number above 0")) << arc;
    }
}

TEST_F(DebugDrawTest, SectorsFanFromTheCentreAndNeverOverrunTheBuffer) {
    // Inner radius 0: one inner vertex, one triangle per outer segment.
    DebugDraw::DrawCircleSectorImmediate(Vector3(0, 0, 0), platform::Quaternion::identity(), 0, 1,
                                         0, 1, 0.25f, Color::white(), Color::clear());
    // An arc of radius 1 over an angle of 1 is 1 long, and edges of at most 0.25 split it into 4
    // segments.
    EXPECT_EQ(Triangles(), 4);
    // Without clearing, the triangles of this sector would be counted with those of the next.
    platform::ImmediateDraw::Clear();

    // A ring: both rings' vertices are used.
    DebugDraw::DrawCircleSectorImmediate(Vector3(0, 0, 0), platform::Quaternion::identity(), 1, 2,
                                         0, 1, 0.25f, Color::white(), Color::clear());
    // The outer arc is 2 long and gives 8 segments. With an inner radius of 1 the inner edge needs
    // triangles of its own, so the total must exceed 8.
    EXPECT_GT(Triangles(), 8);
    platform::ImmediateDraw::Clear();

    // Far more vertices than the buffer holds: each vertex the buffer takes is transformed
    // once, so the calls count what was written.
    int written = 0;
    DebugDraw::DTransformFunc count([&](const Vector3& p) {
        ++written;
        return p;
    });
    // An arc of 1e9 with edges of 1 asks for a billion segments. The output has to stay within the
    // buffer and still contain something, and the log has to say that the buffer was too small.
    DebugDraw::DrawCircleSectorImmediate(Vector3(0, 0, 0), platform::Quaternion::identity(), 0,
                                         1.0e9f, 0, 1, 1.0f, Color::white(), Color::clear(), count);
    EXPECT_LE(written, DebugDraw::_vertexBufferSize);
    EXPECT_GT(written, 0);
    EXPECT_TRUE(log_.Contains(
        "[DebugDraw.DrawCircleSectorImmediate] Vertex buffer still too small after attempted fix"));
    written = 0;
    // The outer arc, 1000 * 6 / 0.01, asks for 600000 segments, so the limit must also hold when a
    // ring puts vertices on both edges.
    DebugDraw::DrawCircleSectorImmediate(Vector3(0, 0, 0), platform::Quaternion::identity(), 500,
                                         1000, 0, 6, 0.01f, Color::white(), Color::clear(), count);
    EXPECT_LE(written, DebugDraw::_vertexBufferSize);
}

TEST_F(DebugDrawTest, WithoutItsShaderNothingIsFilledAndTheShaderIsSoughtAgain) {
    // With the shader gone no material can be had, so the fill draws nothing and CheckMaterial
    // reports false.
    platform::Shader::Unregister(DebugDraw::SHADER_NAME);
    DebugDraw::DrawTriImmediate(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0),
                                Color::white(), Color::white());
    EXPECT_EQ(Triangles(), 0);
    EXPECT_FALSE(DebugDraw::CheckMaterial());
    // The loop takes each source by value, so renaming changes the copy that is registered and not
    // the built-in entry.
    for (platform::ShaderSource source : platform::detail::BuiltinShaders()) {
        if (source.name != "Hidden/Internal-Colored") continue;
        source.name = DebugDraw::SHADER_NAME;
        platform::Shader::Register(std::move(source));
    }
    // Filled now, which shows that the earlier failure was not remembered: the shader is looked up
    // again once it is registered.
    DebugDraw::DrawQuadImmediate(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 1, 0),
                                 Vector3(0, 1, 0), Color::white(), Color::white());
    EXPECT_EQ(Triangles(), 2);
    // This list holds vertices too, two to a line, so four edges make 8.
    EXPECT_EQ(platform::ImmediateDraw::world(true).lines.size(), 8u) << "four edges";
}

}  // namespace
