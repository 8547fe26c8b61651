/*
 * Gathers a step's touching collider pairs and plays them back as hook calls, in two passes so
 * that no hook runs while Bullet's manifolds are being read. Collect fills current_, then Deliver
 * moves it into previous_ and merges it with the older pairs. Deliver must follow each Collect,
 * because the next Collect discards whatever is still in current_. Hooks can destroy objects, so
 * pairs hold Refs that are checked again between calls. An exception from a hook is reported and
 * does not stop the remaining ones.
 */
#include "platform/physics/ContactDispatcher.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

// Reads the stored velocity because the solver has already changed Bullet's own by the time
// contacts are collected. A collider without a body counts as standing still.
Vector3 VelocityOf(const Collider* c) {
    const Rigidbody* rb = c->state().proxy.body;
    return rb ? rb->state().preStepVelocity : Vector3::zero();
}

// The columns follow the order of Phase, whose value is cast to the index, so the two must change
// together.
const char* HookName(bool trigger, int phase) {
    static const char* names[2][3] = {{"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"},
                                      {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"}};
    return names[trigger ? 1 : 0][phase];
}

}  // namespace

// Forgets pairs without sending exits. Pairs that still touch at the next Collect enter again.
void ContactDispatcher::Clear() {
    previous_.clear();
    current_.clear();
}

void ContactDispatcher::Collect(btDispatcher& dispatcher, float contactOffset) {
    current_.clear();
    const PhysicsWorld& world = PhysicsWorld::Instance();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = manifold->getContactPoint(j);
            // Bullet keeps points for shapes that are near but not touching, with a positive
            // distance for the gap. With an offset of 0.01, a gap of 0.02 is dropped, while 0.005
            // or an overlap of -0.1 is kept.
            if (pt.getDistance() > contactOffset) continue;
            // Looked up per point and not per manifold, since one body can carry several colliders
            // and the index tells which was hit.
            Collider* c0 = world.ColliderOf(manifold->getBody0(), pt.m_index0);
            Collider* c1 = world.ColliderOf(manifold->getBody1(), pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            if (!c0->state().live || !c1->state().live) continue;
            // Bullet's body order is not the id order. Ids 7 and 3 become the key (3, 7) whichever
            // comes first; otherwise one lasting contact could show up under two keys and appear
            // to exit and enter.
            const bool swap = c1->GetInstanceID() < c0->GetInstanceID();
            Collider* first = swap ? c1 : c0;
            Collider* second = swap ? c0 : c1;
            Key key{first->GetInstanceID(), second->GetInstanceID()};
            // Points from several manifolds can belong to the same pair, so they gather in one
            // entry and the pair-wide values are set only when it is created.
            auto [it, fresh] = current_.try_emplace(key);
            Pair& pair = it->second;
            if (fresh) {
                pair.first = Ref<Collider>(first);
                pair.second = Ref<Collider>(second);
                pair.trigger = first->isTrigger() || second->isTrigger();
                pair.relativeVelocity = VelocityOf(second) - VelocityOf(first);
            }
            // Bullet's normal points from body 1 to body 0.
            Vector3 normal = FromBt(pt.m_normalWorldOnB);
            // After this the normal points towards the first collider, which makes the impulse
            // summed below the one acting on the first side.
            if (swap) normal = -normal;
            ContactPoint cp;
            cp.point = FromBt((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f);
            cp.normal = normal;
            cp.separation = pt.getDistance();
            cp.thisCollider = first;
            cp.otherCollider = second;
            pair.points.push_back(cp);
            pair.impulse += normal * pt.getAppliedImpulse();
        }
    }
}

void ContactDispatcher::Deliver() {
    // Walk both ordered maps together: keys only in the new map enter, keys in both stay,
    // keys only in the old one exit. A pair that changed kind exits and enters again.
    std::map<Key, Pair> previous = std::move(previous_);
    previous_ = std::move(current_);
    // A moved-from map is valid but its contents are unspecified, so it is emptied explicitly.
    current_.clear();
    auto p = previous.begin();
    auto c = previous_.begin();
    // With old keys (1, 2) and (3, 4) and new keys (1, 2) and (2, 5), the calls are stay for (1,
    // 2), enter for (2, 5) and exit for (3, 4).
    while (p != previous.end() || c != previous_.end()) {
        if (c == previous_.end() || (p != previous.end() && p->first < c->first)) {
            DeliverPair(p->second, Phase::Exit);
            ++p;
        } else if (p == previous.end() || c->first < p->first) {
            DeliverPair(c->second, Phase::Enter);
            ++c;
        } else {
            if (p->second.trigger != c->second.trigger) {
                // The exit uses the old pair, so it goes out as the kind of hook that the earlier
                // enter used.
                DeliverPair(p->second, Phase::Exit);
                DeliverPair(c->second, Phase::Enter);
            } else {
                DeliverPair(c->second, Phase::Stay);
            }
            ++p;
            ++c;
        }
    }
}

void ContactDispatcher::DeliverPair(const Pair& pair, Phase phase) {
    Collider* a = pair.first.get();
    Collider* b = pair.second.get();
    // A destroyed collider is never handed to a hook, and its own side is gone.
    if (!a || !b) return;
    DeliverSide(a, b, pair, true, phase);
    // The first side's hooks may have destroyed either collider.
    a = pair.first.get();
    b = pair.second.get();
    if (!a || !b) return;
    DeliverSide(b, a, pair, false, phase);
}

void ContactDispatcher::DeliverSide(Collider* self, Collider* other, const Pair& pair,
                                    bool firstSide, Phase phase) {
    if (!self->isLive()) return;
    std::unique_ptr<Collision> record;
    // Trigger hooks receive the other collider itself, so no record is built and a null one is
    // passed along unused.
    if (!pair.trigger) {
        record = std::make_unique<Collision>();
        record->collider_ = Ref<Collider>(other);
        record->gameObject_ = Ref<GameObject>(other->gameObject());
        Rigidbody* body = other->attachedRigidbody();
        record->rigidbody_ = Ref<Rigidbody>(body);
        record->transform_ = Ref<Transform>(body ? body->transform() : other->transform());
        // Stored values are from the first side's view. If the first is at rest and the second
        // moves at (0, -3, 0), the first is told (0, -3, 0) and the second (0, 3, 0).
        record->relativeVelocity_ = firstSide ? pair.relativeVelocity : -pair.relativeVelocity;
        record->impulse_ = firstSide ? pair.impulse : -pair.impulse;
        // An exit is delivered from the last step that touched, so its contact list stays empty,
        // though the velocity and impulse of that step are still passed.
        if (phase != Phase::Exit) {
            record->contacts_.reserve(pair.points.size());
            // Copied by value because the pair is shared by both sides and must keep the first
            // side's view.
            for (ContactPoint cp : pair.points) {
                if (!firstSide) {
                    cp.normal = -cp.normal;
                    std::swap(cp.thisCollider, cp.otherCollider);
                }
                record->contacts_.push_back(cp);
            }
        }
    }
    // Taken before any hook runs, since the first round may destroy this collider or the body's
    // object. The body's object is left null when it is the collider's own, so its behaviours are
    // not called twice.
    Ref<Collider> selfRef(self);
    GameObject* own = self->gameObject();
    Rigidbody* body = self->attachedRigidbody();
    Ref<GameObject> bodyObject(body && body->gameObject() != own ? body->gameObject() : nullptr);
    CallHooks(own, other, record.get(), pair.trigger, phase);
    if (GameObject* extra = bodyObject.get(); extra && selfRef)
        CallHooks(extra, other, record.get(), pair.trigger, phase);
}

void ContactDispatcher::CallHooks(GameObject* target, Collider* other, Collision* collision,
                                  bool trigger, Phase phase) {
    if (!target || !target->activeInHierarchy()) return;
    // The list is copied first because a hook may add or remove components, which would upset a
    // loop over the live list.
    std::vector<Ref<Behaviour>> behaviours;
    for (const auto& c : target->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.emplace_back(b);
    Ref<Collider> otherRef(other);
    Ref<GameObject> targetRef(target);
    for (const Ref<Behaviour>& ref : behaviours) {
        Behaviour* b = ref.get();
        // Hooks may destroy or deactivate what the later ones would be told about. Contact
        // hooks reach disabled behaviours too, so they can enable themselves on contact.
        if (!b || !otherRef || !targetRef || !target->activeInHierarchy()) continue;
        // Caught around each call, so one failing behaviour does not keep the others from hearing
        // the contact.
        try {
            switch (phase) {
                case Phase::Enter:
                    trigger ? b->OnTriggerEnter(other) : b->OnCollisionEnter(collision);
                    break;
                case Phase::Stay:
                    trigger ? b->OnTriggerStay(other) : b->OnCollisionStay(collision);
                    break;
                case Phase::Exit:
                    trigger ? b->OnTriggerExit(other) : b->OnCollisionExit(collision);
                    break;
            }
        } catch (const std::exception& e) {
            World::ReportHookException(b, HookName(trigger, static_cast<int>(phase)), &e);
        } catch (...) {
            // Something other than a std::exception was thrown, so there is no exception object to
            // pass on.
            World::ReportHookException(b, HookName(trigger, static_cast<int>(phase)), nullptr);
        }
    }
}

}  // namespace platform
