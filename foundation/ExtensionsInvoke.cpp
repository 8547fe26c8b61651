#include "foundation/ExtensionsInvoke.h"

#include "platform/core/Time.h"

namespace Extensions {
namespace {

platform::Routine RealTimeRoutine(DInvokedFunction method, float time) {
    const double start = platform::Time::realtimeSinceStartupAsDouble();
    while (true) {
        if (platform::Time::realtimeSinceStartupAsDouble() >= start + time) {
            if (method) method();
            co_return;
        }
        co_yield nullptr;
    }
}

platform::Routine FramesRoutine(DInvokedFunction method, int frames) {
    const int start = platform::Time::frameCount();
    while (true) {
        if (platform::Time::frameCount() >= start + frames) {
            if (method) method();
            co_return;
        }
        co_yield nullptr;
    }
}

}  // namespace

void Invoke(platform::Behaviour* mb, const std::string& method, float time) {
    mb->Invoke(method, time);
}

void InvokeRepeating(platform::Behaviour* mb, const std::string& method, float time,
                     float repeatRate) {
    mb->InvokeRepeating(method, time, repeatRate);
}

void InvokeRepeating(platform::Behaviour* mb, const std::string& method, float interval) {
    mb->InvokeRepeating(method, interval, interval);
}

void CancelInvoke(platform::Behaviour* mb, const std::string& method) {
    mb->CancelInvoke(method);
}

void Invoke_TimeScaleIndependent(platform::Behaviour* mb, DInvokedFunction method, float time) {
    mb->StartCoroutine(RealTimeRoutine(std::move(method), time));
}

void Invoke_AfterFrames(platform::Behaviour* mb, DInvokedFunction method, int frames) {
    mb->StartCoroutine(FramesRoutine(std::move(method), frames));
}

}  // namespace Extensions
