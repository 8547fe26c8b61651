/*
 * Measures nearest-hit ray casts over one static scene twice: through the engine's
 * Physics::Raycast, then through Bullet's own rayTest on the world the engine filled. The gap
 * between the two is what the engine's layer costs. Each benchmark starts its engine first and
 * only then builds the scene, whose objects go into that engine's world.
 */
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <random>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace platform;

constexpr int kRays = 1000;
constexpr int kColliders = 300;

EngineOptions Options() {
    EngineOptions options;
    options.loadFirstScene = false;
    options.openStore = false;
    return options;
}

// 300 boxes, spheres and capsules scattered over a 60 x 60 field on a few layers, and 1,000
// seeded rays across it.
struct RayScene {
    std::vector<Vector3> origins, directions;

    RayScene() {
        // The fixed seed gives both benchmarks the same scene. C++ leaves the order of the draws
        // within one call's arguments open, so compare times from one build only.
        std::mt19937 random(11);
        std::uniform_real_distribution<float> field(-30, 30), height(0, 4), size(0.5f, 2.5f);
        for (int i = 0; i < kColliders; ++i) {
            GameObject* go = GameObject::Create("Thing");
            go->transform()->position(Vector3(field(random), height(random), field(random)));
            // Yaw spans the full circle: -30 to 30 times 6 is -180 to 180 degrees.
            go->transform()->eulerAngles(Vector3(0, field(random) * 6, 0));
            // Four layers against three shapes repeat every 12 objects, so each pairing occurs 25
            // times.
            go->layer(i % 4);
            switch (i % 3) {
                case 0:
                    go->AddComponent<BoxCollider>()->size(
                        Vector3(size(random), size(random), size(random)));
                    break;
                case 1:
                    go->AddComponent<SphereCollider>()->radius(size(random) * 0.5f);
                    break;
                default:
                    go->AddComponent<CapsuleCollider>()->height(size(random) * 2);
                    break;
            }
        }
        for (int i = 0; i < kRays; ++i) {
            origins.emplace_back(field(random), height(random), field(random));
            directions.push_back(
                Vector3(field(random), height(random) - 2, field(random)).normalized());
        }
        // No frame runs before the rays, so the poses set above must be pushed into the physics
        // world here.
        Physics::SyncTransforms();
    }
};

// The engine's nearest-hit rays, with the default mask and triggers.
void BM_Raycast1000(benchmark::State& state) {
    Engine engine(Options());
    engine.Start();
    RayScene scene;
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRays; ++i) {
            RaycastHit hit;
            hits += Physics::Raycast(scene.origins[i], scene.directions[i], hit, 50.0f) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    // The count runs over all iterations; dividing gives hits per pass, from 0 to 1,000.
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_Raycast1000);

// Baseline: the same rays straight into the same Bullet world.
void BM_BulletRayTest1000(benchmark::State& state) {
    Engine engine(Options());
    engine.Start();
    RayScene scene;
    btCollisionWorld& world = PhysicsWorld::Instance().collisionWorld();
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRays; ++i) {
            const Vector3& o = scene.origins[i];
            // Bullet takes end points, and the directions have unit length, so this matches the
            // 50-unit limit above.
            const Vector3 t = o + scene.directions[i] * 50.0f;
            btVector3 from(o.x, o.y, o.z), to(t.x, t.y, t.z);
            // Made anew for each ray, because it keeps the closest hit fraction, which would
            // shorten the next ray.
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            world.rayTest(from, to, cb);
            hits += cb.hasHit() ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_BulletRayTest1000);

}  // namespace
