/*
 * Keeps one shared instance of each registered spawn behaviour in a map by name, from which Get
 * hands it out. A behaviour has to be registered before Get asks for it, or the lookup throws.
 * Since sounds share the instance, state kept in a behaviour would be common to them.
 */
#include "app/SoundSpawnBehaviourBase.h"

#include <fmt/format.h>

#include <stdexcept>

#include "foundation/StaticResets.h"

namespace {

struct Statics {
    std::map<std::string, std::shared_ptr<SoundSpawnBehaviourBase>> behaviours;
};

}  // namespace

std::map<std::string, std::shared_ptr<SoundSpawnBehaviourBase>>&
SoundSpawnBehaviourBase::_allBehaviours() {
    return ResettableStatic<Statics>().behaviours;
}

std::shared_ptr<SoundSpawnBehaviourBase> SoundSpawnBehaviourBase::Get(const std::string& name) {
    auto& all = _allBehaviours();
    auto it = all.find(name);
    if (it == all.end())
        throw std::out_of_range(
            fmt::format("No sound spawn behaviour is registered as '{}'", name));
    return it->second;
}

void SoundSpawnBehaviourBase::Add(std::shared_ptr<SoundSpawnBehaviourBase> behaviour) {
    // The name is taken before the pointer is moved away, and behaviour must not be null. A second
    // Add under the same name replaces the first, while holders of the old instance keep it alive.
    std::string name = behaviour->_pBehaviourName();
    _allBehaviours()[name] = std::move(behaviour);
}

void SoundSpawnBehaviourBase::Register() {
    Add(std::make_shared<SoundSpawnBehaviourBase>());
}

void SoundSpawnBehaviourRetrigger::Register() {
    Add(std::make_shared<SoundSpawnBehaviourRetrigger>());
}

void SoundSpawnBehaviourIncreaseExistingVolume::Register() {
    Add(std::make_shared<SoundSpawnBehaviourIncreaseExistingVolume>());
}

void SoundSpawnBehaviourIncreaseExistingVolume::OnSoundContinue(platform::AudioSource* source) {
    // Steps add up on a source that keeps playing: 0.5 becomes 0.6, then 0.7.
    if (source) source->volume(source->volume() + 0.1f);
}

void SoundSpawnBehaviourIncreasePitch::Register() {
    Add(std::make_shared<SoundSpawnBehaviourIncreasePitch>());
}

void SoundSpawnBehaviourIncreasePitch::OnSoundContinue(platform::AudioSource* source) {
    if (source) source->pitch(source->pitch() + 0.1f);
}

void SoundSpawnBehaviourRegistrar::Register() {
    SoundSpawnBehaviourBase::Register();
    SoundSpawnBehaviourRetrigger::Register();
    SoundSpawnBehaviourIncreaseExistingVolume::Register();
    SoundSpawnBehaviourIncreasePitch::Register();
}
