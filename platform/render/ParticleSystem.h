#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/FieldValue.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Gradient.h"
#include "platform/render/Material.h"

namespace platform {

class ParticleSystem;

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
// Point: from the centre in every direction. Sphere: from inside the radius, outwards.
// Cone: from a disc of the radius across the object's z axis, along +z, spreading by the
// angle (degrees) towards the rim.
enum class ParticleSystemShapeType { Point = 0, Sphere = 1, Cone = 2 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

struct ParticleBurst {
    float time = 0.0f;
    int count = 30;
    int cycleCount = 1;
    float repeatInterval = 0.01f;
};

// One live particle, in the system's simulation space.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();

    // With the over-lifetime modules applied.
    Color GetCurrentColor(const ParticleSystem& system) const;
    float GetCurrentSize(const ParticleSystem& system) const;
};

// A CPU particle system: particles emitted at a rate and in bursts from a shape, moving
// with their start speed and gravity, coloured and sized over their lifetime, drawn as
// camera-facing quads with the system's material. It simulates in Update (headless too)
// on scaled time, with its own random source: seeded from the engine's random source
// when `_autoRandomSeed` is set, else from `_randomSeed` at each play from a stop.
class ParticleSystem final : public Behaviour {
public:
    ParticleSystem() = default;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits now, whether playing or not.
    void Emit(int count);
    // Advances by `t` seconds (the frame's own step does the same).
    void Simulate(float t, bool withChildren = true, bool restart = false);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current loop.
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    int GetParticles(std::vector<Particle>& out) const;
    // Replaces the live particles with the first `size` of the list.
    void SetParticles(const std::vector<Particle>& particles, int size = -1);

    Material* material() const;
    // Enabled systems of active objects.
    static const std::vector<ParticleSystem*>& enabledSystems();
    // Where the particles are in the world.
    Vector3 WorldPosition(const Particle& p) const;

    float _duration = 5.0f;
    bool _looping = true;
    bool _playOnAwake = true;
    float _startLifetime = 5.0f;
    float _startLifetimeMax = -1.0f;  // above the start value: random in between
    float _startSpeed = 5.0f;
    float _startSpeedMax = -1.0f;
    float _startSize = 1.0f;
    float _startSizeMax = -1.0f;
    Color _startColor = Color::white();
    float _gravityModifier = 0.0f;
    ParticleSystemSimulationSpace _simulationSpace = ParticleSystemSimulationSpace::Local;
    int _maxParticles = 1000;
    float _rateOverTime = 10.0f;
    std::vector<ParticleBurst> _bursts;
    ParticleSystemShapeType _shape = ParticleSystemShapeType::Cone;
    float _shapeRadius = 1.0f;
    float _shapeAngle = 25.0f;
    bool _colorOverLifetimeEnabled = false;
    Gradient _colorOverLifetime;  // multiplies the start colour
    bool _sizeOverLifetimeEnabled = false;
    float _sizeOverLifetimeStart = 1.0f;  // multiplies the start size
    float _sizeOverLifetimeEnd = 1.0f;
    bool _autoRandomSeed = true;
    std::uint32_t _randomSeed = 0;
    Ref<Material> _material;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float NextFloat();
    float Between(float a, float b);
    void Step(float dt);
    std::vector<ParticleSystem*> Family(bool withChildren);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    double emitDebt_ = 0.0;
    std::vector<int> burstCycles_;
    std::uint32_t rng_ = 1;
};

// Bursts travel as [time, count, cycles, interval].
template <>
struct FieldCodec<ParticleBurst> {
    static FieldValue Encode(const ParticleBurst& v);
    static bool Decode(const FieldValue& f, ParticleBurst& out);
};

}  // namespace platform
