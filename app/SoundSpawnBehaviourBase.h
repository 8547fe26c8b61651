#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioSource.h"

// What a play does when its group may already be playing: take a new element, or modify the
// element that plays the group, and what a modified element does. Behaviours are kept in a
// registry by name for the life of the process; the facade fills it at its initialisation.
class SoundSpawnBehaviourBase {
public:
    enum class CREATION_BEHAVIOUR : std::int32_t {
        CREATE_NEW = 0,
        MODIFY_THEN_CREATE_IF_NONE_EXIST = 1,
        ALWAYS_MODIFY = 2,
    };

    virtual ~SoundSpawnBehaviourBase() = default;

    virtual std::string _pBehaviourName() const { return "SoundSpawnBehaviourBase"; }
    virtual CREATION_BEHAVIOUR _pCreationBehaviour() const {
        return CREATION_BEHAVIOUR::CREATE_NEW;
    }
    virtual bool _pRetrigger() const { return true; }
    // The sound has just started.
    virtual void OnSoundPlay(platform::AudioSource* source) { (void)source; }
    // The group was played again while this sound goes on unrestarted.
    virtual void OnSoundContinue(platform::AudioSource* source) { (void)source; }

    // Registers one instance under its name, replacing an earlier entry.
    static void Register();

    // The behaviour registered under the name. A name that is not registered is misuse:
    // std::out_of_range.
    static std::shared_ptr<SoundSpawnBehaviourBase> Get(const std::string& name);
    static std::map<std::string, std::shared_ptr<SoundSpawnBehaviourBase>>& _allBehaviours();

protected:
    static void Add(std::shared_ptr<SoundSpawnBehaviourBase> behaviour);
};

// Restarts the playing element of the group from the beginning with a new clip.
class SoundSpawnBehaviourRetrigger : public SoundSpawnBehaviourBase {
public:
    std::string _pBehaviourName() const override { return "SoundSpawnBehaviourRetrigger"; }
    CREATION_BEHAVIOUR _pCreationBehaviour() const override {
        return CREATION_BEHAVIOUR::MODIFY_THEN_CREATE_IF_NONE_EXIST;
    }
    bool _pRetrigger() const override { return true; }
    static void Register();
};

// Keeps the playing element of the group going, 0.1 louder per further play.
class SoundSpawnBehaviourIncreaseExistingVolume : public SoundSpawnBehaviourBase {
public:
    std::string _pBehaviourName() const override {
        return "SoundSpawnBehaviourIncreaseExistingVolume";
    }
    CREATION_BEHAVIOUR _pCreationBehaviour() const override {
        return CREATION_BEHAVIOUR::MODIFY_THEN_CREATE_IF_NONE_EXIST;
    }
    bool _pRetrigger() const override { return false; }
    void OnSoundContinue(platform::AudioSource* source) override;
    static void Register();
};

// Keeps the playing element of the group going, 0.1 higher per further play.
class SoundSpawnBehaviourIncreasePitch : public SoundSpawnBehaviourBase {
public:
    std::string _pBehaviourName() const override { return "SoundSpawnBehaviourIncreasePitch"; }
    CREATION_BEHAVIOUR _pCreationBehaviour() const override {
        return CREATION_BEHAVIOUR::MODIFY_THEN_CREATE_IF_NONE_EXIST;
    }
    bool _pRetrigger() const override { return false; }
    void OnSoundContinue(platform::AudioSource* source) override;
    static void Register();
};

class SoundSpawnBehaviourRegistrar {
public:
    // The base, retrigger, increase-existing-volume and increase-pitch behaviours, in that
    // order.
    static void Register();
};
