/*
 * Starts icon flights for the effects layer and reports each through a task. StartMover packs the
 * request and polls once a frame until the layer shows; Launch then takes an icon from the kind's
 * pool, projects a world end point to the screen and starts the icon's mover. The task completes
 * once, with that mover or with null. Pools are prepared at registration and take all their icons
 * back when the layer exits.
 */
#include "app/ScreenLayerEffects.h"

#include <string>

#include "app/GameManagerLink.h"
#include "app/UIFromToMover.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"

using platform::Ref;

UIFromToMover* ScreenLayerEffects::MoverTask::Result() const {
    return _result.get();
}

void ScreenLayerEffects::MoverTask::OnCompleted(DOnCompleted continuation) {
    if (!continuation) return;
    // A late continuation runs inside this call. It reads the result through the Ref, so it gets
    // null if the mover has been destroyed since.
    if (_completed) {
        continuation(_result.get());
        return;
    }
    _continuations.push_back(std::move(continuation));
}

void ScreenLayerEffects::MoverTask::Complete(UIFromToMover* result) {
    // State is set and the list moved out before anything is called, so a continuation that
    // registers another one has it run at once instead of growing the list being walked.
    _completed = true;
    _result = Ref(result);
    std::vector<DOnCompleted> continuations = std::move(_continuations);
    _continuations.clear();
    for (const auto& c : continuations) c(result);
}

ScreenLayerEffects::~ScreenLayerEffects() {
    // The waiting polls hold copies of this token. They end their tasks at their next turn, not
    // inside this destructor.
    _waitCancel.Cancel();
}

TemplatePool* ScreenLayerEffects::PoolOf(EMoverType type) const {
    // A new kind needs a case here and an entry in the lists of OnRegisterScreen and OnExitScreen,
    // or its pool is neither initialised nor emptied with the others. Null means an unset pool or
    // an unknown kind, and callers must check for it.
    switch (type) {
        case EMoverType::WOOD:
            return _woodPool.get();
        case EMoverType::HAY:
            return _hayPool.get();
        case EMoverType::MEAT:
            return _meatPool.get();
        case EMoverType::ROCK:
            return _rockPool.get();
        case EMoverType::COIN:
            return _coinPool.get();
    }
    return nullptr;
}

void ScreenLayerEffects::OnRegisterScreen() {
    SingletonScreen::OnRegisterScreen();
    for (EMoverType type :
         {EMoverType::WOOD, EMoverType::HAY, EMoverType::MEAT, EMoverType::ROCK, EMoverType::COIN})
        if (TemplatePool* pool = PoolOf(type)) pool->Initialize();
}

void ScreenLayerEffects::OnExitScreen() {
    ScreenBase::OnExitScreen();
    for (EMoverType type :
         {EMoverType::WOOD, EMoverType::HAY, EMoverType::MEAT, EMoverType::ROCK, EMoverType::COIN})
        if (TemplatePool* pool = PoolOf(type)) pool->ReturnAllToPool();
}

void ScreenLayerEffects::ReturnToPool(platform::GameObject* icon, EMoverType type) {
    TemplatePool* pool = PoolOf(type);
    if (!pool || !icon) return;
    pool->ReturnToPool(Ref(icon));
}

std::shared_ptr<ScreenLayerEffects::MoverTask> ScreenLayerEffects::StartMover(
    const platform::Vector3& fromPos, const platform::Vector3& toPos, float initialUpVelocity,
    float initialUpDuration, float speed, float delay, EMoverType moveType, EMoverAction action,
    DCallback onComplete) {
    auto task = std::make_shared<MoverTask>();
    Flight flight{fromPos,  toPos,  initialUpVelocity,    initialUpDuration, speed, delay,
                  moveType, action, std::move(onComplete)};
    // The first poll happens inside this call, so on a showing layer the returned task is already
    // completed. The flight is shared and constant, so asking again each frame copies a pointer,
    // not the request.
    PollStartMover(Ref(this), _waitCancel, task, std::make_shared<const Flight>(std::move(flight)));
    return task;
}

void ScreenLayerEffects::PollStartMover(Ref<ScreenLayerEffects> layer,
                                        platform::CancellationToken cancel,
                                        std::shared_ptr<MoverTask> task,
                                        std::shared_ptr<const Flight> flight) {
    // Static and working through a Ref, so a queued poll can still run after the layer is
    // destroyed and finish its task with null.
    ScreenLayerEffects* l = layer.get();
    if (!l || cancel.IsCancellationRequested()) {
        task->Complete(nullptr);
        return;
    }
    if (l->_pIsShowing()) {
        task->Complete(l->Launch(*flight));
        return;
    }
    // Asked again next frame. The wait itself takes no token: a cancelled one would drop the
    // call, and the task must still end.
    platform::DelayedTasks::Instance().Run(
        0, [layer, cancel, task, flight] { PollStartMover(layer, cancel, task, flight); });
}

UIFromToMover* ScreenLayerEffects::Launch(const Flight& flight) {
    TemplatePool* pool = PoolOf(flight.moveType);
    platform::GameObject* icon = pool ? pool->AllocateFromPool() : nullptr;
    // A start that fails here or below shows only as the task's null result; the flight's
    // onComplete is not run, as no icon will arrive.
    if (!icon) return nullptr;
    UIFromToMover* mover = icon->GetComponent<UIFromToMover>();
    if (!mover) {
        // Nothing could fly it: it goes back rather than staying taken.
        pool->ReturnToPool(Ref(icon));
        return nullptr;
    }
    // Copies, because the flight is constant and one end may be replaced by its projection.
    platform::Vector3 origin = flight.fromPos;
    platform::Vector3 destination = flight.toPos;
    if (flight.action != EMoverAction::UI_TO_UI) {
        platform::Camera* camera = GameManagerLink::_mainCamera();
        if (!camera) {
            platform::Debug::LogError(std::string(DEBUG_LOG_PREFIX) + "StartMover: No main camera");
            pool->ReturnToPool(Ref(icon));
            return nullptr;
        }
        // Just one end is in the world: the destination for UI_TO_WORLD, the origin for
        // WORLD_TO_UI. The reference lets the same lines rewrite either.
        platform::Vector3& world =
            flight.action == EMoverAction::UI_TO_WORLD ? destination : origin;
        const platform::Vector3 screen = camera->WorldToScreenPoint(world);
        // Only x and y are kept: a projected point of (320, 180, 12) becomes (320, 180, 0). This
        // happens once, so later camera movement does not shift the flight.
        world = {screen.x, screen.y, 0.0f};
    }
    DCallback onComplete = flight.onComplete;
    // The wrapper owns its copy of the callback, as the flight may be freed once the poll ends,
    // and it lets callers pass an empty one.
    mover->Begin(flight.moveType, origin, destination, flight.speed, flight.delay,
                 flight.initialUpVelocity, flight.initialUpDuration, [onComplete] {
                     if (onComplete) onComplete();
                 });
    return mover;
}

// The base is registered as ScreenBase, without the SingletonScreen template between them. Only
// the pools are listed; the cancel token is run-time state.
VEMLAK_REGISTER_TYPE(ScreenLayerEffects, "ScreenLayerEffects", "ScreenLayerEffects") {
    type.Base<ScreenBase>()
        .Field("_woodPool", &ScreenLayerEffects::_woodPool)
        .Field("_hayPool", &ScreenLayerEffects::_hayPool)
        .Field("_meatPool", &ScreenLayerEffects::_meatPool)
        .Field("_rockPool", &ScreenLayerEffects::_rockPool)
        .Field("_coinPool", &ScreenLayerEffects::_coinPool);
}
