/*
 * Builds the scene that the nav tests share on top of the physics fixture. SetUp lays the ground;
 * a test then places its walls, calls AddSurface and creates agents, in that order, so that the
 * surface finds the walls in place. FramesUntil drives the simulation from there.
 */
#pragma once

#include <string>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/PhysicsFixture.h"

// A 20 x 20 ground at height 0, a surface over everything, and helpers for walls.
class NavTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // The box is centred at -0.5 and 1 high, so its top lies at 0; x and z run from -10 to 10.
        MakeBox("Ground", platform::Vector3(0, -0.5f, 0), platform::Vector3(20, 1, 20));
    }
    platform::NavMeshSurface* AddSurface() {
        surface_ =
            platform::GameObject::Create("Surface")->AddComponent<platform::NavMeshSurface>();
        return surface_;
    }
    static platform::GameObject* Wall(const std::string& name, float x0, float x1, float z) {
        return MakeBox(name, platform::Vector3((x0 + x1) * 0.5f, 1.0f, z),
                       platform::Vector3(x1 - x0, 2.0f, 1.0f));
    }
    static float Length(const platform::NavMeshPath& p) {
        float total = 0;
        for (std::size_t i = 1; i < p.corners().size(); ++i)
            total += (p.corners()[i] - p.corners()[i - 1]).magnitude();
        return total;
    }
    platform::NavMeshAgent* MakeAgent(const std::string& name, const platform::Vector3& at) {
        auto* go = platform::GameObject::Create(name);
        go->transform()->position(at);
        return go->AddComponent<platform::NavMeshAgent>();
    }
    // Frames until the condition holds; the number of frames taken, or -1.
    template <typename F>
    int FramesUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Frames(1);
        }
        // Checks once more after the last frame, so success on exactly that frame returns limit,
        // not -1.
        return done() ? limit : -1;
    }

    platform::NavMeshSurface* surface_ = nullptr;
};
