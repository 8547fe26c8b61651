/*
 * Builds a rope's particles from a blueprint and changes its length by adding or removing them.
 * Positions are in world space, and the per-particle arrays run in parallel, with one rest length
 * fewer than there are particles. InsertAfter and RemoveParticle keep those arrays and the group
 * indices in step. RopeSolver is a friend and works on the same state.
 */
#include "platform/physics/ParticleRope.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/RopeSolver.h"

namespace platform {

void ParticleRope::OnEnable() {
    // Particles that already exist are kept, so enabling again does not reset the rope.
    if (positions_.empty()) BuildFromFields();
}

void ParticleRope::BuildFromFields() {
    RopeBlueprint bp;
    bp.thickness = thickness_;
    bp.particleSpacing = particleSpacing_;
    const Vector3 dir = (endPoint_ - startPoint_).normalized();
    RopeControlPoint a, b;
    a.position = startPoint_;
    a.inTangent = -dir;
    a.outTangent = dir;
    a.name = "start";
    b.position = endPoint_;
    b.inTangent = -dir;
    b.outTangent = dir;
    b.color = Color::red();
    b.name = "end";
    bp.controlPoints = {a, b};
    SetBlueprint(bp);
    // Has to follow SetBlueprint, as ChangeLength does nothing with fewer than two particles.
    if (length_ > 0.0f) ChangeLength(length_, 0.5f);
}

void ParticleRope::SetBlueprint(const RopeBlueprint& blueprint) {
    blueprint_ = blueprint;
    std::vector<Vector3> local;
    blueprint.Sample(local, masses_, radii_, groups_);
    positions_.clear();
    for (const Vector3& p : local) positions_.push_back(transform()->TransformPoint(p));
    // Equal to the current positions, so the rope starts without motion.
    previous_ = positions_;
    velocities_.assign(positions_.size(), Vector3::zero());
    rest_.clear();
    // Measured after the transform is applied, so its scale is part of the rest lengths.
    for (std::size_t i = 0; i + 1 < positions_.size(); ++i)
        rest_.push_back((positions_[i + 1] - positions_[i]).magnitude());
}

int ParticleRope::GroupParticle(int group) const {
    if (group < 0 || group >= static_cast<int>(groups_.size())) return -1;
    // The index goes stale when ChangeLength adds or removes particles, so look it up again
    // afterwards.
    return groups_[group];
}

float ParticleRope::restLength() const {
    float total = 0;
    for (float r : rest_) total += r;
    return total;
}

float ParticleRope::CalculateLength() const {
    float total = 0;
    for (std::size_t i = 0; i + 1 < positions_.size(); ++i)
        total += (positions_[i + 1] - positions_[i]).magnitude();
    return total;
}

float ParticleRope::MaxStretch() const {
    float worst = 0;
    for (std::size_t i = 0; i < rest_.size(); ++i)
        if (rest_[i] > 1e-6f)
            worst = std::max(worst, (positions_[i + 1] - positions_[i]).magnitude() / rest_[i]);
    return worst;
}

// Needs a particle at i + 1, since the new one takes the average of both neighbours. Groups beyond
// i move up by one to stay on their particles.
void ParticleRope::InsertAfter(int i, const Vector3& at, float restBefore, float restAfter) {
    positions_.insert(positions_.begin() + i + 1, at);
    previous_.insert(previous_.begin() + i + 1, at);
    velocities_.insert(velocities_.begin() + i + 1, (velocities_[i] + velocities_[i + 1]) * 0.5f);
    masses_.insert(masses_.begin() + i + 1, (masses_[i] + masses_[i + 1]) * 0.5f);
    radii_.insert(radii_.begin() + i + 1, (radii_[i] + radii_[i + 1]) * 0.5f);
    rest_[i] = restBefore;
    rest_.insert(rest_.begin() + i + 1, restAfter);
    for (int& g : groups_)
        if (g > i) ++g;
}

// Takes inner particles only, as it needs a segment on both sides. A group on the removed particle
// falls back to the one before it.
void ParticleRope::RemoveParticle(int i) {
    // The removed particle's segments merge into one.
    rest_[i - 1] += rest_[i];
    rest_.erase(rest_.begin() + i);
    positions_.erase(positions_.begin() + i);
    previous_.erase(previous_.begin() + i);
    velocities_.erase(velocities_.begin() + i);
    masses_.erase(masses_.begin() + i);
    radii_.erase(radii_.begin() + i);
    for (int& g : groups_)
        if (g >= i) g = std::max(g - 1, 0);
}

void ParticleRope::ChangeLength(float length, float mu) {
    if (positions_.size() < 2 || !std::isfinite(length)) return;
    length = std::max(length, 0.01f);
    const float spacing = std::max(blueprint_.particleSpacing, 0.01f);
    // The segment at the cursor takes the change; particles come and go beside it, so the
    // others keep their spacing.
    int s = std::clamp(static_cast<int>(std::floor(std::clamp(mu, 0.0f, 1.0f) * rest_.size())), 0,
                       static_cast<int>(rest_.size()) - 1);
    float delta = length - restLength();
    if (delta > 0) {
        rest_[s] += delta;
        int added = 0;
        // With spacing 0.25, a segment of 1.0 gains three particles and ends as four segments of
        // 0.25. Each pass splits off one spacing and keeps the total.
        while (rest_[s] > 1.5f * spacing) {
            const float total = rest_[s];
            const Vector3 a = positions_[s], b = positions_[s + 1];
            Vector3 at = Vector3::Lerp(a, b, spacing / total);
            // A long pay-out lands many particles on one short segment. Set off to the side
            // in turn, they unfold into the rope; on one line they could stay folded.
            Vector3 dir = b - a;
            Vector3 side = Vector3::Cross(dir, Vector3::up());
            // A vertical segment has no cross product with up, so right stands in. If the two ends
            // coincide, both fail and no offset is made.
            if (side.sqrMagnitude() < 1e-8f) side = Vector3::Cross(dir, Vector3::right());
            if (side.sqrMagnitude() > 1e-12f)
                at += side.normalized() * (0.5f * spacing * ((added++ % 2) ? -1.0f : 1.0f));
            InsertAfter(s, at, spacing, total - spacing);
            ++s;
        }
        return;
    }
    float remove = -delta;
    while (remove > 0) {
        const float spare = rest_[s] - 0.5f * spacing;
        const int last = static_cast<int>(positions_.size()) - 1;
        // Normally the particle after the segment goes; on the last segment it is the one before,
        // so the rope's ends are never removed.
        const int victim = s + 1 < last ? s + 1 : s;
        // Merging leaves the total unchanged, so remove is taken off only here. With spacing 0.25
        // and 0.4 to remove, 0.25 grows to 0.5, then 0.75, and ends at 0.35.
        if (remove <= spare || victim <= 0 || victim >= last) {
            rest_[s] = std::max(rest_[s] - remove, 0.001f);
            break;
        }
        // Merge the segment with its neighbour by dropping the particle between them.
        RemoveParticle(victim);
        // The merged segment lies just before the dropped particle, whichever side was chosen.
        s = victim - 1;
    }
}

RopeSolver* ParticleRope::solver() const {
    return GetComponentInParent<RopeSolver>();
}

void ParticleRope::Describe(TypeBuilder<ParticleRope>& type) {
    type.Base<Behaviour>()
        .Field("startPoint", &ParticleRope::startPoint_)
        .Field("endPoint", &ParticleRope::endPoint_)
        .Field("thickness", &ParticleRope::thickness_)
        .Field("particleSpacing", &ParticleRope::particleSpacing_)
        .Field("length", &ParticleRope::length_);
}

VEMLAK_REGISTER_TYPE(ParticleRope, "ParticleRope", "ParticleRope") {
    ParticleRope::Describe(type);
}

}  // namespace platform
