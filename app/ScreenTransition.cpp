/*
 * Runs a stage as a list of screens and a job counter: Init picks the first stage, BeginStageOut
 * or BeginStageIn calls the screens, and the counter's end leads through EndStageOut or EndStageIn
 * to the other stage or to the completion callback. The first stage starts its screens without a
 * callback and waits for blocks made through BlockSecondStage, while the second waits for a
 * callback from each screen. _currJobs marks the running stage. A stage may finish inside the call
 * that begins it, so state is written before screens are called.
 */
#include "app/ScreenTransition.h"

#include <algorithm>
#include <functional>
#include <string>

#include "app/ScreenBase.h"
#include "app/ScreenFlow.h"
#include "platform/core/Debug.h"

using platform::Ref;

namespace {

// Starts the stage's action on every screen still alive. When each one counts, a screen
// holds the stage open until it reports done; otherwise the stage ends once all started.
void StartStage(const std::vector<Ref<ScreenBase>>& screens,
                const std::shared_ptr<JobCounter>& jobs, bool eachCounts,
                const std::function<void(ScreenBase&, ScreenBase::DCallback)>& action) {
    // This job of the loop's own keeps the count above zero while screens are started. Two screens
    // that finish at once take it through 1, 2, 1, 2, 1, and the last EndJob brings it to 0;
    // without it the stage would end after the first screen.
    jobs->BeginJob();
    for (const auto& ref : screens) {
        ScreenBase* screen = ref.get();
        if (!screen) continue;
        if (!eachCounts) {
            action(*screen, nullptr);
            continue;
        }
        jobs->BeginJob();
        // Weak, so a callback that a screen keeps does not hold a finished stage's counter alive.
        std::weak_ptr<JobCounter> weak = jobs;
        action(*screen, [weak] {
            if (auto counter = weak.lock()) counter->EndJob();
        });
    }
    jobs->EndJob();
}

}  // namespace

std::string_view ScreenTransition::EOrderName(EOrder value) {
    switch (value) {
        case EOrder::NULL_:
            return "NULL";
        case EOrder::OUT_IN:
            return "OUT_IN";
        case EOrder::IN_OUT:
            return "IN_OUT";
    }
    return "";
}

std::string_view ScreenTransition::EStageName(EStage value) {
    switch (value) {
        case EStage::NULL_:
            return "NULL";
        case EStage::OUT:
            return "OUT";
        case EStage::IN:
            return "IN";
    }
    return "";
}

ScreenTransition::EStage ScreenTransition::_pFirstStage() const {
    switch (_order) {
        case EOrder::OUT_IN:
            return EStage::OUT;
        case EOrder::IN_OUT:
            return EStage::IN;
        case EOrder::NULL_:
            break;
    }
    return EStage::NULL_;
}

ScreenTransition::EStage ScreenTransition::_pSecondStage() const {
    switch (_order) {
        case EOrder::OUT_IN:
            return EStage::IN;
        case EOrder::IN_OUT:
            return EStage::OUT;
        case EOrder::NULL_:
            break;
    }
    return EStage::NULL_;
}

ScreenBase* ScreenTransition::_pCurrentScreen() const {
    switch (_order) {
        case EOrder::OUT_IN:
            if (_currStage == EStage::OUT) return _screenOut.get();
            if (_currStage == EStage::IN) return _screenIn.get();
            return nullptr;
        case EOrder::IN_OUT:
            return _screenIn.get();
        case EOrder::NULL_:
            break;
    }
    return nullptr;
}

// Forgets the transition without calling onComplete or touching the screens. _life stays, so
// callbacks of the old run still reach this object, and it is the cleared _currJobs that turns
// them away.
void ScreenTransition::Reset() {
    _screenFlow.reset();
    _screenOut.reset();
    _screenIn.reset();
    _onComplete = nullptr;
    _order = EOrder::NULL_;
    _keepLayers.clear();
    _currJobs.reset();
    _currStage = EStage::NULL_;
}

void ScreenTransition::Init(ScreenBase* screenOut, ScreenBase* screenIn, EOrder order,
                            DCallback onComplete) {
    Reset();
    if (!screenOut) {
        platform::Debug::LogError(std::string(LOG_TAG) + "Init: Null screenOut");
        return;
    }
    if (order == EOrder::NULL_) {
        platform::Debug::LogError(std::string(LOG_TAG) +
                                  "Init: Unexpected order: " + std::string(EOrderName(order)));
        return;
    }
    _screenFlow = screenOut->_pScreenFlow();
    _screenOut = Ref(screenOut);
    _screenIn = Ref(screenIn);
    _order = order;
    // StageScreens reads the kept layers, so they are found before a stage starts.
    FindPersistantLayers();
    _onComplete = std::move(onComplete);
    if (order == EOrder::IN_OUT)
        BeginStageIn();
    else
        BeginStageOut();
}

void ScreenTransition::Init(const std::shared_ptr<ScreenFlow>& screenFlow, ScreenBase* screenIn,
                            DCallback onComplete) {
    Reset();
    _screenFlow = screenFlow;
    _screenIn = Ref(screenIn);
    // With no screen out the order is still OUT_IN: it makes IN the second stage, so each screen
    // is waited for and EndStageIn calls onComplete instead of starting an exit.
    _order = EOrder::OUT_IN;
    _onComplete = std::move(onComplete);
    BeginStageIn();
}

bool ScreenTransition::IsKept(const ScreenBase* layer) const {
    return std::any_of(_keepLayers.begin(), _keepLayers.end(),
                       [layer](const Ref<ScreenBase>& k) { return k.get() == layer; });
}

void ScreenTransition::FindPersistantLayers() {
    _keepLayers.clear();
    ScreenBase* in = _screenIn.get();
    ScreenBase* out = _screenOut.get();
    if (!in || !out || !out->_pLayers() || !in->_pLayers()) return;
    const auto& inLayers = *in->_pLayers();
    for (const auto& layer : *out->_pLayers()) {
        if (!layer) continue;
        if (std::find(inLayers.begin(), inLayers.end(), layer) != inLayers.end())
            _keepLayers.push_back(layer);
    }
}

std::vector<Ref<ScreenBase>> ScreenTransition::StageScreens(ScreenBase* screen) const {
    std::vector<Ref<ScreenBase>> screens{Ref<ScreenBase>(screen)};
    if (auto* layers = screen->_pLayers())
        for (const auto& ref : *layers)
            if (ScreenBase* layer = ref.get(); layer && !IsKept(layer)) screens.emplace_back(layer);
    return screens;
}

std::shared_ptr<JobCounter> ScreenTransition::MakeStageCounter(
    void (ScreenTransition::*stageEnd)()) {
    // The end callback has to know its own counter before that counter exists, so it gets a shared
    // slot that is filled below. The slot holds it weakly, or counter and callback would keep each
    // other alive.
    auto self = std::make_shared<std::weak_ptr<JobCounter>>();
    std::weak_ptr<int> life = _life;
    auto counter = std::make_shared<JobCounter>([this, life, self, stageEnd] {
        // Tested before any member is read, since the transition itself may be gone by now.
        if (life.expired()) return;
        if (!_currJobs || _currJobs != self->lock()) return;
        (this->*stageEnd)();
    });
    *self = counter;
    _currJobs = counter;
    return counter;
}

void ScreenTransition::BeginStageOut() {
    _currStage = EStage::OUT;
    ScreenBase* out = _screenOut.get();
    if (!out) {
        EndStageOut();
        return;
    }
    // Out first: each exiting screen blocks the second stage only until its soft completion.
    StartStage(StageScreens(out), MakeStageCounter(&ScreenTransition::EndStageOut),
               _order != EOrder::OUT_IN, [](ScreenBase& s, ScreenBase::DCallback done) {
                   s.ExitScreen(true, false, std::move(done));
               });
}

void ScreenTransition::BeginStageIn() {
    _currStage = EStage::IN;
    ScreenBase* in = _screenIn.get();
    std::shared_ptr<ScreenFlow> flow = _screenFlow.lock();
    if (!in) {
        EndStageIn();
        return;
    }
    // The action runs before StartStage returns and is not stored, so it can capture the local
    // flow by reference.
    StartStage(StageScreens(in), MakeStageCounter(&ScreenTransition::EndStageIn),
               _order != EOrder::IN_OUT, [&flow](ScreenBase& s, ScreenBase::DCallback done) {
                   s.ShowScreen(flow, true, std::move(done));
               });
}

void ScreenTransition::EndStageOut() {
    _currJobs.reset();
    _currStage = EStage::NULL_;
    if (_order == EOrder::OUT_IN) {
        BeginStageIn();
    } else if (_onComplete) {
        // Called through a copy, as the callback may start a new transition, whose Reset clears
        // _onComplete while it runs.
        DCallback complete = _onComplete;
        complete();
    }
}

void ScreenTransition::EndStageIn() {
    _currJobs.reset();
    _currStage = EStage::NULL_;
    if (_order == EOrder::IN_OUT) {
        BeginStageOut();
    } else if (_onComplete) {
        DCallback complete = _onComplete;
        complete();
    }
}

// Each block adds one job and needs one unblock. With the starting loop's own job at 1, an exiting
// screen's block makes 2, the end of the loop 1, and the unblock 0, which ends the stage.
void ScreenTransition::BlockSecondStage() {
    if (_pIsInFirstStage()) {
        // Before Init the current and the first stage are both NULL, which passes the test above,
        // so it is the missing counter that shows the call to be out of place.
        if (std::shared_ptr<JobCounter> jobs = _currJobs)
            jobs->BeginJob();
        else
            platform::Debug::LogError(std::string(LOG_TAG) + "BlockSecondStage: Unexpected call");
        return;
    }
    platform::Debug::LogError(std::string(LOG_TAG) + "BlockSecondStage: Unexpected stage: " +
                              std::string(EStageName(_currStage)));
}

void ScreenTransition::UnblockSecondStage() {
    if (_pIsInFirstStage()) {
        // The stage may end inside, which lets go of the running counter.
        if (std::shared_ptr<JobCounter> jobs = _currJobs)
            jobs->EndJob();
        else
            platform::Debug::LogError(std::string(LOG_TAG) + "UnblockSecondStage: Unexpected call");
        return;
    }
    platform::Debug::LogError(std::string(LOG_TAG) + "UnblockSecondStage: Unexpected stage: " +
                              std::string(EStageName(_currStage)));
}

ScreenTransition::DCallback ScreenTransition::StageUnblocker() {
    std::weak_ptr<JobCounter> counter = _currJobs;
    std::weak_ptr<int> life = _life;
    return [this, life, counter] {
        if (life.expired()) return;
        std::shared_ptr<JobCounter> jobs = counter.lock();
        // Counters are compared by identity: an unblocker from an earlier run stops here even if a
        // new run is in the same stage. Each call that passes ends one job, so it is to be called
        // once per block.
        if (!jobs || jobs != _currJobs) return;
        UnblockSecondStage();
    };
}

// In another stage both screen and callback stay as they were, and the new callback is dropped
// without a call.
void ScreenTransition::Modify(ScreenBase* screenIn, DCallback onComplete) {
    if (_currStage != EStage::OUT) {
        platform::Debug::LogError(std::string(LOG_TAG) +
                                  "Can only modify transition in OUT stage!");
        return;
    }
    ModifyScreenIn(screenIn);
    _onComplete = std::move(onComplete);
}

void ScreenTransition::Modify(ScreenBase* screenIn) {
    if (_currStage != EStage::OUT) {
        platform::Debug::LogError(std::string(LOG_TAG) +
                                  "Can only modify transition in OUT stage!");
        return;
    }
    ModifyScreenIn(screenIn);
}

void ScreenTransition::ModifyScreenIn(ScreenBase* screenIn) {
    _screenIn = Ref(screenIn);
    // Copied, since FindPersistantLayers empties the list. The OUT stage skipped the old kept
    // layers, so those the new screen lacks have to exit now: if A and B were kept and the new
    // screen has only B, A exits here.
    const std::vector<Ref<ScreenBase>> oldKeep = _keepLayers;
    FindPersistantLayers();
    for (const auto& ref : oldKeep) {
        ScreenBase* layer = ref.get();
        if (layer && !IsKept(layer)) layer->ExitScreen(true, false, nullptr);
    }
}

void ScreenTransition::Cancel() {
    if (_currStage != EStage::IN) {
        platform::Debug::LogError(std::string(LOG_TAG) + "Can only cancel transition in IN stage!");
        return;
    }
    CancelStageIn();
}

// Shared layers are left out by StageScreens and are not cancelled. Dropping the counter turns
// away show callbacks that arrive later; the screens in and out remain set until the next Reset.
void ScreenTransition::CancelStageIn() {
    if (ScreenBase* in = _screenIn.get()) {
        for (const auto& ref : StageScreens(in))
            if (ScreenBase* s = ref.get()) s->CancelShowScreen();
    }
    _onComplete = nullptr;
    _currJobs.reset();
    _currStage = EStage::NULL_;
}
