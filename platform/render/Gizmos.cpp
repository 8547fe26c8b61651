/*
 * Keeps one shared colour and on/off flag, and passes lines to ImmediateDraw, without depth
 * testing, while the flag is on.
 */
#include "platform/render/Gizmos.h"

#include "platform/render/ImmediateDraw.h"

namespace platform {
namespace {

struct State {
    Color color = Color::white();
    bool drawn = false;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

Color Gizmos::color() {
    return S().color;
}

void Gizmos::color(const Color& value) {
    S().color = value;
}

void Gizmos::DrawLine(const Vector3& from, const Vector3& to) {
    // Lines asked for while the flag is off are dropped, not kept.
    if (S().drawn) ImmediateDraw::Line(from, to, S().color, false);
}

bool Gizmos::drawn() {
    return S().drawn;
}

void Gizmos::drawn(bool value) {
    S().drawn = value;
}

}  // namespace platform
