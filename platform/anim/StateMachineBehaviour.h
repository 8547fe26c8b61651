#pragma once

#include "platform/anim/AnimatorStateInfo.h"
#include "platform/core/Object.h"

namespace platform {

class Animator;

// A script on an animator state: told when the state is entered, on every animation step
// while it plays (also as the destination of a cross-fade) and when it is left. Controllers
// name the registered type and its field values; each animator gets its own instances.
class StateMachineBehaviour : public Object {
public:
    virtual void OnStateEnter(Animator* /*animator*/, const AnimatorStateInfo& /*state*/,
                              int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator* /*animator*/, const AnimatorStateInfo& /*state*/,
                               int /*layerIndex*/) {}
    virtual void OnStateExit(Animator* /*animator*/, const AnimatorStateInfo& /*state*/,
                             int /*layerIndex*/) {}

protected:
    StateMachineBehaviour() = default;
};

}  // namespace platform
