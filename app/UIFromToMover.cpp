/*
 * Moves an icon through coroutine-timed tweens and settles each flight through one shared Flight
 * record. Begin stores the record in _flight and starts the coroutine; the jump's completion
 * reaches Land, which runs the callback and gives the icon back. An early return or a new
 * allocation instead goes through OnReturnToPool or FinishPendingFlight. These paths meet in
 * RunCallback, whose flag lets only the first of them call back.
 */
#include "app/UIFromToMover.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using platform::Ref;
using platform::Vector3;

void UIFromToMover::OnInstantiated(TemplatePool* /*pool*/) {
    _rect = Ref(platform::RectTransform::Of(gameObject()));
}

void UIFromToMover::OnAllocatedFromPool() {
    // Cleared first, so that this allocation can be returned once again.
    _returnedSinceAllocation = false;
    // The last flight of this icon ends before the next may begin.
    FinishPendingFlight();
    if (platform::ParticleSystem* pfx = _pfx.get()) {
        // Land leaves the burst under the icon's parent; this brings it back to the icon's centre
        // for the next flight.
        pfx->transform()->SetParent(transform(), false);
        pfx->transform()->localPosition(Vector3::zero());
    }
}

void UIFromToMover::OnReturnToPool() {
    _returnedSinceAllocation = true;
    gameObject()->SetActive(false);
    // Ends a flight still waiting in its delay or rise, so no jump starts on a parked icon.
    StopAllCoroutines();
    // _flight itself stays set: it keeps the record alive for the landing timer's weak pointer and
    // lets the next allocation finish the flight early.
    std::shared_ptr<Flight> flight = _flight;
    if (!flight || flight->callbackRun) return;
    // A parked icon does not move; its flight still lands, when the jump would have.
    float remaining = 0.0f;
    // Must be read before StopTweens kills the jump. A jump of 1.0 s that has run 0.4 s leaves 0.6
    // s; with no active jump the wait is 0.
    if (flight->jump && flight->jump->IsActive())
        remaining = std::max(0.0f, flight->jump->Duration() - flight->jump->Elapsed());
    StopTweens(*flight);
    auto landing = platform::Tweens::NewSequence();
    landing->AppendInterval(remaining);
    // Weak, because the flight owns the landing tween; a strong pointer in its callback would form
    // a cycle.
    std::weak_ptr<Flight> weak = flight;
    landing->OnComplete([weak] {
        if (std::shared_ptr<Flight> f = weak.lock()) RunCallback(*f);
    });
    flight->landing = landing;
}

void UIFromToMover::StopTweens(Flight& flight) {
    // Killed without completing, so stopping a flight does not trigger the jump's OnComplete and
    // with it Land.
    if (_sequence) _sequence->Kill(false);
    _sequence.reset();
    if (flight.jump) flight.jump->Kill(false);
    if (platform::RectTransform* rect = _rect.get()) platform::Tweens::Kill(rect->transform());
}

void UIFromToMover::RunCallback(Flight& flight) {
    if (flight.callbackRun) return;
    // Set before the call, so a callback that leads back here does not run twice.
    flight.callbackRun = true;
    if (flight.landing) flight.landing->Kill(false);
    // Moved out of the record first, so whatever the callback captured is released when this
    // function ends.
    DCallback callback = std::move(flight.onComplete);
    flight.onComplete = nullptr;
    if (callback) callback();
}

void UIFromToMover::FinishPendingFlight() {
    // Detached before the callback runs, so a callback that begins another flight does not find
    // this one still pending.
    std::shared_ptr<Flight> flight = std::move(_flight);
    _flight.reset();
    if (!flight || flight->callbackRun) return;
    StopTweens(*flight);
    RunCallback(*flight);
}

void UIFromToMover::Begin(EMoverType type, const Vector3& origin, const Vector3& destination,
                          float speed, float delay, float initialUpVelocity,
                          float initialUpDuration, DCallback onComplete) {
    platform::RectTransform* rect = _rect.get();
    if (!rect) return;
    FinishPendingFlight();
    // Placed only after the previous flight's tweens have stopped, or they could move the icon off
    // its origin.
    rect->transform()->position(origin);
    auto flight = std::make_shared<Flight>();
    flight->onComplete = std::move(onComplete);
    _flight = flight;
    StartCoroutine(FlightRoutine(flight, type, destination, speed, delay, initialUpVelocity,
                                 initialUpDuration));
}

platform::Routine UIFromToMover::FlightRoutine(std::shared_ptr<Flight> flight, EMoverType type,
                                               Vector3 destination, float speed, float delay,
                                               float initialUpVelocity, float initialUpDuration) {
    _type = type;
    co_await platform::WaitForSeconds{delay};
    // The rectangle is looked up again, since it may have been destroyed during the delay.
    platform::Transform* t = _rect ? _rect->transform() : nullptr;
    if (!t) co_return;
    if (initialUpVelocity > 0.0f && initialUpDuration > 0.0f) {
        _rightAmount = platform::Random::Range(-0.15f, 0.15f);
        platform::Tweens::Kill(t);
        // initialUpVelocity acts as a distance here: 50 ends the rise 50 units along the icon's up
        // axis, whatever initialUpDuration is.
        const Vector3 rise =
            t->position() + t->right() * _rightAmount + t->up() * initialUpVelocity;
        auto sequence = platform::Tweens::NewSequence();
        sequence->Append(platform::TransformTweens::Move(t, rise, initialUpDuration));
        sequence->Append(
            platform::TransformTweens::PunchScale(t, t->localScale() * 0.5f, 0.25f, 10, 1.0f));
        // Kept so that StopTweens can end the rise and punch, which may still be running when the
        // jump starts.
        _sequence = sequence;
        // The jump leaves this long after the rise began, however long the rise.
        co_await platform::WaitForSeconds{MOVE_DELAY};
    }
    const float power = platform::Random::Range(-0.1f, 0.1f);
    platform::TweenPtr jump = platform::TransformTweens::Jump(t, destination, power, 1, speed);
    std::weak_ptr<Flight> weak = flight;
    jump->SetEase(platform::Ease::Linear).OnComplete([this, weak] {
        if (std::shared_ptr<Flight> f = weak.lock()) Land(f);
    });
    flight->jump = jump;
}

void UIFromToMover::Land(const std::shared_ptr<Flight>& flight) {
    // Ignores a jump whose flight was replaced or has already called back.
    if (flight != _flight || flight->callbackRun) return;
    if (platform::ParticleSystem* pfx = _pfx.get()) {
        // Under the icon's parent it stays where it burst and outlives the icon's parking.
        pfx->transform()->SetParent(transform()->parent(), true);
        pfx->Play();
    }
    // Cleared before the callback and the return, so OnReturnToPool finds no flight to time. The
    // caller's pointer keeps the record alive meanwhile.
    _flight.reset();
    RunCallback(*flight);
    ReturnToPool();
}

void UIFromToMover::ReturnToPool() {
    // The callback run by Land may already have returned the icon; this stops a second return.
    if (_returnedSinceAllocation) return;
    if (ScreenLayerEffects* layer = ScreenLayerEffects::_pInstance())
        layer->ReturnToPool(gameObject(), _type);
}

void UIFromToMover::SetImage(platform::Sprite* picture) {
    if (platform::Image* image = _image.get()) image->sprite(picture);
}

VEMLAK_REGISTER_TYPE(UIFromToMover, "UIFromToMover", "UIFromToMover") {
    type.Base<platform::Behaviour>()
        .Field("_image", &UIFromToMover::_image)
        .Field("_pfx", &UIFromToMover::_pfx);
}
