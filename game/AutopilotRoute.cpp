/*
 * Reads a route from JSON text and words its goals and conditions for the log. Load passes a
 * file's text to Parse, which has GoalOf build each goal; GoalOf calls ConditionOf for an "until",
 * and both take their fields through small checking readers. A reader that meets a wrong value
 * throws Bad, which Parse catches and turns into an error text with the goal's number, so the
 * caller gets a whole route or none. Keys that no reader asks for are ignored.
 */
#include "game/AutopilotRoute.h"

#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/EnumTable.h"

namespace {

using Json = nlohmann::json;

// In seconds, used when the goal gives no "timeout". A given 0 is kept and turns the limit off.
constexpr float DEFAULT_WALK_TIMEOUT = 60.0f;
constexpr float DEFAULT_CIRCLE_TIMEOUT = 120.0f;
constexpr float DEFAULT_STAND_TIMEOUT = 300.0f;

// A failure while reading one goal; the message names what is wrong with it.
struct Bad {
    std::string message;
};

// Stream formatting keeps the log short: 2.5 prints as 2.5, where std::to_string would give
// 2.500000.
std::string Number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// The pointer leads into the object and lasts as long as that does. A key whose value is JSON null
// is found, so it counts as present and fails the type checks.
const Json* Find(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// An optional number of the object; `fallback` when missing.
float NumberOf(const Json& object, const char* key, float fallback, bool positive = false) {
    const Json* node = Find(object, key);
    if (!node) return fallback;
    // The size is tested as a double, before the narrowing to float; 1e9 itself is refused.
    if (!node->is_number() || !(std::abs(node->get<double>()) < 1e9))
        throw Bad{std::string("\"") + key + "\" must be a number"};
    const auto value = node->get<float>();
    // With `positive` 0 is refused, otherwise only negative values are. The fallback returns
    // earlier and is not checked.
    if (positive ? value <= 0.0f : value < 0.0f)
        throw Bad{std::string("\"") + key + "\" must be " + (positive ? "above 0" : "0 or more")};
    return value;
}

int WholeOf(const Json& object, const char* key) {
    const Json* node = Find(object, key);
    // A number written as 3.0 is refused too, since the JSON library reads it as floating point.
    if (!node || !node->is_number_integer() || *node < INT_MIN || *node > INT_MAX)
        throw Bad{std::string("\"") + key + "\" must be a whole number"};
    return node->get<int>();
}

// "to" / "around": [x, z] on the ground.
void PointOf(const Json& object, const char* key, AutopilotGoal& goal) {
    const Json* node = Find(object, key);
    if (!node || !node->is_array() || node->size() != 2 || !(*node)[0].is_number() ||
        !(*node)[1].is_number())
        throw Bad{std::string("\"") + key + "\" must be a point [x, z]"};
    const double x = (*node)[0].get<double>(), z = (*node)[1].get<double>();
    // Both coordinates are checked before the goal is touched, so a failure leaves it unchanged.
    if (!(std::abs(x) < 1e9) || !(std::abs(z) < 1e9))
        throw Bad{std::string("\"") + key + "\" must be a point [x, z]"};
    goal.x = static_cast<float>(x);
    goal.z = static_cast<float>(z);
}

// "atLeast" or "atMost", exactly one of them.
void BoundOf(const Json& object, AutopilotCondition& c) {
    const bool least = Find(object, "atLeast") != nullptr;
    // The two flags are equal when both keys are present or both are missing, and either case is
    // an error.
    if (least == (Find(object, "atMost") != nullptr))
        throw Bad{"a count needs either \"atLeast\" or \"atMost\""};
    c.atMost = !least;
    c.count = WholeOf(object, least ? "atLeast" : "atMost");
}

AutopilotCondition ConditionOf(const Json& node) {
    if (!node.is_object()) throw Bad{"\"until\" must be an object"};
    const Json* name = Find(node, "condition");
    if (!name || !name->is_string()) throw Bad{"\"until\" needs a \"condition\""};
    AutopilotCondition c;
    const auto& kind = name->get_ref<const std::string&>();
    if (kind == "tentLevel") {
        c.kind = AutopilotCondition::Kind::TentLevel;
        c.tent = WholeOf(node, "tent");
        // The level shares the count field and is always a lower bound; atMost is not used for
        // this kind.
        c.count = WholeOf(node, "level");
    } else if (kind == "tentCaptured") {
        c.kind = AutopilotCondition::Kind::TentCaptured;
        c.tent = WholeOf(node, "tent");
    } else if (kind == "tentNeutral") {
        c.kind = AutopilotCondition::Kind::TentNeutral;
        c.tent = WholeOf(node, "tent");
    } else if (kind == "itemsCarried") {
        c.kind = AutopilotCondition::Kind::ItemsCarried;
        BoundOf(node, c);
    } else if (kind == "soldiers") {
        c.kind = AutopilotCondition::Kind::Soldiers;
        BoundOf(node, c);
    } else if (kind == "resource") {
        c.kind = AutopilotCondition::Kind::Resource;
        const Json* type = Find(node, "type");
        const auto resource =
            type && type->is_string()
                ? platform::EnumFromName<GlobalDefines::EResourceType>(type->get<std::string>())
                : std::nullopt;
        // NUM_RESOURCES is a member of the enum but not one of the names offered, so it is refused
        // like an unknown name or a missing "type".
        if (!resource || *resource == GlobalDefines::EResourceType::NUM_RESOURCES)
            throw Bad{"\"type\" must be a resource: WOOD, HAY, MEAT, COIN or ROCK"};
        c.resource = *resource;
        BoundOf(node, c);
    } else if (kind == "tutorialStage") {
        c.kind = AutopilotCondition::Kind::TutorialStage;
        // Takes "atLeast" directly instead of calling BoundOf, so an "atMost" has no effect here.
        c.count = WholeOf(node, "atLeast");
    } else if (kind == "wrapComplete") {
        c.kind = AutopilotCondition::Kind::WrapComplete;
        c.tent = WholeOf(node, "tent");
    } else if (kind == "logLine") {
        c.kind = AutopilotCondition::Kind::LogLine;
        const Json* text = Find(node, "contains");
        // An empty text is found in every string, so the first log line would meet the condition.
        if (!text || !text->is_string() || text->get_ref<const std::string&>().empty())
            throw Bad{"\"logLine\" needs a text to look for in \"contains\""};
        c.text = text->get<std::string>();
    } else {
        throw Bad{"unknown condition \"" + kind +
                  "\" (tentLevel, tentCaptured, tentNeutral, itemsCarried, soldiers, resource, "
                  "tutorialStage, logLine or wrapComplete)"};
    }
    return c;
}

AutopilotGoal GoalOf(const Json& node) {
    if (!node.is_object()) throw Bad{"a goal must be an object"};
    const Json* name = Find(node, "goal");
    if (!name || !name->is_string())
        throw Bad{"a goal needs its \"goal\": walk, circle, stand or quit"};
    // Optional fields fall back to the values a new AutopilotGoal starts with, which is why
    // g.within and g.laps are passed as their own fallbacks.
    AutopilotGoal g;
    const auto& kind = name->get_ref<const std::string&>();
    if (kind == "walk") {
        g.kind = AutopilotGoal::Kind::Walk;
        PointOf(node, "to", g);
        g.within = NumberOf(node, "within", g.within, true);
        g.timeout = NumberOf(node, "timeout", DEFAULT_WALK_TIMEOUT);
    } else if (kind == "circle") {
        g.kind = AutopilotGoal::Kind::Circle;
        PointOf(node, "around", g);
        g.radius = NumberOf(node, "radius", 0.0f, true);
        // NumberOf lets its fallback of 0 through unchecked, so a missing radius has to be caught
        // here.
        if (!Find(node, "radius")) throw Bad{"a circle needs its \"radius\""};
        g.laps = NumberOf(node, "laps", g.laps, true);
        // "laps" and "until" may both be given; the autopilot then goes by "until".
        if (const Json* until = Find(node, "until")) g.until = ConditionOf(*until);
        if (const Json* cw = Find(node, "clockwise")) {
            if (!cw->is_boolean()) throw Bad{"\"clockwise\" must be true or false"};
            g.clockwise = cw->get<bool>();
        }
        g.timeout = NumberOf(node, "timeout", DEFAULT_CIRCLE_TIMEOUT);
    } else if (kind == "stand") {
        g.kind = AutopilotGoal::Kind::Stand;
        const Json* until = Find(node, "until");
        const bool timed = Find(node, "seconds") != nullptr;
        // True when both keys are given or neither is.
        if ((until != nullptr) == timed) throw Bad{"a stand needs either \"until\" or \"seconds\""};
        if (until) g.until = ConditionOf(*until);
        g.seconds = NumberOf(node, "seconds", 0.0f);
        // A timed stand ends by itself, so it gets no limit: with the default of 300, a stand of
        // 400 seconds would fail. A "timeout" next to "seconds" is not read.
        g.timeout = timed ? 0.0f : NumberOf(node, "timeout", DEFAULT_STAND_TIMEOUT);
    } else if (kind == "quit") {
        g.kind = AutopilotGoal::Kind::Quit;
        if (Find(node, "exitCode")) g.exitCode = WholeOf(node, "exitCode");
        // POSIX systems keep just the low eight bits of an exit status, so 256 would look like 0.
        if (g.exitCode < 0 || g.exitCode > 255) throw Bad{"\"exitCode\" must be from 0 to 255"};
    } else {
        throw Bad{"unknown goal \"" + kind + "\" (walk, circle, stand or quit)"};
    }
    return g;
}

}  // namespace

std::string AutopilotCondition::Describe() const {
    // Used by the kinds that go through BoundOf; the others word their own bound or have none.
    const std::string bound = (atMost ? " <= " : " >= ") + std::to_string(count);
    switch (kind) {
        case Kind::TentLevel:
            return "tentLevel " + std::to_string(tent) + " >= " + std::to_string(count);
        case Kind::TentCaptured:
            return "tentCaptured " + std::to_string(tent);
        case Kind::TentNeutral:
            return "tentNeutral " + std::to_string(tent);
        case Kind::ItemsCarried:
            return "itemsCarried" + bound;
        case Kind::Soldiers:
            return "soldiers" + bound;
        case Kind::Resource:
            return "resource " + platform::EnumToString(resource) + bound;
        case Kind::TutorialStage:
            return "tutorialStage >= " + std::to_string(count);
        case Kind::LogLine:
            return "logLine \"" + text + "\"";
        case Kind::WrapComplete:
            return "wrapComplete " + std::to_string(tent);
    }
    return {};
}

std::string AutopilotGoal::Describe() const {
    const std::string at = "(" + Number(x) + ", " + Number(z) + ")";
    switch (kind) {
        case Kind::Walk:
            return "walk to " + at;
        case Kind::Circle:
            return "circle " + at + " at " + Number(radius) +
                   (until ? " until " + until->Describe() : " for " + Number(laps) + " laps");
        case Kind::Stand:
            return until ? "stand until " + until->Describe()
                         : "stand for " + Number(seconds) + " s";
        case Kind::Quit:
            return "quit";
    }
    return {};
}

// Stops at the first goal that fails. `error` is written only on failure, so a successful call
// leaves its old text in place.
std::optional<AutopilotRoute> AutopilotRoute::Parse(std::string_view text, std::string& error) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        error = std::string("not JSON: ") + e.what();
        return std::nullopt;
    }
    if (!root.is_array()) {
        error = "a route is a JSON list of goals";
        return std::nullopt;
    }
    AutopilotRoute route;
    for (std::size_t i = 0; i < root.size(); ++i) {
        try {
            route.goals.push_back(GoalOf(root[i]));
        } catch (const Bad& bad) {
            // Counts from 1, as the autopilot's log lines do.
            error = "goal " + std::to_string(i + 1) + ": " + bad.message;
            return std::nullopt;
        }
    }
    // An empty route would count as done before its first frame.
    if (route.goals.empty()) {
        error = "a route needs at least one goal";
        return std::nullopt;
    }
    return route;
}

std::optional<AutopilotRoute> AutopilotRoute::Load(const std::filesystem::path& path,
                                                   std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file gives an empty text, which Parse reports as not being JSON.
    text << in.rdbuf();
    auto route = Parse(text.str(), error);
    // Puts the path in front of Parse's message, as in "route.json: goal 2: a goal must be an
    // object".
    if (!route) error = path.string() + ": " + error;
    return route;
}
