#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "foundation/JobCounter.h"
#include "platform/core/Delegate.h"
#include "platform/core/Ref.h"

class ScreenBase;
class ScreenFlow;

// Moves a flow from one screen to the next in two stages, OUT (the old screen and its layers
// exit) and IN (the new screen and its layers show), in the order OUT_IN or IN_OUT. The
// second stage starts when every screen of the first has reached soft completion, and the
// transition ends when every screen of the second has completed. Layers the two screens
// share stay shown throughout.
//
// Each stage of each run counts its screens on a counter of its own; a screen that reports
// to a counter that is no longer the running stage's (an exit left running by a newer
// request, a show callback kept across an exit) changes nothing.
class ScreenTransition {
public:
    static constexpr const char* LOG_TAG = "[ScreenTransition] ";

    enum class EOrder { NULL_ = 0, OUT_IN = 1, IN_OUT = 2 };
    enum class EStage { NULL_ = 0, OUT = 1, IN = 2 };
    static std::string_view EOrderName(EOrder value);
    static std::string_view EStageName(EStage value);

    using DCallback = platform::Delegate<void()>;

    ScreenTransition() = default;
    ScreenTransition(const ScreenTransition&) = delete;
    ScreenTransition& operator=(const ScreenTransition&) = delete;

    // A two-stage transition; the flow is the screen out's.
    void Init(ScreenBase* screenOut, ScreenBase* screenIn, EOrder order, DCallback onComplete);
    // Into a flow that shows nothing yet: stage IN only.
    void Init(const std::shared_ptr<ScreenFlow>& screenFlow, ScreenBase* screenIn,
              DCallback onComplete);

    // Redirects a transition in stage OUT to another screen in.
    void Modify(ScreenBase* screenIn, DCallback onComplete);
    void Modify(ScreenBase* screenIn);
    void Modify(DCallback onComplete) { ModifyOnComplete(std::move(onComplete)); }
    void ModifyOnComplete(DCallback onComplete) { _onComplete = std::move(onComplete); }
    void ModifyScreenIn(ScreenBase* screenIn);

    // Only in stage IN; the transition's callback never runs.
    void Cancel();
    void CancelStageIn();
    void Reset();

    // Called by screens of the first stage.
    void BlockSecondStage();
    void UnblockSecondStage();
    // The unblock for a block made now: it ends a job of the running stage's counter, and
    // does nothing once that stage is over.
    DCallback StageUnblocker();

    void BeginStageOut();
    void BeginStageIn();
    void EndStageOut();
    void EndStageIn();
    void FindPersistantLayers();

    EOrder _pOrder() const { return _order; }
    EStage _pCurrentStage() const { return _currStage; }
    EStage _pFirstStage() const;
    EStage _pSecondStage() const;
    bool _pIsInFirstStage() const { return _currStage == _pFirstStage(); }
    bool _pIsInSecondStage() const { return _currStage == _pSecondStage(); }
    ScreenBase* _pScreenOut() const { return _screenOut.get(); }
    ScreenBase* _pScreenIn() const { return _screenIn.get(); }
    ScreenBase* _pCurrentScreen() const;
    const std::vector<platform::Ref<ScreenBase>>& _pKeepLayers() const { return _keepLayers; }

private:
    // The screen and its layers that the stage moves: the kept layers stay where they are.
    std::vector<platform::Ref<ScreenBase>> StageScreens(ScreenBase* screen) const;
    bool IsKept(const ScreenBase* layer) const;
    // A counter for the stage beginning now, stored as the running one before any screen is
    // called; its end counts only while it still is.
    std::shared_ptr<JobCounter> MakeStageCounter(void (ScreenTransition::*stageEnd)());

    std::weak_ptr<ScreenFlow> _screenFlow;
    platform::Ref<ScreenBase> _screenOut;
    platform::Ref<ScreenBase> _screenIn;
    EOrder _order = EOrder::NULL_;
    std::vector<platform::Ref<ScreenBase>> _keepLayers;
    DCallback _onComplete;
    EStage _currStage = EStage::NULL_;
    std::shared_ptr<JobCounter> _currJobs;
    // Callbacks handed to screens hold this weakly, so one that outlives the transition does
    // nothing.
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};
