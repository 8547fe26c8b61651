#pragma once

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/Collision.h"
#include "platform/core/Ref.h"

class btDispatcher;

namespace platform {

class Behaviour;
class Collider;
class GameObject;
class PhysicsWorld;

// Turns Bullet's contact manifolds into the engine's trigger and collision hooks. After each
// step it finds the touching pairs of live colliders and compares them with the last step's:
// new pairs enter, kept pairs stay, lost pairs exit. Pairs go in the order of their
// colliders' instance ids, each to its lower-id side first; a side hears through the
// behaviours of its collider's object and of its body's object, when that is another one.
// A side whose collider went away (disabled, deactivated) hears nothing more; the other
// side still hears the exit. A destroyed collider is never passed to a hook.
class ContactDispatcher {
public:
    void Clear();
    void Collect(btDispatcher& dispatcher, float contactOffset);
    void Deliver();

    std::size_t pairCount() const { return previous_.size(); }

private:
    struct Pair {
        Ref<Collider> first, second;  // first has the lower instance id
        bool trigger = false;
        std::vector<ContactPoint> points;  // as the first side sees them
        Vector3 impulse;                   // on the first side
        Vector3 relativeVelocity;          // second's velocity minus first's
    };
    using Key = std::pair<int, int>;
    enum class Phase { Enter, Stay, Exit };

    void DeliverPair(const Pair& pair, Phase phase);
    void DeliverSide(Collider* self, Collider* other, const Pair& pair, bool firstSide,
                     Phase phase);
    void CallHooks(GameObject* target, Collider* other, Collision* collision, bool trigger,
                   Phase phase);

    std::map<Key, Pair> previous_;
    std::map<Key, Pair> current_;
};

}  // namespace platform
