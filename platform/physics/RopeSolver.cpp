#include "platform/physics/RopeSolver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_set>

#include <btBulletDynamicsCommon.h>

#include "platform/core/EngineServices.h"
#include "platform/core/FrameTimings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ParticleRope.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/RopeAttachment.h"

namespace platform {
namespace {

std::vector<RopeSolver*>& Registry() {
    static std::vector<RopeSolver*> solvers;
    return solvers;
}

// The colliders whose Bullet boxes meet a box.
struct Gather : btBroadphaseAabbCallback {
    int layers;
    std::vector<Collider*> found;
    std::unordered_set<Collider*> seen;

    void Add(Collider* c) {
        if (!c || !c->isLive() || c->isTrigger()) return;
        if (!((static_cast<unsigned>(layers) >> c->gameObject()->layer()) & 1u)) return;
        if (seen.insert(c).second) found.push_back(c);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        auto* p =
            object ? static_cast<const detail::PhysicsProxy*>(object->getUserPointer()) : nullptr;
        if (!p || p->placeholder) return true;
        if (p->collider) {
            Add(p->collider);
        } else if (p->body) {
            for (Collider* c : p->body->state().children) Add(c);
        }
        return true;
    }
};

struct Pin {
    int particle;
    Vector3 from, to;
    RopeAttachment* attachment;
};

// A collider near the rope, where physics last saw it.
struct Near {
    Collider* collider;
    SyncedShapeFrame frame;
    float reach = 0.0f;  // the bounding sphere's radius with room for rounding

    // Whether the point is farther than `distance` from the shape's surface for sure.
    bool Beyond(const Vector3& point, float distance) const {
        const float r = reach + distance;
        return r < 0.0f || (point - frame.boundCentre).sqrMagnitude() > r * r;
    }
};

// Keeps a point of the given radius out of a collider; returns whether it had to move it.
// A point that stood near the collider at `from` (before this pass) and that the pass
// carried across the collider's middle, or right through it, goes back out on the side it
// came from: onto the outer side of the collider's tangent plane at `from`. Pushed out where
// it is instead, it would leave by the far side of a thin collider.
bool Collide(const Near& c, const Vector3& from, Vector3& at, float radius, float speculative) {
    // Clear of the collider's sphere before and after the pass: nothing to do.
    if (c.Beyond(from, radius + speculative) && c.Beyond(at, radius)) return false;
    Vector3 before;
    const float was = c.frame.SignedDistance(from, before) - radius;
    Vector3 normal;
    const float d = c.frame.SignedDistance(at, normal) - radius;
    if (was < speculative) {
        const float gap = was + Vector3::Dot(at - from, before);
        bool crossed = d < 0 && Vector3::Dot(normal, before) < 0;
        if (!crossed && d >= 0 && gap < 0) {
            Vector3 unused;
            crossed = c.frame.SignedDistance((from + at) * 0.5f, unused) - radius < 0;
        }
        if (crossed && gap < 0) {
            at -= before * gap;
            return true;
        }
    }
    if (d >= 0) return false;
    at -= normal * d;
    return true;
}

}  // namespace

void RopeSolver::OnEnable() {
    auto& all = Registry();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void RopeSolver::OnDisable() {
    std::erase(Registry(), this);
}

const std::vector<RopeSolver*>& RopeSolver::All() {
    return Registry();
}

void RopeSolver::StepAll(float dt) {
    std::vector<Ref<RopeSolver>> solvers;
    for (RopeSolver* s : Registry()) solvers.emplace_back(s);
    for (const Ref<RopeSolver>& s : solvers)
        if (s) s->Step(dt);
}

void RopeSolver::Step(float dt) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    contacts_.clear();
    if (dt > 0) {
        for (ParticleRope* rope : gameObject()->GetComponentsInChildren<ParticleRope>())
            if (rope->isActiveAndEnabled() && rope->hasParticles()) StepRope(*rope, dt);
    }
    const auto simulated = Clock::now();
    AddFrameRopeSolverSeconds(std::chrono::duration<double>(simulated - start).count());
    // The report goes out every step: a listener rebuilds its picture from it.
    onCollision_.Invoke(this, contacts_);
    AddFrameBehaviourSeconds(std::chrono::duration<double>(Clock::now() - simulated).count());
}

void RopeSolver::StepRope(ParticleRope& rope, float dt) {
    auto& pos = rope.positions_;
    auto& prev = rope.previous_;
    auto& vel = rope.velocities_;
    const auto& rest = rope.rest_;
    const auto& radii = rope.radii_;
    const int n = static_cast<int>(pos.size());
    const int steps = std::clamp(substeps_, 1, 64);
    const int iterations = std::clamp(iterations_, 1, 256);
    const float h = dt / static_cast<float>(steps);

    std::vector<Pin> pins;
    std::vector<char> pinned(n, 0);
    for (RopeAttachment* a : rope.GetComponents<RopeAttachment>()) {
        if (!a->isActiveAndEnabled()) continue;
        const int p = rope.GroupParticle(a->particleGroup());
        Vector3 to;
        if (p < 0 || !a->PinPosition(rope, to)) continue;
        pins.push_back(Pin{p, pos[p], to, a});
        pinned[p] = 1;
    }

    // Colliders near the rope, with room for this step's travel.
    float maxRadius = 0;
    Vector3 lo = pos[0], hi = pos[0];
    for (int i = 0; i < n; ++i) {
        lo = Vector3::Min(lo, pos[i]);
        hi = Vector3::Max(hi, pos[i]);
        maxRadius = std::max(maxRadius, radii[i]);
        const Vector3 travel = vel[i] * dt;
        lo = Vector3::Min(lo, pos[i] + travel);
        hi = Vector3::Max(hi, pos[i] + travel);
    }
    for (const Pin& p : pins) {
        lo = Vector3::Min(lo, p.to);
        hi = Vector3::Max(hi, p.to);
    }
    const float pad = maxRadius + std::max(collisionMargin_, 0.0f) + 0.1f;
    lo -= Vector3::one() * pad;
    hi += Vector3::one() * pad;
    PhysicsWorld& physics = PhysicsWorld::Instance();
    physics.PrepareQuery();
    Gather gather;
    gather.layers = collisionLayers_;
    physics.collisionWorld().getBroadphase()->aabbTest(btVector3(lo.x, lo.y, lo.z),
                                                       btVector3(hi.x, hi.y, hi.z), gather);
    // What the rope is tied to does not push it away: its ends sit inside it.
    // Each with a sphere round it, so that a particle clear of the sphere skips the exact
    // distance: it cannot touch, nor be nearer than a collider already found.
    std::vector<Near> near;
    for (Collider* c : gather.found) {
        bool tiedTo = false;
        for (const Pin& p : pins) {
            Transform* target = p.attachment->target();
            if (target && c->transform()->IsChildOf(target)) tiedTo = true;
        }
        Near entry{c, SyncedShapeFrame{}, 0.0f};
        if (!tiedTo && c->SyncedFrame(entry.frame)) {
            // Room for rounding, so the skip never drops a contact the exact test would find.
            entry.reach = entry.frame.boundRadius * (1.0f + 1e-4f) + 1e-4f;
            near.push_back(entry);
        }
    }

    std::vector<Vector3> pred(n);
    std::vector<Vector3> safe(n);
    // A collider this close to where a particle stood holds it on that side.
    const float speculative = std::max(collisionMargin_, 0.0f) + maxRadius;
    std::vector<char> touching(n, 0);
    const float keep = std::exp(-std::max(damping_, 0.0f) * h);
    std::vector<Vector3> pull(pins.size(), Vector3::zero());

    for (int s = 0; s < steps; ++s) {
        const float alpha = static_cast<float>(s + 1) / static_cast<float>(steps);
        for (int i = 0; i < n; ++i) {
            prev[i] = pos[i];
            if (pinned[i]) continue;
            vel[i] = (vel[i] + gravity_ * h) * keep;
            pred[i] = pos[i] + vel[i] * h;
        }
        for (const Pin& p : pins) pred[p.particle] = Vector3::Lerp(p.from, p.to, alpha);
        std::fill(touching.begin(), touching.end(), 0);

        for (int it = 0; it < iterations; ++it) {
            // Where each particle stood before this pass moved it: outside the colliders, or
            // as near their surface as the last pass could bring it.
            safe = pred;
            for (int i = 0; i + 1 < n; ++i) {
                const float wi = pinned[i] ? 0.0f : 1.0f / std::max(rope.masses_[i], 1e-6f);
                const float wj = pinned[i + 1] ? 0.0f : 1.0f / std::max(rope.masses_[i + 1], 1e-6f);
                if (wi + wj <= 0) continue;
                const Vector3 d = pred[i + 1] - pred[i];
                const float len = d.magnitude();
                if (len < 1e-9f) continue;
                const Vector3 corr = d * ((len - rest[i]) / (len * (wi + wj)));
                pred[i] += corr * wi;
                pred[i + 1] -= corr * wj;
            }
            for (int i = 0; i < n; ++i) {
                if (pinned[i]) continue;
                for (const Near& c : near) {
                    if (Collide(c, safe[i], pred[i], radii[i], speculative)) touching[i] = 1;
                }
            }
            // A stretched segment is longer than a thin collider is wide: its two particles
            // can stand either side of it while the segment cuts through. Its middle, the
            // deepest point of such a cut, is held out, carrying both ends.
            for (int i = 0; i + 1 < n; ++i) {
                const float wi = pinned[i] ? 0.0f : 1.0f;
                const float wj = pinned[i + 1] ? 0.0f : 1.0f;
                if (wi + wj <= 0) continue;
                const float radius = 0.5f * (radii[i] + radii[i + 1]);
                const Vector3 safeMid = (safe[i] + safe[i + 1]) * 0.5f;
                for (const Near& c : near) {
                    Vector3 mid = (pred[i] + pred[i + 1]) * 0.5f;
                    const Vector3 was = mid;
                    if (!Collide(c, safeMid, mid, radius, speculative)) continue;
                    // Moving the ends by these shares moves the middle where it must go.
                    const Vector3 push = (mid - was) * (2.0f / (wi + wj));
                    pred[i] += push * wi;
                    pred[i + 1] += push * wj;
                    if (wi > 0) touching[i] = 1;
                    if (wj > 0) touching[i + 1] = 1;
                }
            }
        }
        for (int i = 0; i < n; ++i) {
            if (pinned[i]) continue;
            if (touching[i] && friction_ > 0) {
                // Friction takes part of the sliding along the surface.
                Vector3 normal;
                float best = 1e30f;
                Vector3 bestNormal = Vector3::up();
                for (const Near& c : near) {
                    if (c.Beyond(pred[i], best)) continue;
                    const float d = c.frame.SignedDistance(pred[i], normal);
                    if (d < best) {
                        best = d;
                        bestNormal = normal;
                    }
                }
                const Vector3 moved = pred[i] - prev[i];
                const Vector3 along = moved - bestNormal * Vector3::Dot(moved, bestNormal);
                pred[i] -= along * std::clamp(friction_, 0.0f, 1.0f);
            }
            vel[i] = (pred[i] - prev[i]) / h;
            pos[i] = pred[i];
        }
        for (std::size_t k = 0; k < pins.size(); ++k) {
            const int p = pins[k].particle;
            pos[p] = pred[p];
            vel[p] = (pred[p] - prev[p]) / h;
            // How hard the taut rope pulls on the pinned end.
            for (int q : {p - 1, p + 1}) {
                if (q < 0 || q >= n || pinned[q]) continue;
                const Vector3 d = pos[q] - pos[p];
                const float len = d.magnitude();
                const float over = len - rest[std::min(p, q)];
                if (over > 0 && len > 1e-6f)
                    pull[k] += d / len * (over * rope.masses_[q] / (h * h));
            }
        }
    }

    // A dynamic attachment hands the pull to its target's body.
    for (std::size_t k = 0; k < pins.size(); ++k) {
        if (pins[k].attachment->attachmentType() != RopeAttachment::AttachmentType::Dynamic)
            continue;
        Transform* t = pins[k].attachment->target();
        Rigidbody* rb = t ? t->GetComponentInParent<Rigidbody>() : nullptr;
        if (rb && !rb->isKinematic())
            rb->AddForceAtPosition(pull[k] / static_cast<float>(steps), pos[pins[k].particle]);
    }

    // The report: per particle, every collider within the margin.
    Ref<ParticleRope> ropeRef(&rope);
    for (int i = 0; i < n; ++i) {
        for (const Near& c : near) {
            if (c.Beyond(pos[i], radii[i] + collisionMargin_)) continue;
            Vector3 normal;
            const float d = c.frame.SignedDistance(pos[i], normal) - radii[i];
            if (d >= collisionMargin_) continue;
            RopeContact contact;
            contact.rope = ropeRef;
            contact.particle = i;
            contact.collider_ = Ref<Collider>(c.collider);
            contact.distance = d;
            contact.normal = normal;
            contact.point = pos[i] - normal * (d + radii[i]);
            contacts_.push_back(contact);
        }
    }
}

void RopeSolver::Describe(TypeBuilder<RopeSolver>& type) {
    type.Base<Behaviour>()
        .Field("gravity", &RopeSolver::gravity_)
        .Field("damping", &RopeSolver::damping_)
        .Field("substeps", &RopeSolver::substeps_)
        .Field("iterations", &RopeSolver::iterations_)
        .Field("collisionMargin", &RopeSolver::collisionMargin_)
        .Field("friction", &RopeSolver::friction_)
        .Field("collisionLayers", &RopeSolver::collisionLayers_);
}

VEMLAK_REGISTER_TYPE(RopeSolver, "RopeSolver", "RopeSolver") {
    RopeSolver::Describe(type);
}

namespace {
// After the rigid bodies of the same step (physics registers at 0).
[[maybe_unused]] const bool g_registered =
    EngineServices::Register(5, EngineServices::Hooks{
                                    [] { Registry().clear(); },
                                    [] { RopeSolver::StepAll(Time::fixedDeltaTime()); },
                                    nullptr,
                                    nullptr,
                                });
}  // namespace

}  // namespace platform
