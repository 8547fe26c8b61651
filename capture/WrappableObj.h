#pragma once

#include "game/GlobalDefines.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class ReactBounce;
class Tent;
class WrappableGroup;
namespace platform {
class Material;
}

// One tree or rock of a wrap group. A capture drops three items of its resource into the
// tent and leaves a hidden copy in its place, which grows back at the object's first
// position once the player has been more than 3 units away for the respawn delay.
class WrappableObj : public platform::Behaviour {
public:
    static constexpr int ITEMS_PER_CAPTURE = 3;
    static constexpr float ITEM_SPREAD = 1.618f;
    static constexpr float RESPAWN_PLAYER_DISTANCE = 3.0f;

    // Designer-set.
    GlobalDefines::EResourceType _dropResource = GlobalDefines::EResourceType::WOOD;
    platform::Ref<platform::GameObject> _visual;
    float _respawnDelay = 6.0f;
    // Carried over to a copy, like the designer-set fields.
    platform::Vector3 _respawnPosition;
    bool _isClone = false;
    // Nothing uses these.
    platform::Ref<platform::Material> localMaterial;
    platform::Color normalColor = platform::Color::white();
    platform::Color wrappedColor{0.9f, 0.9f, 0.2f, 1.0f};

    GlobalDefines::EResourceType _pResourceDropType() const { return _dropResource; }
    WrappableGroup* _pWrappableGroup() const { return _wrappableGroup.get(); }
    float _pRespawnCountdown() const { return _respawnCountdown; }
    Tent* _pTent() const { return _tent.get(); }

    void Reset(bool bypassSpawnCheck);
    void SetWrapped() { _wrapped = true; }
    bool IsWrapped() const { return _wrapped; }
    // A copy hidden until it grows back.
    bool IsWaitingToGrowBack() const { return _respawnCountdown > 0.0f; }
    void Respawn();
    void SetRespawnTimer(float delay);
    void RemoveOnWrapped(float delay, Tent* tent);
    void SetDebugState(bool /*normal*/) {}

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void GrowBack();

    float _respawnCountdown = 0.0f;
    platform::Ref<ReactBounce> _respawnReact;
    platform::Ref<Tent> _tent;
    bool _wrapped = false;
    platform::Ref<WrappableGroup> _wrappableGroup;
    bool _subscribedToInitialised = false;
};
