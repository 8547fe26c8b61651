/*
 * Turns the current goal of a route into touch events on the joystick. Each Update first looks at
 * the stop text, then waits for a player who is set up, asks Step whether the goal is reached and
 * which way to steer, and hands that direction to Drive, which presses and then moves the finger.
 * OnLog only sets flags, which later frames act on. A goal_ at the end of the list means done, and
 * each way of ending the run puts it there, so later frames send no more touches.
 */
#include "game/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "capture/AISpawner.h"
#include "capture/Tent.h"
#include "game/FtueController.h"
#include "game/GameManager.h"
#include "game/Player.h"
#include "game/ResourceManager.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Screen.h"
#include "platform/ui/Joystick.h"

using platform::Debug;
using platform::InputEvent;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;

// Drops the height, so distances and angles are measured on the ground plane.
Vector3 Ground(const Vector3& v) {
    return Vector3(v.x, 0.0f, v.z);
}

// The angle in (-pi, pi].
float Wrapped(float angle) {
    while (angle > std::numbers::pi_v<float>) angle -= TWO_PI;
    while (angle <= -std::numbers::pi_v<float>) angle += TWO_PI;
    return angle;
}

// Gives null when no tent found has the id; Holds then counts the condition as not met.
Tent* TentWithId(int id) {
    for (Tent* tent : platform::World::Current().FindObjectsOfType<Tent>())
        if (tent->ID == id) return tent;
    return nullptr;
}

void Push(InputEvent::Kind kind, const Vector2& at) {
    InputEvent e;
    e.kind = kind;
    e.finger = Autopilot::FINGER;
    e.position = at;
    platform::Input::PushDeviceEvent(e);
}

}  // namespace

Autopilot* Autopilot::Install(AutopilotRoute route) {
    platform::GameObject* object = platform::GameObject::Create(OBJECT_NAME);
    platform::Object::DontDestroyOnLoad(object);
    Autopilot* pilot = object->AddComponent<Autopilot>();
    pilot->SetRoute(std::move(route));
    return pilot;
}

void Autopilot::SetRoute(AutopilotRoute route) {
    // Done before the route is replaced, or a touch held for the old route would stay down.
    Lift();
    route_ = std::move(route);
    goal_ = 0;
    started_ = false;
}

void Autopilot::QuitAfterLog(std::string text, float delay) {
    // An empty text switches the stop off, as OnLog never matches it.
    stopText_ = std::move(text);
    stopDelay_ = delay;
    stopSeen_ = false;
}

void Autopilot::Awake() {
    Debug::logMessageReceived().Add(
        platform::Delegate<void(const std::string&, const std::string&, platform::LogType)>(
            this, &Autopilot::OnLog));
}

void Autopilot::OnDestroy() {
    // Needs the same object and method as in Awake to match; a subscription left behind would call
    // into a destroyed object.
    Debug::logMessageReceived().Remove(
        platform::Delegate<void(const std::string&, const std::string&, platform::LogType)>(
            this, &Autopilot::OnLog));
}

void Autopilot::OnLog(const std::string& message, const std::string&, platform::LogType) {
    // The pilot's own lines quote the texts being waited for: announcing a goal "stand until
    // logLine "X"" would otherwise meet it at once.
    if (message.rfind(LOG_PREFIX, 0) == 0) return;
    // Tested before done(), so the stop text still works after the last goal.
    if (!stopText_.empty() && message.find(stopText_) != std::string::npos) stopSeen_ = true;
    if (done()) return;
    const auto& until = route_.goals[goal_].until;
    if (until && until->kind == AutopilotCondition::Kind::LogLine &&
        message.find(until->text) != std::string::npos)
        logSeen_ = true;
}

void Autopilot::StartGoal() {
    started_ = true;
    goalTime_ = 0.0f;
    // Lines logged before the goal began do not count for it.
    logSeen_ = false;
    turned_ = 0.0f;
    const AutopilotGoal& goal = route_.goals[goal_];
    Debug::Log(std::string(LOG_PREFIX) + "goal " + std::to_string(goal_ + 1) + "/" +
               std::to_string(route_.goals.size()) + ": " + goal.Describe());
}

void Autopilot::NextGoal() {
    ++goal_;
    started_ = false;
    if (done()) {
        Lift();
        Debug::Log(std::string(LOG_PREFIX) + "route done");
    }
}

bool Autopilot::StopAfterLog() {
    if (!stopSeen_) return false;
    if (stopDelay_ > 0.0f) {
        // The countdown starts in the first Update after the line was seen; a delay of 0 stops in
        // that same Update.
        stopDelay_ -= platform::Time::deltaTime();
        if (stopDelay_ > 0.0f) return false;
    }
    Debug::Log(std::string(LOG_PREFIX) + "quits after \"" + stopText_ + "\"");
    // Cleared so that a later line with the text cannot end the run a second time.
    stopText_.clear();
    stopSeen_ = false;
    Lift();
    goal_ = route_.goals.size();
    platform::Application::Quit(0);
    return true;
}

void Autopilot::Update() {
    if (StopAfterLog() || done()) return;
    // The game scene's player, once he is set up and the joystick is there to steer him.
    auto* player = dynamic_cast<Player*>(GameManager::_pPlayer());
    if (!player || !player->_pIsInitialised() ||
        !platform::Joystick::Find(GameManager::JOYSTICK_NAME)) {
        // goalTime_ stands still on this path, so waiting for a scene does not use up the goal's
        // timeout, and the goal goes on where it was.
        Lift();
        return;
    }
    if (!started_) StartGoal();
    const AutopilotGoal& goal = route_.goals[goal_];
    if (goal.kind == AutopilotGoal::Kind::Quit) {
        Lift();
        Debug::Log(std::string(LOG_PREFIX) + "quits");
        platform::Application::Quit(goal.exitCode);
        goal_ = route_.goals.size();
        return;
    }
    Vector3 steer;
    if (Step(goal, *player, steer)) {
        // The next goal steers from the next frame; a held touch stays down till then.
        NextGoal();
        return;
    }
    // Added after Step, so Step sees 0 on the goal's first frame, which Circle relies on. A
    // timeout of 0 means no limit.
    goalTime_ += platform::Time::deltaTime();
    if (goal.timeout > 0.0f && goalTime_ > goal.timeout) {
        Debug::LogError(std::string(LOG_PREFIX) + "goal " + std::to_string(goal_ + 1) + " (" +
                        goal.Describe() + ") not reached in " + std::to_string(goal.timeout) +
                        " s");
        Lift();
        goal_ = route_.goals.size();
        platform::Application::Quit(TIMEOUT_EXIT);
        return;
    }
    Drive(steer);
}

bool Autopilot::Step(const AutopilotGoal& goal, Player& player, Vector3& steer) {
    steer = Vector3::zero();
    const Vector3 at = Ground(player.transform()->position());
    const Vector3 point(goal.x, 0.0f, goal.z);
    switch (goal.kind) {
        case AutopilotGoal::Kind::Walk: {
            const Vector3 way = point - at;
            if (way.magnitude() <= goal.within) return true;
            steer = way;
            return false;
        }
        case AutopilotGoal::Kind::Circle: {
            const Vector3 out = at - point;
            const float angle = std::atan2(out.z, out.x);
            const float sense = goal.clockwise ? -1.0f : 1.0f;
            // The first frame has no earlier angle to compare with. Wrapping takes the short way
            // over the seam: from 3.0 to -3.0 the raw change is -6.0, which becomes about 0.28.
            // Turning against the wanted sense takes away from the sum.
            if (goalTime_ > 0.0f) turned_ += sense * Wrapped(angle - lastAngle_);
            lastAngle_ = angle;
            // With an "until", the laps are not looked at.
            if (goal.until ? Holds(*goal.until, player) : turned_ >= goal.laps * TWO_PI)
                return true;
            const float aim =
                angle + sense * CIRCLE_LEAD_DEGREES * std::numbers::pi_v<float> / 180.0f;
            // Aims at a point on the circle ahead of the player, which also draws him in or out to
            // the radius. With centre (0, 0), radius 10 and the player at (10, 0), the aim is
            // about (9.06, 4.23) and steer about (-0.94, 4.23).
            steer = point + Vector3(std::cos(aim), 0.0f, std::sin(aim)) * goal.radius - at;
            return false;
        }
        case AutopilotGoal::Kind::Stand:
            return goal.until ? Holds(*goal.until, player) : goalTime_ >= goal.seconds;
        // Update handles Quit before it calls Step.
        case AutopilotGoal::Kind::Quit:
            return true;
    }
    return true;
}

bool Autopilot::Holds(const AutopilotCondition& c, const Player& player) const {
    switch (c.kind) {
        case AutopilotCondition::Kind::TentLevel: {
            const Tent* tent = TentWithId(c.tent);
            return tent && tent->_pLvl() >= c.count;
        }
        case AutopilotCondition::Kind::TentCaptured: {
            const Tent* tent = TentWithId(c.tent);
            return tent && tent->_pCapturedByPlayer() && !tent->_isNeutral;
        }
        case AutopilotCondition::Kind::TentNeutral: {
            const Tent* tent = TentWithId(c.tent);
            return tent && tent->_isNeutral;
        }
        case AutopilotCondition::Kind::ItemsCarried:
            return c.Meets(player._pItemsCarried());
        case AutopilotCondition::Kind::Soldiers:
            return c.Meets(AISpawner::GetGroupSize());
        case AutopilotCondition::Kind::Resource:
            return c.Meets(ResourceManager::GetResourceCount(c.resource));
        case AutopilotCondition::Kind::TutorialStage:
            return FtueController::GetFtueStage() >= c.count;
        case AutopilotCondition::Kind::LogLine:
            return logSeen_;
        case AutopilotCondition::Kind::WrapComplete: {
            const Tent* tent = TentWithId(c.tent);
            return tent && tent->_pWrapComplete();
        }
    }
    return false;
}

void Autopilot::Drive(const Vector3& steer) {
    const float length = steer.magnitude();
    if (length <= 0.0f) {
        Lift();
        return;
    }
    if (!touching_) {
        // The joystick centres itself where the touch goes down; it moves from the next frame.
        press_ = Vector2(platform::Screen::width() * PRESS_X, platform::Screen::height() * PRESS_Y);
        Push(InputEvent::Kind::TouchDown, press_);
        touching_ = true;
        return;
    }
    // Only the direction of steer counts, so the push is equally long near and far from the
    // target. On a 1080 x 1920 screen reach is 496.8, and a steer of (3, 4) moves the finger about
    // (298, 397) from the press point.
    const float reach =
        PUSH * static_cast<float>(std::min(platform::Screen::width(), platform::Screen::height()));
    // Screen x is world x and screen up is world z, as the joystick's axes feed the player.
    Push(InputEvent::Kind::TouchMove,
         press_ + Vector2(steer.x / length * reach, steer.z / length * reach));
}

void Autopilot::Lift() {
    // Makes repeated calls harmless: one TouchUp goes out for each TouchDown.
    if (!touching_) return;
    Push(InputEvent::Kind::TouchUp, press_);
    touching_ = false;
}
