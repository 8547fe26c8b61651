/*
 * Clones a game object hierarchy in two passes. CopyTree builds the objects and components and
 * records which copy belongs to which original; CloneInto then copies the field values and
 * redirects references through that record. The passes are separate because a field may refer to a
 * component built later in the walk. Parenting and placement follow, and the world activates the
 * root last, once its fields are filled.
 */
#include "platform/core/Instantiate.h"

#include <unordered_map>

#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace platform {
namespace {

// Lookup from each copied game object, transform and component to its copy. It owns neither side
// and lives for one CloneInto call.
struct CloneMap {
    std::unordered_map<const Object*, Object*> map;

    void Remap(FieldValue& value) const {
        if (auto* ref = std::get_if<Ref<Object>>(&value.value)) {
            auto it = map.find(ref->get());
            // A reference that is null or points outside the copied hierarchy is not in the map
            // and stays as it is, so original and copy share that outside object.
            if (it != map.end()) *ref = Ref<Object>(it->second);
        } else if (auto* list = std::get_if<FieldValue::List>(&value.value)) {
            // An element may itself be a list, hence the recursion.
            for (auto& item : *list) Remap(item);
        }
    }
};

GameObject* CopyTree(World& world, const GameObject* source, SceneData* scene, Transform* parent,
                     CloneMap& clones,
                     std::vector<std::pair<const Component*, Component*>>& pairs) {
    GameObject* copy = world.CreateGameObject(source->name(), scene);
    clones.map[source] = copy;
    // Mapped here because the component loop below skips transforms: the new object already has
    // its own.
    clones.map[source->transform()] = copy->transform();
    copy->tag(source->tag());
    copy->layer(source->layer());
    if (parent) copy->transform()->SetParent(parent, false);
    Transform* from = source->transform();
    Transform* to = copy->transform();
    // Local values are written after attaching, so they are relative to the copied parent.
    to->localPosition(from->localPosition());
    to->localRotation(from->localRotation());
    to->localScale(from->localScale());
    if (!source->activeSelf()) copy->SetActive(false);
    for (const auto& c : source->components()) {
        if (dynamic_cast<const Transform*>(c.get())) continue;
        const TypeInfo* type = TypeRegistry::OfObject(*c);
        // Without a registered type and factory nothing can be built; the component is logged and
        // left out, and the rest of the tree is still copied.
        Component* made = type && type->factory ? copy->AddComponent(type->name) : nullptr;
        if (!made) {
            Debug::LogError(
                "Instantiate: cannot copy component of unregistered type " + c->TypeName(), source);
            continue;
        }
        if (auto* b = dynamic_cast<const Behaviour*>(c.get()))
            static_cast<Behaviour*>(made)->enabled(b->enabled());
        clones.map[c.get()] = made;
        // Only components that were really made get here, so the field pass can use their type
        // without a null check.
        pairs.emplace_back(c.get(), made);
    }
    for (Transform* child : from->children())
        CopyTree(world, child->gameObject(), scene, to, clones, pairs);
    return copy;
}

GameObject* CloneInto(const GameObject* original, Transform* parent,
                      void (*place)(Transform*, const void*), const void* placeArg) {
    if (!original) return nullptr;
    World& world = World::Current();
    SceneData* scene = parent ? parent->gameObject()->sceneData() : world.activeScene();
    // The copy goes into the parent's scene, or the active scene without a parent; the kept scene
    // is the fallback when that gives none.
    if (!scene) scene = world.keptScene();
    CloneMap clones;
    std::vector<std::pair<const Component*, Component*>> pairs;
    world.HoldLifecycle();
    // The root is built unparented, even when a parent was given; it is attached only after the
    // fields are set.
    GameObject* root = CopyTree(world, original, scene, nullptr, clones, pairs);
    root->name(original->name() + "(Clone)");
    for (const auto& [from, to] : pairs) {
        const TypeInfo* type = TypeRegistry::OfObject(*from);
        for (const FieldInfo* field : type->AllFields()) {
            FieldValue v = field->get(*from);
            clones.Remap(v);
            field->set(*to, v);
        }
    }
    if (parent) root->transform()->SetParent(parent, false);
    // Must come after SetParent: a world pose set earlier would shift with the new parent.
    if (place) place(root->transform(), placeArg);
    world.ReleaseLifecycle();
    world.ActivateBuilt(root);
    return root;
}

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    // Otherwise the copy keeps the original's local values. With an unparented original at (5,0,0)
    // and an unrotated, unscaled parent at (10,0,0), the copy lands at (15,0,0); with
    // worldPositionStays it lands at (5,0,0).
    if (!worldPositionStays || !parent) return CloneInto(original, parent, nullptr, nullptr);
    Pose pose{original->transform()->position(), original->transform()->rotation()};
    return CloneInto(
        original, parent,
        [](Transform* t, const void* arg) {
            auto* p = static_cast<const Pose*>(arg);
            t->position(p->position);
            t->rotation(p->rotation);
        },
        &pose);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
    // A local is enough, since CloneInto calls the placing function before it returns. The lambda
    // captures nothing, so it converts to a plain function pointer and gets the pose as its
    // argument.
    Pose pose{position, rotation};
    return CloneInto(
        original, parent,
        [](Transform* t, const void* arg) {
            auto* p = static_cast<const Pose*>(arg);
            t->position(p->position);
            t->rotation(p->rotation);
        },
        &pose);
}

Component* detail::Counterpart(const Component* original, GameObject* copy) {
    if (!original || !copy) return nullptr;
    const GameObject* source = original->gameObject();
    const auto& list = source->components();
    // Matches by index: the original's third component gives the copy's third.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == original && i < copy->components().size())
            return copy->components()[i].get();
    return nullptr;
}

}  // namespace platform
