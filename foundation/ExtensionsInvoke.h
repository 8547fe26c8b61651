#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Delegate.h"

// The delayed-call members of Extensions. The by-name calls name the registered method of
// the component (C++ cannot read a method's name from a callback); the routine-based calls
// run the callback itself, on a routine of the component that stops with its object.
namespace Extensions {

using DInvokedFunction = platform::Delegate<void()>;

// The component's method of that name after `time` seconds of scaled time.
void Invoke(platform::Behaviour* mb, const std::string& method, float time);
void InvokeRepeating(platform::Behaviour* mb, const std::string& method, float time,
                     float repeatRate);
void InvokeRepeating(platform::Behaviour* mb, const std::string& method, float interval);
// Cancels the pending by-name calls of the method; routine-based calls run on.
void CancelInvoke(platform::Behaviour* mb, const std::string& method);

// The callback once `time` seconds of real time have passed; at once for 0 or less.
void Invoke_TimeScaleIndependent(platform::Behaviour* mb, DInvokedFunction method, float time);
// The callback once `frames` frames have passed; before returning for 0 or less.
void Invoke_AfterFrames(platform::Behaviour* mb, DInvokedFunction method, int frames);

}  // namespace Extensions
