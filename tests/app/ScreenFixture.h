#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/IScreenTweener.h"
#include "app/ScreenBase.h"
#include "app/ScreenFlow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "support/EngineFixture.h"

namespace screentest {

// A tweener whose show and exit each last a set number of frames, blocking or not. It counts
// its frames after every Update, so a screen's per-frame check sees a tween started in one
// frame run for exactly that many frames.
class FakeTweener : public platform::Behaviour, public IScreenTweener {
public:
    int inFrames = -1;  // -1: it does not animate shows
    int outFrames = -1;
    bool inBlocking = true;
    bool outBlocking = true;
    int forcedEnds = 0;
    int inBegins = 0;
    int outBegins = 0;

    bool _pIsAutoTweenIn() const override { return inFrames >= 0; }
    bool _pIsAutoTweenOut() const override { return outFrames >= 0; }
    bool _pIsAutoTweenInBlocking() const override { return inBlocking; }
    bool _pIsAutoTweenOutBlocking() const override { return outBlocking; }
    bool _pIsTweeningIn() const override { return running_ == Running::In; }
    bool _pIsTweeningOut() const override { return running_ == Running::Out; }
    void BeginAutoTweenIn() override {
        ++inBegins;
        Start(Running::In, inFrames);
    }
    void BeginAutoTweenOut() override {
        ++outBegins;
        Start(Running::Out, outFrames);
    }
    void ForceEndTween() override {
        ++forcedEnds;
        running_ = Running::None;
    }

protected:
    void LateUpdate() override {
        if (running_ != Running::None && --left_ <= 0) running_ = Running::None;
    }

private:
    enum class Running { None, In, Out };
    void Start(Running what, int frames) {
        running_ = frames > 0 ? what : Running::None;
        left_ = frames;
    }
    Running running_ = Running::None;
    int left_ = 0;
};

// A screen that writes what happens to it into a shared list, with the frame.
class ProbeScreen : public ScreenBase {
public:
    std::shared_ptr<std::vector<std::string>> journal =
        std::make_shared<std::vector<std::string>>();
    bool consumeBackKey = false;
    int backKeys = 0;
    int newScreensRegistered = 0;
    int softShows = 0;
    int softExits = 0;
    int lastSoftShowFrame = -1;
    int lastSoftExitFrame = -1;

    void Note(const std::string& what) { journal->push_back(_pScreenName() + " " + what); }

    void OnNewScreensRegistered() override {
        ScreenBase::OnNewScreensRegistered();
        ++newScreensRegistered;
    }
    void OnScreenSoftShowComplete() override {
        ScreenBase::OnScreenSoftShowComplete();
        ++softShows;
        lastSoftShowFrame = platform::Time::frameCount();
        Note("soft show");
    }
    void OnScreenSoftExitComplete() override {
        ScreenBase::OnScreenSoftExitComplete();
        ++softExits;
        lastSoftExitFrame = platform::Time::frameCount();
        Note("soft exit");
    }
    void OnDeviceBackButtonPressed(bool& isHandled) override {
        ++backKeys;
        if (consumeBackKey) isHandled = true;
    }
};

class ScreenTest : public EngineTest {
protected:
    // A screen on an object of its own; inactive like a template's copy unless told.
    template <typename T = ProbeScreen>
    T* MakeScreen(const std::string& name, platform::Transform* parent = nullptr,
                  bool active = false) {
        auto* go = platform::GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent, false);
        go->SetActive(active);
        return go->AddComponent<T>();
    }

    FakeTweener* AddTweener(ScreenBase* screen, int inFrames, int outFrames, bool blocking = true) {
        auto* t = screen->gameObject()->AddComponent<FakeTweener>();
        t->inFrames = inFrames;
        t->outFrames = outFrames;
        t->inBlocking = t->outBlocking = blocking;
        return t;
    }

    // Frames until the condition holds; the count of frames it took, or -1.
    template <typename F>
    int FramesUntil(F condition, int limit = 600) {
        for (int i = 0; i <= limit; ++i) {
            if (condition()) return i;
            Frames(1);
        }
        return -1;
    }

    std::vector<std::string> Errors() const { return log_.Messages(platform::LogType::Error); }
    // Without the facade's note that several probes share one class.
    std::vector<std::string> ErrorsBeyondSharedClasses() const {
        std::vector<std::string> out;
        for (const auto& line : Errors())
            if (line.find("singleton already registered") == std::string::npos) out.push_back(line);
        return out;
    }

    std::shared_ptr<ScreenFlow> flow_ = std::make_shared<ScreenFlow>();
};

}  // namespace screentest
