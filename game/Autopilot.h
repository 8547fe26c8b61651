#pragma once

#include <string>

#include "game/AutopilotRoute.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class Player;

// Plays a route (docs/AUTOPILOT.md) by holding a finger on the joystick, as a player's drag
// would: every frame it moves the touch towards where the current goal wants the player to
// go, or lifts it while he stands. It waits for the game scene's player and keeps its object
// across scene loads. A goal that times out logs an error and ends the run with TIMEOUT_EXIT.
class Autopilot : public platform::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "Autopilot";
    static constexpr const char* LOG_PREFIX = "[Autopilot] ";
    static constexpr int TIMEOUT_EXIT = 3;
    // The finger it drives with, apart from the mouse's touch 0.
    static constexpr int FINGER = 7;
    // The touch goes down at this share of the screen (x from the left, y from the bottom)
    // and moves this share of the smaller side away: well past the joystick's radius.
    static constexpr float PRESS_X = 0.5f, PRESS_Y = 0.3f, PUSH = 0.46f;
    // How far ahead on the circle a circling player aims, in degrees.
    static constexpr float CIRCLE_LEAD_DEGREES = 25.0f;

    // Once the engine has started.
    static Autopilot* Install(AutopilotRoute route);

    void SetRoute(AutopilotRoute route);
    // Ends the run with exit code 0, `delay` seconds of game time after the first log line
    // that holds `text`, wherever the route is then.
    void QuitAfterLog(std::string text, float delay);
    // The goal being played (goals().size() when the route is done).
    std::size_t goalIndex() const { return goal_; }
    bool done() const { return goal_ >= route_.goals.size(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartGoal();
    void NextGoal();
    // Whether the goal is reached; sets `steer` to the wanted ground direction, or zero.
    bool Step(const AutopilotGoal& goal, Player& player, platform::Vector3& steer);
    bool Holds(const AutopilotCondition& condition, const Player& player) const;
    void Drive(const platform::Vector3& steer);
    void Lift();
    void OnLog(const std::string& message, const std::string& stack, platform::LogType type);
    // The stop after a log line; true once it has ended the run.
    bool StopAfterLog();

    AutopilotRoute route_;
    std::size_t goal_ = 0;
    bool started_ = false;
    float goalTime_ = 0.0f;
    bool logSeen_ = false;
    // Circling: the angle last seen round the centre and the turn made so far, in radians.
    float lastAngle_ = 0.0f;
    float turned_ = 0.0f;
    bool touching_ = false;
    platform::Vector2 press_;
    std::string stopText_;
    float stopDelay_ = 0.0f;
    bool stopSeen_ = false;
};
