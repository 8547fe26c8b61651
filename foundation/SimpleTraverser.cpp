/*
 * Drives an object along a SimplePath, one step per frame while isPlaying is set. The pair
 * pathIndex and pathDist is the position on the path: each step adds the signed travel to
 * pathDist, lets the path resolve it, and stores the resolved pair for the next frame. When a step
 * runs past an end, the mode decides whether to stop, turn round or start over. The warps set the
 * same pair directly.
 */
#include "foundation/SimpleTraverser.h"

#include <array>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

using platform::Quaternion;
using platform::Vector3;

VEMLAK_REGISTER_TYPE(SimpleTraverser, "SimpleTraverser", "SimpleTraverser") {
    type.Base<platform::Behaviour>()
        .Field("mode", &SimpleTraverser::mode)
        .Field("path", &SimpleTraverser::path)
        .Field("pathIndex", &SimpleTraverser::pathIndex)
        .Field("pathDist", &SimpleTraverser::pathDist)
        .Field("speed", &SimpleTraverser::speed)
        .Field("rotationSpeed", &SimpleTraverser::rotationSpeed)
        .Field("autoPlay", &SimpleTraverser::autoPlay)
        .Field("isPlaying", &SimpleTraverser::isPlaying)
        .Field("reverse", &SimpleTraverser::reverse)
        .Method("Play", &SimpleTraverser::Play)
        .Method("Stop", &SimpleTraverser::Stop)
        .Method("WarpToStart", &SimpleTraverser::WarpToStart)
        .Method("WarpToEnd", &SimpleTraverser::WarpToEnd);
}

namespace {

// Indexed by the enum's numeric value, so the order here has to match PlaybackMode.
constexpr std::array<const char*, 6> kPlaybackModeNames{"Manual", "Single",   "Reverse",
                                                        "Loop",   "PingPong", "PingPongLoop"};

}  // namespace

const char* SimpleTraverser::PlaybackModeName(PlaybackMode value) {
    // A negative value becomes a huge unsigned one, so the single upper bound check covers both
    // sides and yields the empty string.
    const auto i = static_cast<std::size_t>(value);
    return i < kPlaybackModeNames.size() ? kPlaybackModeNames[i] : "";
}

std::optional<SimpleTraverser::PlaybackMode> SimpleTraverser::ParsePlaybackMode(
    std::string_view name) {
    for (std::size_t i = 0; i < kPlaybackModeNames.size(); ++i)
        if (name == kPlaybackModeNames[i]) return static_cast<PlaybackMode>(i);
    return std::nullopt;
}

void SimpleTraverser::Awake() {
    // Overwrites whatever isPlaying value was stored with the object; autoPlay alone decides how
    // it starts.
    isPlaying = autoPlay;
    if (mode == PlaybackMode::Reverse) WarpToEnd();
}

void SimpleTraverser::Update() {
    if (isPlaying) Traverse();
}

SimplePath* SimpleTraverser::UsablePath(const char* method) const {
    SimplePath* target = path.get();
    if (!target) {
        platform::Debug::LogError(std::string("[SimpleTraverser] ") + method + ": No path", this);
        return nullptr;
    }
    if (target->path.empty()) {
        platform::Debug::LogError(
            std::string("[SimpleTraverser] ") + method + ": The path has no points", this);
        return nullptr;
    }
    return target;
}

void SimpleTraverser::WarpToStart() {
    SimplePath* target = UsablePath("WarpToStart");
    if (!target) return;
    pathIndex = 0;
    pathDist = 0.0f;
    transform()->position(target->Traverse(0, 0.0f, 0.0f).position);
}

void SimpleTraverser::WarpToEnd() {
    SimplePath* target = UsablePath("WarpToEnd");
    if (!target) return;
    target->GetTotalDistance();  // builds the caches if they are missing
    // With segment lengths 3 and 4 this gives index 1 and distance 4. UsablePath has ruled out an
    // empty path, so back() has an element to read.
    pathIndex = static_cast<int>(target->distances.size()) - 1;
    pathDist = target->distances.back();
    transform()->position(target->Traverse(pathIndex, pathDist, 0.0f).position);
}

void SimpleTraverser::Traverse() {
    SimplePath* target = UsablePath("Traverse");
    if (!target) return;
    const float dt = platform::Time::deltaTime();
    // The sign comes from the reverse field alone, not from mode. The sum may be negative or
    // exceed the segment: at index 1, dist 0.5, walking back 1 gives -0.5, which the path resolves
    // to index 0, dist 2.5 if segment 0 is 3 long.
    const float s = pathDist + (reverse ? -1.0f : 1.0f) * speed * dt;
    const SimplePath::TraverseResult step = target->Traverse(pathIndex, s);

    platform::Transform* own = transform();
    // Read before the move below, since the look direction is the difference between the old and
    // new positions.
    const Vector3 current = own->position();
    // Walking back, the object keeps facing the path's forward direction.
    const Vector3 look = (reverse ? current - step.position : step.position - current).normalized();
    own->position(step.position);
    own->rotation(Quaternion::Lerp(own->rotation(), Quaternion::LookRotation(look, Vector3::up()),
                                   platform::Mathf::Clamp01(rotationSpeed * dt)));
    // Stored before the mode is applied, because Loop's WarpToStart resets both fields and must
    // have the last word.
    pathIndex = step.index;
    pathDist = step.dist;

    if (!step.ended) return;
    switch (mode) {
        case PlaybackMode::Single:
            isPlaying = false;
            break;
        case PlaybackMode::Loop:
            WarpToStart();
            break;
        case PlaybackMode::PingPong:
            isPlaying = false;
            // Playback stops at the end reached, and the flipped direction makes the next Play
            // walk back.
            reverse = !reverse;
            break;
        case PlaybackMode::PingPongLoop:
            reverse = !reverse;
            break;
        case PlaybackMode::Manual:
        case PlaybackMode::Reverse:
            break;
    }
    // Runs after the mode has been applied, so a handler that calls Play on a Single traverser is
    // not overruled.
    if (onComplete) onComplete();
}
