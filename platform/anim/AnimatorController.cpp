/*
 * Builds an AnimatorController from JSON text, with the names in it resolved to indices and
 * hashes. Parse reads the parameters first, then each layer's states, their details and its
 * any-state transitions, because later parts look up earlier ones. A problem in the content is
 * thrown through Fail as a ParseError, which Parse turns into its error text and a null result.
 * The loader registered for .controller wraps Parse for Resources, and the field codec loads
 * controllers by name through Resources.
 */
#include "platform/anim/AnimatorController.h"

#include <fmt/format.h>

#include <map>
#include <nlohmann/json.hpp>

#include "platform/anim/NameHash.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneFile.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;
using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// Carries a message from any depth of the parse, lambdas included, to the outer handler in Parse.
struct ParseError {
    std::string message;
};

[[noreturn]] void Fail(std::string message) {
    throw ParseError{std::move(message)};
}

// A missing key and an explicit null both give the fallback. A value of an unfitting kind, such as
// text for a speed, throws instead, and Parse reports it.
template <typename T>
T Get(const Json& object, const char* key, T fallback) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return fallback;
    return it->get<T>();
}

// Lets callers loop over an optional child without testing for it. The empty values are static
// because a reference is returned and must outlive the call.
const Json& Child(const Json& object, const char* key, bool array) {
    static const Json emptyArray = Json::array();
    static const Json emptyObject = Json::object();
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return array ? emptyArray : emptyObject;
    return *it;
}

Type ParseType(const std::string& text, const std::string& where) {
    if (text == "Float") return Type::Float;
    if (text == "Int") return Type::Int;
    if (text == "Bool") return Type::Bool;
    if (text == "Trigger") return Type::Trigger;
    Fail(where + ": unknown type '" + text + "' (Float, Int, Bool or Trigger)");
}

Mode ParseMode(const std::string& text, const std::string& where) {
    static const std::map<std::string, Mode> modes{
        {"If", Mode::If},     {"IfNot", Mode::IfNot},   {"Greater", Mode::Greater},
        {"Less", Mode::Less}, {"Equals", Mode::Equals}, {"NotEqual", Mode::NotEqual}};
    auto it = modes.find(text);
    if (it == modes.end()) Fail(where + ": unknown condition mode '" + text + "'");
    return it->second;
}

TransitionInterruptionSource ParseInterruption(const std::string& text, const std::string& where) {
    using S = TransitionInterruptionSource;
    static const std::map<std::string, S> sources{
        {"None", S::None},
        {"Source", S::Source},
        {"Destination", S::Destination},
        {"SourceThenDestination", S::SourceThenDestination},
        {"DestinationThenSource", S::DestinationThenSource}};
    auto it = sources.find(text);
    if (it == sources.end()) Fail(where + ": unknown interruption '" + text + "'");
    return it->second;
}

}  // namespace

// Taken from the clip at each call and independent of the state's speed: a 2 second clip at speed
// 2 still gives 2.
float AnimatorState::length() const {
    AnimationClip* c = clip.get();
    if (!c) return 1.0f;
    return c->length();
}

bool AnimatorState::loop() const {
    AnimationClip* c = clip.get();
    return c && c->isLooping();
}

// Accepts either hash, so both "Idle" and "Base Layer.Idle" find the state. Transitions and
// defaultState store the returned index, so states must keep their order once these are resolved.
int AnimatorControllerLayer::FindState(int hash) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash || states[i].fullPathHash == hash)
            return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(int hash) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].nameHash == hash) return static_cast<int>(i);
    return -1;
}

// A clip shared by several states or layers is listed once, at its first use, and states without a
// clip are passed over.
std::vector<AnimationClip*> AnimatorController::animationClips() const {
    std::vector<AnimationClip*> out;
    for (const auto& layer : layers_)
        for (const auto& state : layer.states)
            if (AnimationClip* c = state.clip.get())
                if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    return out;
}

// The controller stays in a local unique_ptr and goes to the world only after the whole document
// has passed, so a failed parse registers no half-built controller.
AnimatorController* AnimatorController::Parse(std::string name, std::string_view json,
                                              std::string& error) {
    // The last argument turns exceptions off, so broken text comes back as a discarded value.
    // Valid JSON with an array or a number at the top is refused as well.
    Json doc = Json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto controller = std::make_unique<AnimatorController>();
    controller->name(name);
    // Clips built from JSON inside the controller, kept so that the failure path can destroy them.
    // Clips loaded through Resources are not listed.
    std::vector<AnimationClip*> inlineClips;
    try {
        // The tries are nested because an exception thrown in a handler is not caught by another
        // handler of the same try. The inner one turns JSON library errors, such as a missing
        // "name", into ParseError, and the outer one then handles both sorts.
        try {
            for (const Json& p : Child(doc, "parameters", true)) {
                AnimatorControllerParameter param;
                param.name = p.at("name").get<std::string>();
                param.nameHash = NameHash(param.name);
                const std::string where = "parameter '" + param.name + "'";
                param.type = ParseType(Get<std::string>(p, "type", "Float"), where);
                // Compared by hash, so two different names with the same hash are refused too; a
                // lookup could only ever reach the first.
                if (controller->FindParameter(param.nameHash) >= 0)
                    Fail(where + " is defined twice");
                // A number fills all three defaults whatever the declared type: 2.7 gives 2.7, 2
                // and true. A boolean sets only defaultBool.
                if (auto d = p.find("default"); d != p.end()) {
                    if (d->is_boolean())
                        param.defaultBool = d->get<bool>();
                    else if (d->is_number()) {
                        param.defaultFloat = d->get<float>();
                        param.defaultInt = static_cast<int>(d->get<double>());
                        param.defaultBool = d->get<double>() != 0.0;
                    } else {
                        Fail(where + ": the default is a number or a boolean");
                    }
                }
                controller->parameters_.push_back(std::move(param));
            }
            const Json& layers = Child(doc, "layers", true);
            if (layers.empty()) Fail("a controller has at least one layer");
            for (const Json& l : layers) {
                AnimatorControllerLayer layer;
                layer.name = Get<std::string>(l, "name", "Base Layer");
                layer.defaultWeight = Get<float>(l, "weight", 1.0f);
                const std::string lwhere = "layer '" + layer.name + "'";
                const Json& states = Child(l, "states", true);
                if (states.empty()) Fail(lwhere + " has no states");
                // This pass fills in only names and hashes. The rest waits for a second pass,
                // since two states may have transitions to each other.
                for (const Json& s : states) {
                    AnimatorState state;
                    state.name = s.at("name").get<std::string>();
                    state.nameHash = NameHash(state.name);
                    state.fullPathHash = NameHash(layer.name + "." + state.name);
                    if (layer.FindState(state.nameHash) >= 0)
                        Fail(lwhere + ": state '" + state.name + "' is defined twice");
                    layer.states.push_back(std::move(state));
                }
                // Transitions name states, so the states come first.
                auto findParam = [&](const std::string& pname, const std::string& where) {
                    int i = controller->FindParameter(NameHash(pname));
                    if (i < 0) Fail(where + ": unknown parameter '" + pname + "'");
                    return i;
                };
                // Serves state and any-state transitions alike. It captures the layer by
                // reference, so it must run before the layer is moved into the controller.
                auto transition = [&](const Json& t, const std::string& where) {
                    AnimatorStateTransition tr;
                    const std::string to = t.at("to").get<std::string>();
                    // The lookup stays within this layer, so a transition cannot lead into another
                    // one.
                    tr.destination = layer.FindState(NameHash(to));
                    if (tr.destination < 0) Fail(where + ": unknown state '" + to + "'");
                    tr.hasExitTime = Get<bool>(t, "hasExitTime", false);
                    tr.exitTime = Get<float>(t, "exitTime", 0.75f);
                    tr.duration = Get<float>(t, "duration", 0.25f);
                    if (tr.duration < 0.0f) Fail(where + ": the duration is negative");
                    tr.hasFixedDuration = Get<bool>(t, "fixedDuration", true);
                    tr.offset = Get<float>(t, "offset", 0.0f);
                    tr.interruptionSource =
                        ParseInterruption(Get<std::string>(t, "interruption", "None"), where);
                    tr.canTransitionToSelf = Get<bool>(t, "canTransitionToSelf", true);
                    for (const Json& c : Child(t, "conditions", true)) {
                        AnimatorCondition cond;
                        cond.parameter = findParam(c.at("parameter").get<std::string>(), where);
                        const auto& param =
                            controller->parameters_[static_cast<std::size_t>(cond.parameter)];
                        const bool flag = param.type == Type::Bool || param.type == Type::Trigger;
                        // With the mode left out, a condition on a Float or Int becomes Greater
                        // with a default threshold of 0.
                        cond.mode =
                            ParseMode(Get<std::string>(c, "mode", flag ? "If" : "Greater"), where);
                        cond.threshold = Get<float>(c, "threshold", 0.0f);
                        const bool flagMode = cond.mode == Mode::If || cond.mode == Mode::IfNot;
                        const bool equality =
                            cond.mode == Mode::Equals || cond.mode == Mode::NotEqual;
                        // Flags take only If and IfNot, numbers only the comparing modes, and
                        // equality needs an Int. For Equals on a Float, flag and flagMode are both
                        // false, but equality is true and the type is not Int, so it fails.
                        if (flag != flagMode || (equality && param.type != Type::Int))
                            Fail(where + ": mode does not fit parameter '" + param.name + "'");
                        tr.conditions.push_back(cond);
                    }
                    if (tr.conditions.empty() && !tr.hasExitTime)
                        Fail(where + ": a transition needs a condition or an exit time");
                    return tr;
                };
                std::size_t index = 0;
                // Second pass over the same array. The first one added exactly one state per
                // element, so index keeps the two in step. Adding states here could invalidate the
                // reference.
                for (const Json& s : states) {
                    AnimatorState& state = layer.states[index++];
                    const std::string where = lwhere + ", state '" + state.name + "'";
                    state.speed = Get<float>(s, "speed", 1.0f);
                    state.tag = Get<std::string>(s, "tag", "");
                    state.tagHash = NameHash(state.tag);
                    if (auto sp = s.find("speedParameter"); sp != s.end() && !sp->is_null()) {
                        state.speedParameter = findParam(sp->get<std::string>(), where);
                        // findParam has already thrown for an unknown name, so the index is never
                        // -1 here.
                        if (controller->parameters_[static_cast<std::size_t>(state.speedParameter)]
                                .type != Type::Float)
                            Fail(where + ": the speed parameter is a float");
                    }
                    // A string names a clip resource; any other value is read as an inline clip
                    // that takes the state's name.
                    if (auto c = s.find("clip"); c != s.end() && !c->is_null()) {
                        if (c->is_string()) {
                            state.clip = Resources::Load<AnimationClip>(c->get<std::string>());
                            if (!state.clip)
                                Fail(where + ": no clip '" + c->get<std::string>() + "'");
                        } else {
                            std::string clipError;
                            AnimationClip* clip =
                                AnimationClip::FromJson(state.name, *c, clipError);
                            if (!clip) Fail(where + ": " + clipError);
                            // Recorded at once, since an error further on, even in a later layer,
                            // must still destroy this clip.
                            inlineClips.push_back(clip);
                            state.clip = Ref<AnimationClip>(clip);
                        }
                    }
                    int n = 0;
                    for (const Json& t : Child(s, "transitions", true))
                        state.transitions.push_back(
                            transition(t, fmt::format("{}, transition {}", where, ++n)));
                    for (const Json& b : Child(s, "behaviours", true)) {
                        AnimatorStateBehaviourSpec behaviourDef;
                        const std::string typeName = b.at("type").get<std::string>();
                        behaviourDef.type = TypeRegistry::Find(typeName);
                        // The null test comes first because the other two dereference the pointer.
                        if (!behaviourDef.type || !behaviourDef.type->factory ||
                            !behaviourDef.type->IsA(typeid(StateMachineBehaviour)))
                            Fail(where + ": '" + typeName + "' is no state behaviour type");
                        static const std::unordered_map<std::int64_t, Object*> noIds;
                        // Names and values are checked now, so a wrong one fails the whole load.
                        // Ordered JSON keeps the fields in the order written.
                        for (const auto& [fieldName, value] : Child(b, "fields", false).items()) {
                            const FieldInfo* field = behaviourDef.type->FindField(fieldName);
                            if (!field)
                                Fail(where + ": '" + typeName + "' has no field '" + fieldName +
                                     "'");
                            FieldValue converted;
                            std::string reason;
                            if (!SceneFile::ToFieldValue(value, noIds, converted, reason))
                                Fail(where + ": field '" + fieldName + "' of '" + typeName +
                                     "': " + reason);
                            behaviourDef.fields.emplace_back(field, std::move(converted));
                        }
                        state.behaviours.push_back(std::move(behaviourDef));
                    }
                }
                int n = 0;
                for (const Json& t : Child(l, "anyState", true))
                    layer.anyStateTransitions.push_back(
                        transition(t, fmt::format("{}, any-state transition {}", lwhere, ++n)));
                // Left out, the default stays 0, the first state. An unknown name gives -1 and is
                // refused, so the stored index is always valid.
                if (auto d = l.find("defaultState"); d != l.end() && !d->is_null()) {
                    layer.defaultState = layer.FindState(NameHash(d->get<std::string>()));
                    if (layer.defaultState < 0)
                        Fail(lwhere + ": unknown default state '" + d->get<std::string>() + "'");
                }
                controller->layers_.push_back(std::move(layer));
            }
        } catch (const nlohmann::json::exception& e) {
            Fail(e.what());
        }
    } catch (const ParseError& e) {
        error = e.message;
        for (AnimationClip* clip : inlineClips) Object::DestroyImmediate(clip);
        return nullptr;
    }
    // The world owns the controller from here on, and the caller gets a plain pointer it must not
    // delete.
    return static_cast<AnimatorController*>(World::Current().AdoptAsset(std::move(controller)));
}

FieldValue FieldCodec<Ref<AnimatorController>>::Encode(const Ref<AnimatorController>& v) {
    return v ? FieldValue(Ref<Object>(v.get())) : FieldValue();
}

// None clears the reference, a string loads the controller of that name, and an object reference
// is narrowed to this type; other kinds return false. For a string, the result tells whether the
// load gave a live controller.
bool FieldCodec<Ref<AnimatorController>>::Decode(const FieldValue& f,
                                                 Ref<AnimatorController>& out) {
    if (f.isNone()) return out.reset(), true;
    if (auto* s = std::get_if<std::string>(&f.value)) {
        out = Resources::Load<AnimatorController>(*s);
        return out.alive();
    }
    if (const Ref<Object>* r = f.ref()) {
        out = Ref<AnimatorController>(dynamic_cast<AnimatorController*>(r->get()));
        return true;
    }
    return false;
}

namespace {
// Parse gets its own copy of the name, so it is still there for the log line.
Object* LoadController(std::string name, std::string_view bytes) {
    std::string error;
    AnimatorController* c = AnimatorController::Parse(name, bytes, error);
    if (!c) Debug::LogError(fmt::format("Resources: controller '{}': {}", name, error));
    return c;
}
[[maybe_unused]] const bool g_controllerLoader =
    Resources::RegisterLoader(".controller", &LoadController);
}  // namespace

VEMLAK_REGISTER_TYPE(AnimatorController, "AnimatorController", "platform.AnimatorController") {}
VEMLAK_REGISTER_TYPE(StateMachineBehaviour, "StateMachineBehaviour",
                     "platform.StateMachineBehaviour") {}

}  // namespace platform
