/*
 * Compares the distance to the player with one range in two ways: once in Start, to remove an
 * object that is too far off, then each frame in Update, to set off the particle.
 */
#include "app/DistanceChecker.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace {

float Distance(const platform::GameObject* a, const platform::GameObject* b) {
    return platform::Vector3::Distance(a->transform()->position(), b->transform()->position());
}

}  // namespace

void DistanceChecker::Start() {
    // Looked up once, replacing a value already in the field; a player created later is not found.
    _Player = platform::Ref(platform::GameObject::FindWithTag(PLAYER_TAG));
    // Without a player there is nothing to measure against: the object stays as it is.
    platform::GameObject* player = _Player.get();
    if (player && Distance(player, gameObject()) > _RangeToPlayerBeforeTriggerParticle)
        platform::Object::Destroy(gameObject());
}

void DistanceChecker::Update() {
    platform::GameObject* player = _Player.get();
    platform::GameObject* particle = _ParticleToPlay.get();
    if (!player || !particle) return;
    if (Distance(player, gameObject()) < _RangeToPlayerBeforeTriggerParticle) {
        particle->SetActive(true);
        // The delay scales with the length of the current frame: at 60 frames a second it is about
        // 6.7 seconds.
        platform::Object::Destroy(particle, platform::Time::deltaTime() * 400.0f);
    }
}

VEMLAK_REGISTER_TYPE(DistanceChecker, "DistanceChecker", "DistanceChecker") {
    type.Base<platform::Behaviour>()
        .Field("_RangeToPlayerBeforeTriggerParticle",
               &DistanceChecker::_RangeToPlayerBeforeTriggerParticle)
        .Field("_ParticleToPlay", &DistanceChecker::_ParticleToPlay)
        .Field("_Player", &DistanceChecker::_Player);
}
