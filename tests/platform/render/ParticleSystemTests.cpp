/*
 * Steps a particle system through frames of 0.1 s and checks how many particles live, where they
 * are and what state the system reports. Make builds a system with fixed seed and settings, a test
 * then overrides fields and calls Play, and Counts samples the live particles frame by frame. The
 * expected numbers depend on the frame length set in SetUp, so changing it invalidates the count
 * tables.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Frames of 0.1 s, so rates read as particles per ten frames.
class ParticleSystemTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        EngineOptions options;
        options.frameSeconds = 0.1f;
        StartEngine(options);
    }

    // The object stays inactive while the fields are set, so activation at the end already sees
    // the chosen _playOnAwake and seed. The lifetime of 100 s outlasts these short runs, so
    // particles die only in tests that shorten it.
    ParticleSystem* Make(bool playOnAwake = false) {
        auto* go = GameObject::Create("Fx");
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->_playOnAwake = playOnAwake;
        ps->_autoRandomSeed = false;
        ps->_randomSeed = 42;
        ps->_startLifetime = 100;
        ps->_startSpeed = 1;
        go->SetActive(true);
        return ps;
    }

    // Steps before it samples, so the first entry is the count after one frame and not the count
    // at the call.
    std::vector<int> Counts(ParticleSystem* ps, int frames) {
        std::vector<int> out;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            out.push_back(ps->particleCount());
        }
        return out;
    }
};

TEST_F(ParticleSystemTest, CountsOverTimeForRatesAndBursts) {
    struct Case {
        const char* name;
        float rate;
        std::vector<ParticleBurst> bursts;
        float lifetime;
        std::vector<int> counts;  // after each of the first frames
    };
    // At 25 a second each frame earns 2.5 particles and the half carries over, giving 2, 5, 7, 10.
    // A burst reads as time, count, cycles, interval: {0.1, 4, 3, 0.2} fires at 0.1, 0.3 and 0.5
    // s, so in frames 1, 3 and 5. In the last case the particle born at 0.1 s is gone by 0.5 s,
    // just as a new one arrives, so the count settles at 4.
    const Case cases[] = {
        {"10 a second", 10, {}, 100, {1, 2, 3, 4, 5, 6}},
        {"25 a second", 25, {}, 100, {2, 5, 7, 10, 12, 15}},
        {"burst at 0", 0, {{0.0f, 30, 1, 0.01f}}, 100, {30, 30, 30, 30, 30, 30}},
        {"burst later", 0, {{0.25f, 5, 1, 0.01f}}, 100, {0, 0, 5, 5, 5, 5}},
        {"three cycles", 0, {{0.1f, 4, 3, 0.2f}}, 100, {4, 4, 8, 8, 12, 12}},
        {"rate and burst", 10, {{0.0f, 3, 1, 0.01f}}, 100, {4, 5, 6, 7, 8, 9}},
        {"short lives", 10, {}, 0.35f, {1, 2, 3, 4, 4, 4}},  // each lives 0.35 s
    };
    for (const Case& c : cases) {
        ParticleSystem* ps = Make();
        ps->_rateOverTime = c.rate;
        ps->_bursts = c.bursts;
        ps->_startLifetime = c.lifetime;
        ps->Play();
        EXPECT_EQ(Counts(ps, 6), c.counts) << c.name;
        Object::DestroyImmediate(ps->gameObject());
    }
}

TEST_F(ParticleSystemTest, BurstsRepeatEachLoopAndAFinishedSystemStops) {
    ParticleSystem* ps = Make();
    ps->_rateOverTime = 0;
    ps->_duration = 0.5f;
    ps->_bursts = {{0.0f, 2, 1, 0.01f}};
    ps->Play();
    // The loop is 0.5 s, or five frames, so the burst at time 0 comes again in the sixth frame.
    // The first two particles are still alive then, hence 4.
    EXPECT_EQ(Counts(ps, 10), (std::vector<int>{2, 2, 2, 2, 2, 4, 4, 4, 4, 4}));
    ps->_looping = false;
    ps->_startLifetime = 0.25f;
    // Clearing matters here: the four old particles have their long lifetime and would otherwise
    // be counted in the second run.
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(ps->isStopped());
    ps->Play();
    EXPECT_EQ(Counts(ps, 6), (std::vector<int>{2, 2, 2, 0, 0, 0}));
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, StopKeepsOrClearsTheLiveParticles) {
    ParticleSystem* ps = Make();
    ps->_rateOverTime = 10;
    ps->_startLifetime = 0.45f;
    ps->Play();
    Frames(3);
    // Called without arguments, Stop ends emission but leaves the three live particles to age.
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 3);
    // The rest live out their lives (born at 0.1, 0.2 and 0.3 s), no new one comes.
    EXPECT_EQ(Counts(ps, 5), (std::vector<int>{3, 3, 2, 1, 0}));
    ps->Play();
    Frames(2);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    Frames(2);
    // Unlike the stop above, Clear removes the particles and leaves the system playing.
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, ASeedGivesTheSameParticles) {
    // The seed is replaced before Play, so the whole run depends on it. The particles are
    // collected in a vector that outlives the destroyed system.
    auto run = [this](std::uint32_t seed) {
        ParticleSystem* ps = Make();
        ps->_randomSeed = seed;
        ps->_shape = ParticleSystemShapeType::Sphere;
        ps->_startSpeedMax = 3;
        ps->Play();
        Frames(5);
        std::vector<Particle> out;
        ps->GetParticles(out);
        Object::DestroyImmediate(ps->gameObject());
        return out;
    };
    auto a = run(7), b = run(7), c = run(8);
    // Make leaves the emission rate at its default, which yields one particle per frame here. The
    // assertion stops the test before the indexing below could run past the end.
    ASSERT_EQ(a.size(), 5u);
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_FALSE(a[0].position == c[0].position);
}

TEST_F(ParticleSystemTest, ShapesGravityColourAndLifetime) {
    ParticleSystem* ps = Make();
    ps->_rateOverTime = 0;
    ps->_shape = ParticleSystemShapeType::Cone;
    // With no radius and no angle the cone shrinks to a single axis, so the position can be
    // predicted: speed 2 for 0.5 s gives 1 unit along x.
    ps->_shapeRadius = 0;
    ps->_shapeAngle = 0;
    ps->_startSpeed = 2;
    ps->_startLifetime = 1;
    ps->_gravityModifier = 1;
    ps->_colorOverLifetimeEnabled = true;
    ps->_colorOverLifetime = Gradient(Color::white(), Color(1, 1, 1, 0));
    ps->_startColor = Color(1, 0, 0, 1);
    ps->transform()->rotation(Quaternion::Euler(0, 90, 0));  // +z of the system is world +x
    ps->_simulationSpace = ParticleSystemSimulationSpace::World;
    ps->Play();
    ps->Emit(1);
    Frames(5);
    const Particle& p = ps->particles().front();
    EXPECT_NEAR(p.remainingLifetime, 0.5f, 1e-4f);
    Vector3 at = ps->WorldPosition(p);
    EXPECT_NEAR(at.x, 1.0f, 1e-3f) << "along the cone's axis";
    EXPECT_LT(at.y, -0.5f) << "pulled down by gravity";
    // The start colour is multiplied by the gradient: red stays 1 * 1, while alpha has fallen from
    // 1 to 0.5 at half the lifetime.
    Color c = p.GetCurrentColor(*ps);
    EXPECT_NEAR(c.r, 1.0f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-3f) << "half-way through its life";
    // A sphere emits from inside its radius.
    ps->Clear();
    ps->_shape = ParticleSystemShapeType::Sphere;
    ps->_shapeRadius = 2;
    // Without speed or gravity the particles stay where they were born, so their distance from the
    // centre tests the shape alone.
    ps->_startSpeed = 0;
    ps->_gravityModifier = 0;
    ps->Emit(50);
    for (const Particle& q : ps->particles())
        EXPECT_LE((q.position - ps->transform()->position()).magnitude(), 2.0001f);
}

TEST_F(ParticleSystemTest, PlayOnAwakeAndDeactivation) {
    ParticleSystem* ps = Make(true);
    EXPECT_TRUE(ps->isPlaying());
    Frames(3);
    EXPECT_EQ(ps->particleCount(), 3);
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, ATemplateEffectIsMadeAndDestroyedAfterADelay) {
    WriteContent("resources/Puff.json", R"({"object": {"name": "Puff", "components": [
        {"type": "ParticleSystem", "fields": {"_rateOverTime": 0, "_bursts": [[0, 12, 1, 0.01]],
         "_startLifetime": 5, "_autoRandomSeed": false, "_randomSeed": 3, "_shape": 1}}]}})");
    Ref<GameObject> puffTemplate = Resources::Load<GameObject>("Puff");
    ASSERT_TRUE(puffTemplate);
    GameObject* puff = Instantiate(puffTemplate.get());
    // The reference turns false once the object is destroyed, which lets the test ask about it
    // without touching the raw pointer.
    Ref<GameObject> alive(puff);
    // The delay of 0.35 s falls between frames: after three frames (0.3 s) the effect must still
    // exist, after five (0.5 s) it must be gone.
    Object::Destroy(puff, 0.35f);
    Frames(1);
    auto* ps = puff->GetComponent<ParticleSystem>();
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_EQ(ps->_bursts.size(), 1u);
    Frames(2);
    EXPECT_TRUE(alive);
    Frames(2);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(ParticleSystem::enabledSystems().empty());
}

}  // namespace
