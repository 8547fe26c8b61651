#pragma once

// The contract of a screen's tween component: whether it animates shows and exits, whether
// those animations hold back a screen's soft completion, whether one runs, and how to start
// and cut one short. A screen collects every tweener of its subtree at its first show.
class IScreenTweener {
public:
    virtual ~IScreenTweener() = default;

    virtual bool _pIsAutoTweenIn() const = 0;
    virtual bool _pIsAutoTweenOut() const = 0;
    virtual bool _pIsAutoTweenInBlocking() const = 0;
    virtual bool _pIsAutoTweenOutBlocking() const = 0;
    virtual bool _pIsTweeningIn() const = 0;
    virtual bool _pIsTweeningOut() const = 0;
    virtual void BeginAutoTweenIn() = 0;
    virtual void BeginAutoTweenOut() = 0;
    // Ends the running animation at once.
    virtual void ForceEndTween() = 0;
};
