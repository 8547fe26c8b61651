/*
 * Forwards requests to play and stop sound effects to the sound facade, checking on each call that
 * one exists, so callers need no check of their own but must accept a null source. The play calls
 * differ in placement (none, a fixed position or a followed transform), in delay, and in the spawn
 * behaviour named by the last argument. Only the rising-pitch play has logic of its own here; it
 * keeps its pitch and last play time in statics.
 */
#include "app/AudioHelper.h"

#include <optional>

#include "app/SoundFacade.h"
#include "foundation/StaticResets.h"
#include "platform/core/Time.h"

namespace {

// One pitch run shared by all audio groups: a play of any group through PlaySfxIncreasePitch
// continues it.
struct Statics {
    float currentPitch = 1.0f;
    // Seconds of scaled game time.
    float lastPitchIncreaseTime = 0.0f;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

constexpr const char* kBase = "SoundSpawnBehaviourBase";

}  // namespace

platform::AudioSource* AudioHelper::PlaySfx(const std::string& audioGroup) {
    if (!SoundFacade::_pExists()) return nullptr;
    return SoundFacade::_pInstance()->PlayOneShotSFX(audioGroup, 0.0f, nullptr, std::nullopt,
                                                     kBase);
}

platform::AudioSource* AudioHelper::PlaySfxAtPosition(const std::string& audioGroup,
                                                      const platform::Vector3& position) {
    if (!SoundFacade::_pExists()) return nullptr;
    return SoundFacade::_pInstance()->PlayOneShotSFX(audioGroup, position, 0.0f, nullptr,
                                                     std::nullopt, kBase);
}

platform::AudioSource* AudioHelper::PlaySfxFollowTarget(const std::string& audioGroup,
                                                        platform::Transform* target) {
    if (!SoundFacade::_pExists()) return nullptr;
    return SoundFacade::_pInstance()->PlayOneShotSFX(audioGroup, target, 0.0f, nullptr,
                                                     std::nullopt, kBase);
}

platform::AudioSource* AudioHelper::PlaySfxRetrigger(const std::string& audioGroup) {
    if (!SoundFacade::_pExists()) return nullptr;
    return SoundFacade::_pInstance()->PlayOneShotSFX(audioGroup, 0.0f, nullptr, std::nullopt,
                                                     "SoundSpawnBehaviourRetrigger");
}

// Differs from PlaySfxAtPosition only in the spawn behaviour it names; this method neither reads
// nor advances the pitch run in Statics.
platform::AudioSource* AudioHelper::PlaySfxAtPositionIncreasePitch(
    const std::string& audioGroup, const platform::Vector3& position) {
    if (!SoundFacade::_pExists()) return nullptr;
    return SoundFacade::_pInstance()->PlayOneShotSFX(
        audioGroup, position, 0.0f, nullptr, std::nullopt, "SoundSpawnBehaviourIncreasePitch");
}

platform::AudioSource* AudioHelper::PlaySfxIncreasePitch(const std::string& audioGroup) {
    if (!SoundFacade::_pExists()) return nullptr;
    Statics& s = S();
    const float now = platform::Time::time();
    if (now - 1.0f >= s.lastPitchIncreaseTime) s.currentPitch = 1.0f;
    platform::AudioSource* source =
        SoundFacade::_pInstance()->PlayOneShotSFX(audioGroup, 0.0f, nullptr, std::nullopt, kBase);
    // A play that yields no source leaves the pitch step and the time alone, so it neither raises
    // the next play nor prolongs the run.
    if (!source) return nullptr;
    // Set after the facade has returned the source, so it replaces whatever pitch the source had
    // by then.
    source->pitch(s.currentPitch);
    s.currentPitch += 0.01f;
    s.lastPitchIncreaseTime = now;
    return source;
}

platform::AudioSource* AudioHelper::PlayLoopingSfx(const std::string& audioGroup, float delay) {
    if (!SoundFacade::_pExists()) return nullptr;
    return SoundFacade::_pInstance()->PlayLoopingSFX(audioGroup, delay, nullptr, std::nullopt,
                                                     kBase);
}

platform::AudioSource* AudioHelper::PlayLoopingSfxFollowTarget(const std::string& audioGroup,
                                                               platform::Transform* target,
                                                               float delay) {
    if (!SoundFacade::_pExists()) return nullptr;
    return SoundFacade::_pInstance()->PlayLoopingSFX(audioGroup, target, delay, nullptr,
                                                     std::nullopt, kBase);
}

void AudioHelper::StopLoopingSfx(const std::string& audioGroup) {
    if (SoundFacade::_pExists())
        SoundFacade::_pInstance()->StopAllLoopingAudioByGroupName(audioGroup);
}

void AudioHelper::StopLoopingSfxByAudioSource(platform::AudioSource* source) {
    if (SoundFacade::_pExists()) SoundFacade::_pInstance()->StopLoopingAudioByAudioSource(source);
}
