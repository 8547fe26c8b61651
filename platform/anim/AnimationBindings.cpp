/*
 * Resolves the path and property text of clip curves into slots on live objects, then mixes curve
 * values into those slots frame by frame. SlotsOf gives the indices that Blend takes, and a frame
 * runs as Begin, then Blend from the lowest layer to the highest, then Commit. Blend changes only
 * numbers held here; the scene is written in Commit. Rotation axes go through a cache shared per
 * transform, because three separate slots end up in one quaternion.
 */
#include "platform/anim/AnimationBindings.h"

#include <fmt/format.h>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Quaternion.h"

namespace platform {
namespace {

// An unknown or empty part gives -2, kept apart from -1, which in a slot means a plain float
// field.
int AxisOf(std::string_view part) {
    if (part == "x" || part == "r") return 0;
    if (part == "y" || part == "g") return 1;
    if (part == "z" || part == "b") return 2;
    if (part == "w" || part == "a") return 3;
    return -2;
}

}  // namespace

AnimationBindings::AnimationBindings(GameObject* root) : root_(root) {}

// The returned reference outlives lookups of other clips, since unordered_map does not move its
// elements, but a later call for the same clip may refill the vector in place.
const std::vector<int>& AnimationBindings::SlotsOf(const AnimationClip& clip) {
    ClipSlots& entry = clips_[clip.GetInstanceID()];
    // A new entry starts at version 0 with no slots, and a clip read from JSON is at version 0
    // too, so it is the size test that makes the first lookup resolve its curves.
    if (entry.slots.size() == clip.curves().size() && entry.version == clip.version())
        return entry.slots;
    entry.version = clip.version();
    // Only this clip's index list is rebuilt. Slots already made stay in slots_, and byName_ gives
    // an unchanged curve its old index and default back.
    entry.slots.clear();
    for (const AnimationClipCurve& c : clip.curves())
        entry.slots.push_back(Resolve(c.path, c.property, clip.name()));
    return entry.slots;
}

// The first outcome for a path and property is kept, found or not, so clips that animate the same
// property share one slot and one default, and a failed pair warns once.
int AnimationBindings::Resolve(const std::string& path, const std::string& property,
                               const std::string& clip) {
    auto key = std::make_pair(path, property);
    if (auto it = byName_.find(key); it != byName_.end()) return it->second;
    int index = -1;
    auto fail = [&](const std::string& why) {
        Debug::LogWarning(fmt::format("Animation: clip '{}' cannot animate '{}' of '{}': {}", clip,
                                      property, path.empty() ? "(self)" : path, why),
                          root_.get());
        byName_[key] = -1;
        return -1;
    };
    // With the root gone nothing is cached or logged.
    if (!root_) return -1;
    Transform* t = path.empty() ? root_->transform() : root_->transform()->Find(path);
    if (!t) return fail("no such child");
    Slot slot{Kind::Field, -1, Ref<GameObject>(t->gameObject()), {}, nullptr, -1, 0, 0, false};
    // The split is at the first dot: "localPosition.x" gives "localPosition" and "x", while
    // "Image._color.a" gives "Image" and "_color.a", which is split again below.
    const std::size_t dot = property.find('.');
    const std::string head = property.substr(0, dot);
    const std::string rest = dot == std::string::npos ? std::string() : property.substr(dot + 1);
    if (head == "localPosition" || head == "localEulerAngles" || head == "localScale") {
        slot.kind = head == "localPosition"      ? Kind::LocalPosition
                    : head == "localEulerAngles" ? Kind::LocalEuler
                                                 : Kind::LocalScale;
        slot.axis = AxisOf(rest);
        if (slot.axis < 0 || slot.axis > 2) return fail("no such axis");
        if (slot.kind == Kind::LocalEuler) {
            // All axes of one transform must share a single cache entry, or each would write a
            // rotation that undoes the others.
            for (std::size_t i = 0; i < eulers_.size(); ++i)
                if (eulers_[i].transform.get() == t) slot.euler = static_cast<int>(i);
            if (slot.euler < 0) {
                // Starting from the current angles lets axes without a curve keep their bound
                // value: with angles (10, 0, 5) and a curve on y alone, Commit writes (10, y, 5).
                eulers_.push_back({Ref<Transform>(t), t->localEulerAngles(), false});
                slot.euler = static_cast<int>(eulers_.size() - 1);
            }
        }
    } else if (property == "active") {
        slot.kind = Kind::Active;
    } else {
        // Type.field or Type.field.part on a registered component.
        const std::size_t second = rest.find('.');
        const std::string fieldName = rest.substr(0, second);
        const std::string part =
            second == std::string::npos ? std::string() : rest.substr(second + 1);
        const TypeInfo* type = TypeRegistry::Find(head);
        if (!type || fieldName.empty()) return fail("unknown property");
        Component* component = nullptr;
        // The first component whose type is, or derives from, the named one wins. Its field is
        // then looked up on its actual type.
        for (const auto& c : t->gameObject()->components())
            if (const TypeInfo* ct = TypeRegistry::OfObject(*c); ct && ct->IsA(type->type)) {
                component = c.get();
                break;
            }
        if (!component) return fail("no " + head + " there");
        const FieldInfo* field = TypeRegistry::OfObject(*component)->FindField(fieldName);
        if (!field) return fail("no field " + fieldName);
        slot.component = Ref<Component>(component);
        slot.field = field;
        // Only the letter is checked here; whether the field's list is long enough for the axis is
        // tested in Read and Write.
        slot.axis = part.empty() ? -1 : AxisOf(part);
        if (slot.axis == -2) return fail("no such part");
    }
    // Read uses the kind, axis, euler index and field, so it has to come after they are set. Its
    // result stays the slot's default from here on.
    slot.base = Read(slot);
    slot.value = slot.base;
    slots_.push_back(slot);
    index = static_cast<int>(slots_.size() - 1);
    byName_[key] = index;
    return index;
}

float AnimationBindings::Read(const Slot& slot) const {
    GameObject* go = slot.object.get();
    if (!go) return 0.0f;
    switch (slot.kind) {
        case Kind::LocalPosition:
            return go->transform()->localPosition()[slot.axis];
        case Kind::LocalScale:
            return go->transform()->localScale()[slot.axis];
        case Kind::LocalEuler:
            // Taken from the cache rather than the transform, so the default matches the angles
            // that Commit will build on.
            return eulers_[static_cast<std::size_t>(slot.euler)].angles[slot.axis];
        case Kind::Active:
            return go->activeSelf() ? 1.0f : 0.0f;
        case Kind::Field: {
            Component* c = slot.component.get();
            if (!c) return 0.0f;
            FieldValue v = slot.field->get(*c);
            if (slot.axis < 0) return static_cast<float>(v.number());
            const FieldValue::List* list = v.list();
            if (!list || static_cast<std::size_t>(slot.axis) >= list->size()) return 0.0f;
            return static_cast<float>((*list)[static_cast<std::size_t>(slot.axis)].number());
        }
    }
    return 0.0f;
}

// Only the flags are cleared; Blend puts a slot back to its default when it is first touched.
// Without this call a frame would blend over the previous frame's result.
void AnimationBindings::Begin() {
    for (int i : touched_) slots_[static_cast<std::size_t>(i)].touched = false;
    touched_.clear();
}

// The order of calls matters, as each blends over the result so far. From a default of 0, value 10
// at weight 1 gives 10, then value 20 at weight 0.25 gives 10 + 10 * 0.25 = 12.5. An index of -1
// is ignored, so callers can pass unresolved curves straight in.
void AnimationBindings::Blend(int index, float value, float weight) {
    if (index < 0) return;
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    if (!slot.touched) {
        slot.touched = true;
        slot.value = slot.base;
        touched_.push_back(index);
    }
    // A weight of 1 or more takes the value exactly, without rounding or overshoot.
    slot.value = weight >= 1.0f ? value : slot.value + (value - slot.value) * weight;
}

void AnimationBindings::Commit() {
    for (int i : touched_) Write(slots_[static_cast<std::size_t>(i)]);
    // Euler angles are written once per transform, after every axis is in.
    for (EulerCache& e : eulers_)
        if (e.dirty) {
            e.dirty = false;
            if (Transform* t = e.transform.get()) t->localRotation(Quaternion::Euler(e.angles));
        }
}

void AnimationBindings::Write(Slot& slot) {
    GameObject* go = slot.object.get();
    if (!go) return;
    Transform* t = go->transform();
    switch (slot.kind) {
        case Kind::LocalPosition: {
            // The vector is read afresh so that the axes without a curve keep whatever they hold
            // now.
            Vector3 v = t->localPosition();
            v[slot.axis] = slot.value;
            t->localPosition(v);
            break;
        }
        case Kind::LocalScale: {
            Vector3 v = t->localScale();
            v[slot.axis] = slot.value;
            t->localScale(v);
            break;
        }
        case Kind::LocalEuler:
            eulers_[static_cast<std::size_t>(slot.euler)].angles[slot.axis] = slot.value;
            eulers_[static_cast<std::size_t>(slot.euler)].dirty = true;
            break;
        case Kind::Active:
            // A blended flag counts as on from 0.5 up, and SetActive is called only when the state
            // changes.
            if (go->activeSelf() != (slot.value >= 0.5f)) go->SetActive(slot.value >= 0.5f);
            break;
        case Kind::Field: {
            Component* c = slot.component.get();
            if (!c) return;
            if (slot.axis < 0) {
                slot.field->set(*c, FieldValue(static_cast<double>(slot.value)));
                return;
            }
            FieldValue v = slot.field->get(*c);
            if (const FieldValue::List* list = v.list();
                list && static_cast<std::size_t>(slot.axis) < list->size()) {
                // The list is reached through a const pointer, so one part is changed in a copy
                // and the whole field is set again.
                FieldValue::List copy = *list;
                copy[static_cast<std::size_t>(slot.axis)] =
                    FieldValue(static_cast<double>(slot.value));
                slot.field->set(*c, FieldValue(std::move(copy)));
            }
            break;
        }
    }
}

}  // namespace platform
