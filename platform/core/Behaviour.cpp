/*
 * Forwards a behaviour's calls to the shared services that do the work: the world for enabling,
 * RoutineScheduler for routines and DelayedCalls for calls by method name. Each call passes this
 * behaviour along, except for stopping a single routine, where the owner is compared here.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/DelayedCalls.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/World.h"

namespace platform {

void Behaviour::enabled(bool value) {
    // Without a current world only the flag changes, and no hook is called from here.
    if (World* w = World::CurrentOrNull())
        w->SetEnabled(this, value);
    else
        enabled_ = value;
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    return RoutineScheduler::Instance().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(const Coroutine& routine) {
    // An empty handle, or a routine that another behaviour owns, is ignored.
    if (routine && routine.state()->ownerRaw == this) RoutineScheduler::Instance().Stop(routine);
}

void Behaviour::StopAllCoroutines() {
    if (routineCount_ > 0) RoutineScheduler::Instance().StopAll(this);
}

void Behaviour::Invoke(const std::string& methodName, float delay) {
    DelayedCalls::Instance().Schedule(this, methodName, delay, 0.0f);
}

void Behaviour::InvokeRepeating(const std::string& methodName, float delay, float repeatRate) {
    // Zero passes and schedules with the same arguments as Invoke, while 0.00001 or a negative
    // rate throws before anything is scheduled.
    if (repeatRate <= 0.00001f && repeatRate != 0.0f)
        throw std::invalid_argument("Invoke repeat rate has to be larger than 0.00001F");
    DelayedCalls::Instance().Schedule(this, methodName, delay, repeatRate);
}

void Behaviour::CancelInvoke() {
    DelayedCalls::Instance().CancelAll(this);
}
void Behaviour::CancelInvoke(const std::string& methodName) {
    DelayedCalls::Instance().Cancel(this, methodName);
}
bool Behaviour::IsInvoking() const {
    return DelayedCalls::Instance().IsScheduled(this, nullptr);
}
bool Behaviour::IsInvoking(const std::string& methodName) const {
    return DelayedCalls::Instance().IsScheduled(this, &methodName);
}

}  // namespace platform
