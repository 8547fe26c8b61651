#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace platform {

class AnimationClip;
class Component;
class GameObject;
class Transform;
struct FieldInfo;

// The properties that clips animate on one object's hierarchy, each a slot with the value
// it had when first bound (its default). A frame of animation begins, blends values into
// slots (each over the lower layers' value, or the default), then commits: only slots given
// a value are written.
class AnimationBindings {
public:
    explicit AnimationBindings(GameObject* root);

    // The slot of each of the clip's curves, in curve order; -1 where the path or property
    // cannot be found (logged once).
    const std::vector<int>& SlotsOf(const AnimationClip& clip);
    int slotCount() const { return static_cast<int>(slots_.size()); }
    float defaultValue(int slot) const { return slots_[static_cast<std::size_t>(slot)].base; }

    void Begin();
    void Blend(int slot, float value, float weight);
    void Commit();

private:
    enum class Kind { LocalPosition, LocalEuler, LocalScale, Active, Field };
    struct Slot {
        Kind kind;
        int axis;  // vector part, or -1 for a plain float field
        Ref<GameObject> object;
        Ref<Component> component;
        const FieldInfo* field;
        int euler;  // index into eulers_
        float base;
        float value;
        bool touched;
    };
    struct EulerCache {
        Ref<Transform> transform;
        Vector3 angles;
        bool dirty = false;
    };

    int Resolve(const std::string& path, const std::string& property, const std::string& clip);
    float Read(const Slot& slot) const;
    void Write(Slot& slot);

    Ref<GameObject> root_;
    std::vector<Slot> slots_;
    std::vector<EulerCache> eulers_;
    std::map<std::pair<std::string, std::string>, int> byName_;
    struct ClipSlots {
        int version;
        std::vector<int> slots;
    };
    std::unordered_map<int, ClipSlots> clips_;  // by the clip's instance id
    std::vector<int> touched_;
};

}  // namespace platform
