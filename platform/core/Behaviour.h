#pragma once

#include <string>

#include "platform/core/Collision.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {

// A component the engine calls back. Every hook is optional.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void enabled(bool value);
    // Enabled, and its object is active in the hierarchy.
    bool isActiveAndEnabled() const { return enableDelivered_; }

    // Routines. The first step runs inside the start; a routine stops when the object is
    // deactivated or destroyed, not when only the behaviour is disabled.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

    // Delayed calls of a registered method by name, on scaled time. They keep running
    // while the object is inactive and end only with the component.
    void Invoke(const std::string& methodName, float delay);
    void InvokeRepeating(const std::string& methodName, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const std::string& methodName);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& methodName) const;

protected:
    Behaviour() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnCollisionEnter(Collision*) {}
    virtual void OnCollisionStay(Collision*) {}
    virtual void OnCollisionExit(Collision*) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // The app lost or gained the input focus: lost before a pause, gained after a resume.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}
    virtual void OnGUI() {}

private:
    friend class World;
    friend class RoutineScheduler;
    friend class ContactDispatcher;  // trigger and collision hooks (platform/physics)

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;  // OnEnable ran and OnDisable has not
    bool startQueued_ = false;
    int updateSlot_ = -1;  // index in the world's list of live behaviours
    int routineCount_ = 0;
};

}  // namespace platform
