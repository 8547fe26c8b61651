/*
 * Simulates particles on the CPU and keeps the list of enabled systems. Update passes the frame's
 * time to Step, which ages and moves the live particles, drops the dead ones, then turns the rate
 * and the bursts into calls to Emit. Play resets the clock, the emission debt and the burst
 * counters that Step works from, and is what turns emission on. The playing, emitting and paused
 * flags are separate: particles left over after a stop keep moving until they die, and a pause
 * holds back Update but not Simulate.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"

namespace platform {
namespace {

// Acceleration along world y for a gravity modifier of 1.
constexpr float kGravity = -9.81f;

// Holds plain pointers without owning them: OnEnable adds a system and OnDisable must take it out
// again.
std::vector<ParticleSystem*>& Systems() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}

Ref<Material>& DefaultMaterial() {
    static Ref<Material> material;
    return material;
}

}  // namespace

// Age runs from 0 at birth to 1 at death: with a start lifetime of 5 and 4 left it is 1 - 4/5 =
// 0.2. A start lifetime of zero counts as fully aged, which avoids the division.
Color Particle::GetCurrentColor(const ParticleSystem& system) const {
    if (!system._colorOverLifetimeEnabled) return startColor;
    float age = startLifetime > 0.0f ? 1.0f - remainingLifetime / startLifetime : 1.0f;
    return startColor * system._colorOverLifetime.Evaluate(age);
}

// Uses the same age as the colour. A start size of 2 with a scale going from 1 to 0 gives 1.5 at
// age 0.25.
float Particle::GetCurrentSize(const ParticleSystem& system) const {
    if (!system._sizeOverLifetimeEnabled) return startSize;
    float age = startLifetime > 0.0f ? 1.0f - remainingLifetime / startLifetime : 1.0f;
    return startSize * Mathf::Lerp(system._sizeOverLifetimeStart, system._sizeOverLifetimeEnd, age);
}

// The result is in [0, 1). The state must not be zero, because xorshift would then return zero
// forever; Play makes sure of that when it seeds.
float ParticleSystem::NextFloat() {
    // xorshift32: small, fast and the same everywhere.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the quotient cannot round up to 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

// A maximum that is not above the start value, like the default -1, means a fixed value. No random
// number is drawn then, so turning a range on or off shifts the rest of a seeded sequence.
float ParticleSystem::Between(float a, float b) {
    return b > a ? a + (b - a) * NextFloat() : a;
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    return gameObject()->GetComponentsInChildren<ParticleSystem>(false);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        // A paused system that was playing just resumes here: the next line skips the reset, so
        // its clock, debt and burst counters carry on.
        ps->paused_ = false;
        if (ps->playing_) continue;
        // An automatic seed is drawn only when no particles are left; otherwise the running
        // sequence goes on. A fixed seed is set again at each start, so that runs repeat.
        if (ps->particles_.empty() || !ps->_autoRandomSeed) {
            std::uint32_t seed = ps->_autoRandomSeed ? Random::NextUInt() : ps->_randomSeed;
            ps->rng_ = seed ? seed : 0x9e3779b9u;
        }
        ps->playing_ = ps->emitting_ = true;
        ps->time_ = 0.0f;
        ps->emitDebt_ = 0.0;
        ps->burstCycles_.assign(ps->_bursts.size(), 0);
    }
}

// Particles that are kept live on, since Update goes on stepping a stopped system. Clearing the
// pause as well lets them move and die.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->playing_ = ps->emitting_ = ps->paused_ = false;
        if (stopBehavior == ParticleSystemStopBehavior::StopEmittingAndClear)
            ps->particles_.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->paused_ = true;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->particles_.clear();
}

void ParticleSystem::Emit(int count) {
    Transform* t = transform();
    const bool world = _simulationSpace == ParticleSystemSimulationSpace::World;
    // Above _maxParticles the rest of the request is dropped, not postponed. A zero or negative
    // count emits nothing.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < _maxParticles; ++i) {
        Vector3 pos, dir;
        switch (_shape) {
            case ParticleSystemShapeType::Point:
            case ParticleSystemShapeType::Sphere: {
                // Uniform direction, then a uniform point inside the ball for spheres.
                float z = NextFloat() * 2.0f - 1.0f, a = NextFloat() * 2.0f * Mathf::PI;
                // With z uniform in [-1, 1] and a uniform angle, directions spread evenly over the
                // sphere. The max guards the root against a tiny negative from rounding.
                float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
                dir = Vector3(r * std::cos(a), r * std::sin(a), z);
                // The cube root makes up for volume growing with the cube of the radius; without
                // it the particles would crowd at the centre.
                if (_shape == ParticleSystemShapeType::Sphere)
                    pos = dir * (_shapeRadius * std::cbrt(NextFloat()));
                break;
            }
            case ParticleSystemShapeType::Cone: {
                // The square root spreads the points evenly over the disc's area.
                float a = NextFloat() * 2.0f * Mathf::PI, d = std::sqrt(NextFloat());
                Vector2 disc(std::cos(a) * d, std::sin(a) * d);
                pos = Vector3(disc.x * _shapeRadius, disc.y * _shapeRadius, 0.0f);
                // The clamp stays below 90 degrees, where the tangent has no finite value. The
                // tilt grows with the distance from the axis: at an angle of 45 the rim leaves at
                // 45 degrees, a point halfway out at about 27.
                float spread = std::tan(Mathf::Clamp(_shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
                dir = Vector3(disc.x * spread, disc.y * spread, 1.0f).normalized();
                break;
            }
        }
        Particle p;
        // World particles are placed once and then no longer follow the object; local ones stay
        // relative to it.
        p.position = world ? t->TransformPoint(pos) : pos;
        Vector3 velocityDir = world ? t->TransformDirection(dir) : dir;
        p.velocity = velocityDir * Between(_startSpeed, _startSpeedMax);
        // The small floor keeps the lifetime above zero, so that the age can be divided by it.
        p.startLifetime = p.remainingLifetime =
            std::max(Between(_startLifetime, _startLifetimeMax), 1e-4f);
        p.startSize = Between(_startSize, _startSizeMax);
        p.startColor = _startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0.0f) return;
    Vector3 gravity(0.0f, kGravity * _gravityModifier, 0.0f);
    // Gravity is given in world axes, so for local particles it is turned into the object's axes
    // to keep pulling down when the object is rotated.
    if (_simulationSpace == ParticleSystemSimulationSpace::Local && _gravityModifier != 0.0f)
        gravity = transform()->InverseTransformDirection(gravity);
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        // Velocity is updated before position, so the step already moves with the new speed.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Dead particles go before emission, so their places count as free under _maxParticles. New
    // ones are not moved until the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
    if (!emitting_) return;

    const float end = time_ + dt;
    // Fractions of a particle carry over between steps. At a rate of 10 and steps of 0.016 the
    // debt grows by 0.16, so the seventh step reaches 1.12, emits one and keeps 0.12. The small
    // epsilon stops rounding from delaying a particle that is due.
    emitDebt_ += static_cast<double>(_rateOverTime) * dt;
    int due = static_cast<int>(std::floor(emitDebt_ + 1e-6));
    emitDebt_ -= due;
    if (due > 0) Emit(due);
    for (std::size_t b = 0; b < _bursts.size(); ++b) {
        const ParticleBurst& burst = _bursts[b];
        // Covers bursts added to the list since the last Play.
        if (burstCycles_.size() <= b) burstCycles_.resize(b + 1, 0);
        int cycles = std::max(burst.cycleCount, 1);
        // Fires each cycle that falls before the end of this step, so one long step can fire
        // several. With time 1, three cycles and an interval of 0.5, they are due at 1, 1.5 and 2.
        // The counter keeps a cycle from firing twice in a loop.
        while (burstCycles_[b] < cycles &&
               burst.time + burstCycles_[b] * std::max(burst.repeatInterval, 0.0001f) <
                   end + 1e-6f) {
            Emit(burst.count);
            ++burstCycles_[b];
        }
    }
    time_ = end;
    if (time_ + 1e-6f >= _duration) {
        if (_looping) {
            // The overshoot is kept so that loops do not drift: 5.01 in a duration of 5 restarts
            // at 0.01.
            time_ = std::max(0.0f, time_ - _duration);
            std::fill(burstCycles_.begin(), burstCycles_.end(), 0);
        } else {
            time_ = _duration;
            emitting_ = false;
        }
    }
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    for (ParticleSystem* ps : Family(withChildren)) {
        if (restart) {
            ps->particles_.clear();
            // Play skips a system that is already playing, so the flag is dropped first to force
            // the full reset. Family has already gathered the children, hence Play(false).
            ps->playing_ = false;
            ps->Play(false);
        }
        ps->Step(t);
    }
}

void ParticleSystem::Update() {
    if (paused_) return;
    Step(Time::deltaTime());
    // A finished system that is not looping stops once its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

const std::vector<ParticleSystem*>& ParticleSystem::enabledSystems() {
    return Systems();
}

// Play on awake restarts from nothing. Only this system is started, as each child has its own
// OnEnable.
void ParticleSystem::OnEnable() {
    Systems().push_back(this);
    if (_playOnAwake) {
        particles_.clear();
        playing_ = false;
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    std::erase(Systems(), this);
    playing_ = emitting_ = paused_ = false;
    particles_.clear();
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out = particles_;
    return particleCount();
}

// A negative size takes the whole list, and a size beyond the list is cut to its length.
void ParticleSystem::SetParticles(const std::vector<Particle>& particles, int size) {
    std::size_t n = size < 0 ? particles.size() : std::min<std::size_t>(particles.size(), size);
    particles_.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(n));
}

// Systems without a material share one fallback, created on first need and made again if its
// reference has become empty.
Material* ParticleSystem::material() const {
    if (_material) return _material.get();
    Ref<Material>& fallback = DefaultMaterial();
    if (!fallback) {
        Material* m = Material::Create(Shader::Find("Transparent"), "Default-Particle");
        m->mainTexture(Texture2D::particleTexture());
        fallback = Ref<Material>(m);
    }
    return fallback.get();
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (_simulationSpace == ParticleSystemSimulationSpace::World) return p.position;
    return transform()->TransformPoint(p.position);
}

// Decode must read the values in this same order.
FieldValue FieldCodec<ParticleBurst>::Encode(const ParticleBurst& v) {
    return detail::EncodeNumbers(v.time, v.count, v.cycleCount, v.repeatInterval);
}

bool FieldCodec<ParticleBurst>::Decode(const FieldValue& f, ParticleBurst& out) {
    return detail::DecodeNumbers<ParticleBurst>(f, out.time, out.count, out.cycleCount,
                                                out.repeatInterval);
}

// Only settings are registered; live particles, clock and random state are not.
VEMLAK_REGISTER_TYPE(ParticleSystem, "ParticleSystem", "platform.ParticleSystem") {
    using P = ParticleSystem;
    type.Base<Behaviour>()
        .Field("_duration", &P::_duration)
        .Field("_looping", &P::_looping)
        .Field("_playOnAwake", &P::_playOnAwake)
        .Field("_startLifetime", &P::_startLifetime)
        .Field("_startLifetimeMax", &P::_startLifetimeMax)
        .Field("_startSpeed", &P::_startSpeed)
        .Field("_startSpeedMax", &P::_startSpeedMax)
        .Field("_startSize", &P::_startSize)
        .Field("_startSizeMax", &P::_startSizeMax)
        .Field("_startColor", &P::_startColor)
        .Field("_gravityModifier", &P::_gravityModifier)
        .Field("_simulationSpace", &P::_simulationSpace)
        .Field("_maxParticles", &P::_maxParticles)
        .Field("_rateOverTime", &P::_rateOverTime)
        .Field("_bursts", &P::_bursts)
        .Field("_shape", &P::_shape)
        .Field("_shapeRadius", &P::_shapeRadius)
        .Field("_shapeAngle", &P::_shapeAngle)
        .Field("_colorOverLifetimeEnabled", &P::_colorOverLifetimeEnabled)
        .Field("_colorOverLifetime", &P::_colorOverLifetime)
        .Field("_sizeOverLifetimeEnabled", &P::_sizeOverLifetimeEnabled)
        .Field("_sizeOverLifetimeStart", &P::_sizeOverLifetimeStart)
        .Field("_sizeOverLifetimeEnd", &P::_sizeOverLifetimeEnd)
        .Field("_autoRandomSeed", &P::_autoRandomSeed)
        .Field("_randomSeed", &P::_randomSeed)
        .Field("_material", &P::_material);
}

}  // namespace platform
