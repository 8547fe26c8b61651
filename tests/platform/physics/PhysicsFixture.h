/*
 * Gives the physics tests an engine in step with its frames, short builders for colliders and
 * bodies, and a behaviour that records contact hooks. The record is one static list shared by all
 * ContactLog instances, so it shows the order of events across objects. Tests read it with Take
 * between phases, and SetUp empties it so that no lines carry over from the test before.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

// Writes every contact hook it hears as "Event:self<-other", with the step it came in.
class ContactLog : public platform::Behaviour {
public:
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    // Hands over the lines and leaves the list empty, so the next call returns only what came
    // after this one.
    static std::vector<std::string> Take() { return std::exchange(Lines(), {}); }

    // Filled by OnCollisionEnter alone; stay and exit leave just a line in the log.
    std::vector<platform::Collision> collisions;  // copies of the records heard

protected:
    void Note(const char* what, platform::Collider* other) {
        // A ball entering a zone that carries the log reads "TriggerEnter:Zone<-Ball". A null
        // collider is written as "none".
        Lines().push_back(std::string(what) + ":" + gameObject()->name() + "<-" +
                          (other ? other->gameObject()->name() : std::string("none")));
    }
    void OnTriggerEnter(platform::Collider* c) override { Note("TriggerEnter", c); }
    void OnTriggerStay(platform::Collider* c) override { Note("TriggerStay", c); }
    void OnTriggerExit(platform::Collider* c) override { Note("TriggerExit", c); }
    void OnCollisionEnter(platform::Collision* c) override {
        Note("CollisionEnter", c->collider());
        collisions.push_back(*c);
    }
    void OnCollisionStay(platform::Collision* c) override { Note("CollisionStay", c->collider()); }
    void OnCollisionExit(platform::Collision* c) override { Note("CollisionExit", c->collider()); }
};

// One frame is one physics step of 0.02 s.
class PhysicsTest : public EngineTest {
protected:
    void SetUp() override {
        StaticResets::ResetAll();
        platform::EngineOptions options;
        // Keep this equal to the fixed step: frames of 0.04 s would run two steps each and upset
        // tests that count steps by frames.
        options.frameSeconds = 0.02f;
        options.fixedDeltaTime = 0.02f;
        StartEngine(options);
        ContactLog::Lines().clear();
    }

    // The size is the full width, so a box of size 1 at z = 2 has its near face at 1.5. The object
    // has no body until AddBody gives it one.
    static platform::GameObject* MakeBox(const std::string& name, const platform::Vector3& at,
                                         const platform::Vector3& size, bool trigger = false,
                                         int layer = 0) {
        auto* go = platform::GameObject::Create(name);
        go->transform()->position(at);
        go->layer(layer);
        auto* box = go->AddComponent<platform::BoxCollider>();
        box->size(size);
        box->isTrigger(trigger);
        return go;
    }
    static platform::GameObject* MakeSphere(const std::string& name, const platform::Vector3& at,
                                            float radius, bool trigger = false, int layer = 0) {
        auto* go = platform::GameObject::Create(name);
        go->transform()->position(at);
        go->layer(layer);
        auto* s = go->AddComponent<platform::SphereCollider>();
        s->radius(radius);
        s->isTrigger(trigger);
        return go;
    }
    static platform::Rigidbody* AddBody(platform::GameObject* go, bool kinematic,
                                        bool gravity = true) {
        auto* rb = go->AddComponent<platform::Rigidbody>();
        rb->isKinematic(kinematic);
        rb->useGravity(gravity);
        return rb;
    }
};
