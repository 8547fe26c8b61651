#pragma once

#include <functional>
#include <vector>

#include "foundation/IObjectInstantiator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace ZarvikEngine {

// Spawns objects through an instantiator at positions from a spawn-point source, tells the
// spawned objects and an owner, and keeps the list of what it spawned, in spawn order.
class ObjectSpawner : public platform::Behaviour {
public:
    class ISpawnObject;

    // Told about every spawn and despawn.
    class IOwner {
    public:
        virtual ~IOwner() = default;
        virtual void OnSpawned(platform::GameObject* obj) = 0;
        virtual void OnDespawn(platform::GameObject* obj) = 0;
    };

    // A component of a spawned object that wants to know.
    class ISpawnObject {
    public:
        virtual ~ISpawnObject() = default;
        virtual platform::GameObject* _pObject() = 0;
        virtual ObjectSpawner* _pSpawner() = 0;
        virtual void _pSpawner(ObjectSpawner* spawner) = 0;
        virtual void OnSpawned() = 0;
        virtual void OnDespawn() = 0;
    };

    class ISpawnPoints {
    public:
        virtual ~ISpawnPoints() = default;
        // False when no point could be chosen.
        virtual bool ChooseSpawnPoint(platform::Vector3& position) = 0;
    };

    // Always the same point.
    class SimpleSpawnPoint : public ISpawnPoints {
    public:
        SimpleSpawnPoint() = default;
        explicit SimpleSpawnPoint(const platform::Vector3& pos) : _pos(pos) {}
        bool ChooseSpawnPoint(platform::Vector3& position) override {
            position = _pos;
            return true;
        }
        platform::Vector3 _pos;
    };

    struct ObjectData {
        platform::Ref<platform::GameObject> _object;
        // The object's ISpawnObject component, or none.
        platform::Ref<platform::Component> _spawnObject;
    };

    using DOnSpawned = std::function<void(platform::GameObject*)>;

    static constexpr const char* LOG_TAG = "[ObjectSpawner] ";

    ObjectSpawner() = default;

    // Designer-set: objects carrying the components that do the work.
    platform::Ref<platform::GameObject> _owner;
    platform::Ref<platform::GameObject> _objectInstantiator;
    platform::Ref<platform::Transform> _objectContainer;
    platform::Ref<platform::GameObject> _defaultSpawnPoints;
    bool _isFailedSpawnError = false;

    // An instantiator was found and the list exists.
    bool _pIsValid() const { return _objectInstantiatorInt.alive() && _hasList; }

    platform::GameObject* SpawnObject(const platform::Vector3& position);
    void SpawnObjects(int count, const platform::Vector3& position,
                      const DOnSpawned& callback = {});
    void SpawnObjects(int count, ISpawnPoints* spawnPoints = nullptr,
                      const DOnSpawned& callback = {});
    void DespawnObject(platform::GameObject* obj);
    void DespawnAll();
    // Finds the components behind the designer-set objects; runs on creation.
    void Initialize();

    const std::vector<ObjectData>& _pObjects() const { return _objects; }

protected:
    void Awake() override { Initialize(); }
    void Update() override;

private:
    IOwner* Owner() const;
    IObjectInstantiator* Instantiator() const;
    ISpawnPoints* DefaultSpawnPoints() const;
    platform::GameObject* SpawnOne(const platform::Vector3& position, const DOnSpawned& callback);
    void GiveDespawnNotices(const ObjectData& entry);
    void HandBack(const ObjectData& entry);

    platform::Ref<platform::Component> _ownerInt;
    platform::Ref<platform::Component> _objectInstantiatorInt;
    platform::Ref<platform::Component> _defaultSpawnPointsInt;
    bool _isCheckRespawn = false;
    bool _hasList = false;
    std::vector<ObjectData> _objects;
};

}  // namespace ZarvikEngine
