/*
 * Builds clips from code or JSON, turns time since the start into clip time, fires events and
 * samples curves onto an object. Create and FromJson hand the new clip to the current World, which
 * owns it, and return a plain pointer. The loader registered for ".anim" parses its bytes and goes
 * through FromJson. LocalTime and FireEvents both take unwrapped time and apply the wrap mode
 * themselves, so callers must not wrap it first.
 */
#include "platform/anim/AnimationClip.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/anim/AnimationBindings.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"

namespace platform {
namespace {

// At most this many passes of one event in one step, so a huge step over a tiny clip
// cannot stall the frame.
constexpr int kMostPasses = 64;

// "Default" and "Clamp" are both stored as Once. Matching is case-sensitive, and `out` is left
// alone when the text is unknown.
bool ParseWrapMode(const std::string& text, WrapMode& out) {
    if (text == "Once" || text == "Default" || text == "Clamp")
        out = WrapMode::Once;
    else if (text == "Loop")
        out = WrapMode::Loop;
    else if (text == "PingPong")
        out = WrapMode::PingPong;
    else if (text == "ClampForever")
        out = WrapMode::ClampForever;
    else
        return false;
    return true;
}

// Every component that has the method gets the call, not just the first one found.
void Call(GameObject* receiver, const AnimationEvent& event, const AnimationClip& clip) {
    // The components are held by Ref in a separate list because a called method may add or destroy
    // some; one destroyed along the way reads as null and is skipped.
    std::vector<Ref<Component>> components;
    for (const auto& c : receiver->components()) components.emplace_back(c.get());
    bool received = false;
    for (const Ref<Component>& ref : components) {
        Component* c = ref.get();
        if (!c) continue;
        const TypeInfo* type = TypeRegistry::OfObject(*c);
        const auto* method = type ? type->FindMethod(event.functionName) : nullptr;
        if (!method) continue;
        // Set before the call, so a method that throws still counts as a receiver. The exception
        // is reported and the remaining components are still called.
        received = true;
        try {
            (*method)(*c);
        } catch (const std::exception& e) {
            World::ReportHookException(c, event.functionName.c_str(), &e);
        } catch (...) {
            World::ReportHookException(c, event.functionName.c_str(), nullptr);
        }
    }
    if (!received)
        Debug::LogError(fmt::format("AnimationEvent '{}' on animation '{}' has no receiver",
                                    event.functionName, clip.name()),
                        receiver);
}

}  // namespace

AnimationClip* AnimationClip::Create(std::string name) {
    auto clip = std::make_unique<AnimationClip>();
    clip->name(std::move(name));
    return static_cast<AnimationClip*>(World::Current().AdoptAsset(std::move(clip)));
}

AnimationClip* AnimationClip::FromJson(std::string name, const nlohmann::ordered_json& doc,
                                       std::string& error) {
    if (!doc.is_object()) {
        error = "a clip is a JSON object";
        return nullptr;
    }
    // The clip stays in the unique_ptr until the last line, so any failure discards it and the
    // world never sees a half-read clip.
    auto clip = std::make_unique<AnimationClip>();
    clip->name(name);
    // A missing required key or a value of the wrong type throws from the JSON library; the catch
    // below turns that into `error`.
    try {
        // Without this key length_ stays negative, and length() works it out from the keys and
        // events.
        if (doc.contains("length")) clip->length_ = doc.at("length").get<float>();
        if (doc.contains("wrapMode") &&
            !ParseWrapMode(doc.at("wrapMode").get<std::string>(), clip->wrapMode_)) {
            error = "unknown wrapMode '" + doc.at("wrapMode").get<std::string>() + "'";
            return nullptr;
        }
        if (auto curves = doc.find("curves"); curves != doc.end()) {
            for (const auto& c : *curves) {
                AnimationClipCurve curve;
                curve.path = c.value("path", std::string());
                curve.property = c.at("property").get<std::string>();
                auto keys = c.at("keys").get<std::vector<std::vector<float>>>();
                if (!AnimationCurve::FromNumbers(keys, curve.curve)) {
                    error = "curve '" + curve.property +
                            "': a key is [time, value] or "
                            "[time, value, inTangent, outTangent]";
                    return nullptr;
                }
                clip->curves_.push_back(std::move(curve));
            }
        }
        if (auto events = doc.find("events"); events != doc.end()) {
            for (const auto& e : *events) {
                AnimationEvent event;
                event.time = e.at("time").get<float>();
                event.functionName = e.at("function").get<std::string>();
                // AddEvent sorts as it inserts, so the document may list events in any order.
                clip->AddEvent(std::move(event));
            }
        }
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return nullptr;
    }
    return static_cast<AnimationClip*>(World::Current().AdoptAsset(std::move(clip)));
}

// A negative length_ means unset, while an explicit 0 is kept. Otherwise the latest key or event
// decides: keys ending at 1.5 and an event at 2 give 2. It is worked out again on each call.
float AnimationClip::length() const {
    if (length_ >= 0.0f) return length_;
    float last = 0.0f;
    for (const auto& c : curves_)
        if (!c.curve.keys().empty()) last = Mathf::Max(last, c.curve.keys().back().time);
    for (const auto& e : events_) last = Mathf::Max(last, e.time);
    return last;
}

// A curve with the same path and property is replaced in place, keeping its index. The version
// goes up in both cases, which makes SlotsOf resolve the clip again.
void AnimationClip::SetCurve(std::string path, std::string property, AnimationCurve curve) {
    ++version_;
    for (auto& c : curves_)
        if (c.path == path && c.property == property) {
            c.curve = std::move(curve);
            return;
        }
    curves_.push_back({std::move(path), std::move(property), std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // upper_bound places an event after those with an equal time, so they fire in the order they
    // were added.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

// For a length of 2, time 2.5 becomes 0.5 with Loop, 1.5 with PingPong and 2 with the other modes.
float AnimationClip::LocalTime(float time) const {
    const float len = length();
    // Written as a negation so that a NaN length is caught along with zero, before it reaches
    // Repeat or PingPong.
    if (!(len > 0.0f)) return 0.0f;
    switch (wrapMode_) {
        case WrapMode::Loop:
            return Mathf::Repeat(time, len);
        case WrapMode::PingPong:
            return Mathf::PingPong(time, len);
        default:
            return Mathf::Clamp(time, 0.0f, len);
    }
}

// Due events are collected first and called afterwards in time order. A step that runs backwards,
// or has a NaN end, fires nothing.
void AnimationClip::FireEvents(GameObject* receiver, float from, float to, bool includeFrom) const {
    if (!receiver || events_.empty() || !(to >= from)) return;
    const float len = length();
    std::vector<std::pair<float, const AnimationEvent*>> due;
    for (const AnimationEvent& e : events_) {
        if (!isLooping() || !(len > 0.0f)) {
            const bool inside = (includeFrom ? e.time >= from : e.time > from) && e.time <= to;
            if (inside) due.push_back({e.time, &e});
            continue;
        }
        // Passes k with e.time + k * len inside the step.
        const float a = (from - e.time) / len, b = (to - e.time) / len;
        // When a is whole, the event lies exactly on `from`: ceil keeps that pass, while floor + 1
        // skips it because the step that ended there has already fired it.
        long first =
            includeFrom ? static_cast<long>(std::ceil(a)) : static_cast<long>(std::floor(a)) + 1;
        const long last = static_cast<long>(std::floor(b));
        // Negative passes would lie before the clip started.
        if (first < 0) first = 0;
        // When the cap is reached, the earliest passes are kept and the later ones dropped.
        for (long k = first; k <= last && k - first < kMostPasses; ++k)
            due.push_back({e.time + static_cast<float>(k) * len, &e});
    }
    // Passes were gathered event by event, so events at 0.5 and 1 in a clip of length 2 come as
    // 0.5, 2.5, 1, 3 and need sorting. Equal times keep the clip's order.
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    // A called method may destroy the receiver, in which case the remaining events are dropped.
    Ref<GameObject> alive(receiver);
    for (const auto& [time, event] : due) {
        if (!alive) return;
        Call(receiver, *event, *this);
    }
}

// The bindings last for this call only, so paths are resolved again each time, and a curve that
// cannot be bound warns on each call.
void AnimationClip::SampleAnimation(GameObject* root, float time) const {
    if (!root) return;
    AnimationBindings bindings(root);
    const std::vector<int>& slots = bindings.SlotsOf(*this);
    const float local = LocalTime(time);
    bindings.Begin();
    // Slots and curves run in parallel, so the same index serves both. Weight 1 means the defaults
    // do not show through.
    for (std::size_t i = 0; i < curves_.size(); ++i)
        bindings.Blend(slots[i], curves_[i].curve.Evaluate(local), 1.0f);
    bindings.Commit();
}

FieldValue FieldCodec<Ref<AnimationClip>>::Encode(const Ref<AnimationClip>& v) {
    return v ? FieldValue(Ref<Object>(v.get())) : FieldValue();
}

// Accepts none (clears the reference), a resource name, or an object reference. A name that loads
// no clip makes the decode fail.
bool FieldCodec<Ref<AnimationClip>>::Decode(const FieldValue& f, Ref<AnimationClip>& out) {
    if (f.isNone()) return out.reset(), true;
    if (auto* s = std::get_if<std::string>(&f.value)) {
        out = Resources::Load<AnimationClip>(*s);
        return out.alive();
    }
    if (const Ref<Object>* r = f.ref()) {
        out = Ref<AnimationClip>(dynamic_cast<AnimationClip*>(r->get()));
        return true;
    }
    return false;
}

namespace {
Object* LoadClip(std::string name, std::string_view bytes) {
    // With exceptions turned off, bad text gives a discarded value; FromJson is then not called
    // and the preset error text is the one logged.
    auto doc = nlohmann::ordered_json::parse(bytes, nullptr, false);
    std::string error = "not valid JSON";
    AnimationClip* clip = doc.is_discarded() ? nullptr : AnimationClip::FromJson(name, doc, error);
    if (!clip) Debug::LogError(fmt::format("Resources: clip '{}': {}", name, error));
    return clip;
}
// The initialiser is there for its side effect: it registers the loader during static
// initialisation, and the flag itself is not read.
[[maybe_unused]] const bool g_clipLoader = Resources::RegisterLoader(".anim", &LoadClip);
}  // namespace

VEMLAK_REGISTER_TYPE(AnimationClip, "AnimationClip", "platform.AnimationClip") {}

}  // namespace platform
