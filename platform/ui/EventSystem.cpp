/*
 * Turns pointer samples into UI events. For a sample, Process raycasts to find the object under
 * the pointer, then runs press, release, hover, drag and scroll in that order, through
 * ExecuteEvents. What a pointer is pressing, dragging and hovering lives in its entry in pointers_
 * and links one frame to the next. Handlers run in the middle of this and may destroy objects or
 * switch the system off, so objects are held by Ref and state is checked again after dispatching.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/GraphicRaycaster.h"

namespace platform {
namespace {

// Two presses on the same object this close together count as a double click.
constexpr float kDoubleClickSeconds = 0.3f;

// Enabled systems in the order they were enabled; the front one is current, and when it is
// disabled the next takes over. OnDisable takes a system out, which keeps the raw pointers valid.
std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> list;
    return list;
}

// The nearest object that is above both or is one of them: for a button and its own label, the
// button. Null if either is null or they are in separate trees.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* x = a->transform(); x; x = x->parent())
        for (Transform* y = b->transform(); y; y = y->parent())
            if (x == y) return x->gameObject();
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::current() {
    return Enabled().empty() ? nullptr : Enabled().front();
}

void EventSystem::ProcessCurrent() {
    if (EventSystem* system = current()) system->Process();
}

void EventSystem::OnEnable() {
    Enabled().push_back(this);
}

void EventSystem::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Nothing stays pressed or hovered while it is off.
    for (auto& [id, p] : pointers_) Forget(p);
    pointers_.clear();
}

void EventSystem::SetInputSource(std::shared_ptr<IPointerSource> source) {
    source_ = source ? std::move(source) : std::make_shared<DevicePointerSource>();
}

void EventSystem::RaycastAll(const PointerEventData& eventData,
                             std::vector<RaycastResult>& results) const {
    results.clear();
    for (const GraphicRaycaster* r : GraphicRaycaster::all()) r->Raycast(eventData, results);
    // Stable, so hits that Above does not rank keep the order in which the raycasters gave them.
    // Process takes the front one as the object under the pointer.
    std::stable_sort(results.begin(), results.end(), GraphicRaycaster::Above);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.data.pointerEnter.alive();
}

// Points into pointers_, so it must not be kept: the entry goes when the pointer ends or the
// system is disabled.
const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

void EventSystem::Process() {
    if (!isActiveAndEnabled()) return;
    source_->Sample(samples_);
    // Tells, after handlers have run, whether this object still exists. Being disabled matters as
    // much: OnDisable clears pointers_, which leaves `p` and `data` below dangling, so the loop
    // returns in either case.
    Ref<EventSystem> self(this);
    // Entries that no sample marks as seen again are dropped by the loop at the end.
    for (auto& [id, p] : pointers_) p.seen = false;
    for (const PointerSample& s : samples_) {
        Pointer& p = pointers_[s.id];
        p.seen = true;
        p.persistent = s.persistent;
        PointerEventData& data = p.data;
        data.Reset();
        data.pointerId = s.id;
        // A release without a held press is a tap that began and ended between two frames. It
        // counts as a press as well, so Press and then Release run on the same sample and the
        // click is not lost.
        const bool fresh = s.pressed || (!p.held && s.released);
        // A new press may land far from the last position; that jump is not a movement.
        data.delta = fresh ? Vector2::zero() : s.position - data.position;
        data.position = s.position;
        data.scrollDelta = s.scroll;
        RaycastAll(data, hits_);
        data.pointerCurrentRaycast = hits_.empty() ? RaycastResult() : hits_.front();
        if (fresh) Press(p);
        if (!self || !isActiveAndEnabled()) return;
        if (s.released && p.held) Release(p);
        if (!self || !isActiveAndEnabled()) return;
        // A pointer that is not persistent has already left its objects in Release, so it must not
        // enter them again here.
        if (!s.released || p.persistent) {
            EnterExit(data, data.pointerCurrentRaycast.gameObject.get());
            if (!s.released) Drag(p);
        }
        if (!self || !isActiveAndEnabled()) return;
        if (s.scroll.x != 0.0f || s.scroll.y != 0.0f)
            ExecuteEvents::ExecuteHierarchy<IScrollHandler>(
                data.pointerCurrentRaycast.gameObject.get(), data,
                [](IScrollHandler& h, PointerEventData& d) { h.OnScroll(d); }, "OnScroll");
        if (!self || !isActiveAndEnabled()) return;
        // Unmarked, so that the loop below removes the lifted pointer in this same frame.
        if (s.released && !p.persistent) p.seen = false;
    }
    // Touches that ended (or went missing) leave.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        Forget(it->second);
        it = pointers_.erase(it);
    }
}

void EventSystem::Press(Pointer& p) {
    PointerEventData& data = p.data;
    GameObject* over = data.pointerCurrentRaycast.gameObject.get();
    p.held = true;
    data.eligibleForClick = true;
    data.delta = Vector2::zero();
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    // Enter comes before down, so that a touch, which has no hover before its press, still enters
    // the object first.
    EnterExit(data, over);
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, data, [](IPointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); },
        "OnPointerDown");
    // When nothing takes the press itself, the click handler stands in, so an object that handles
    // clicks alone can still be clicked.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    const float now = Time::unscaledTime();
    // Measured from press to press: presses at 1.0, 1.2 and 1.4 seconds on one object count 1, 2
    // and 3, and another at 1.8 starts again at 1. Release fills lastPress from pointerPress, so a
    // press that a drag took away also ends the run.
    if (pressed && data.lastPress.get() == pressed && now - data.clickTime < kDoubleClickSeconds)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = Ref<GameObject>(pressed);
    data.rawPointerPress = Ref<GameObject>(over);
    // A press on nothing that takes it leaves the selection as it was.
    if (pressed) selected_ = Ref<GameObject>(pressed);
    // Looked up apart from the press, so the two can differ: a press on a button inside a
    // scrolling area goes to the button, the drag to the area.
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    data.pointerDrag = Ref<GameObject>(drag);
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, data,
            [](IInitializePotentialDragHandler& h, PointerEventData& d) {
                h.OnInitializePotentialDrag(d);
            },
            "OnInitializePotentialDrag");
}

void EventSystem::Release(Pointer& p) {
    PointerEventData& data = p.data;
    p.held = false;
    GameObject* over = data.pointerCurrentRaycast.gameObject.get();
    GameObject* pressed = data.pointerPress.get();
    ExecuteEvents::Execute<IPointerUpHandler>(
        pressed, data, [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); },
        "OnPointerUp");
    // A click needs the press and the release on the same handler.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // `pressed` is null if Drag took the press away, and then no click follows.
    if (pressed && pressed == clickHandler && data.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(
            pressed, data,
            [](IPointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); },
            "OnPointerClick");
    if (data.dragging && data.pointerDrag)
        ExecuteEvents::Execute<IEndDragHandler>(
            data.pointerDrag.get(), data,
            [](IEndDragHandler& h, PointerEventData& d) { h.OnEndDrag(d); }, "OnEndDrag");
    // Must come before the reset below, as the next press compares against it.
    data.lastPress = data.pointerPress;
    data.eligibleForClick = false;
    data.pointerPress.reset();
    data.rawPointerPress.reset();
    data.pointerDrag.reset();
    data.dragging = false;
    if (!p.persistent) EnterExit(data, nullptr);
}

void EventSystem::Drag(Pointer& p) {
    PointerEventData& data = p.data;
    GameObject* drag = data.pointerDrag.get();
    if (!drag || !p.held || !data.IsPointerMoving()) return;
    if (!data.dragging) {
        const float threshold = static_cast<float>(_pixelDragThreshold);
        // Compares squares, which saves a root: with a threshold of 10, a move of (6, 8) gives 100
        // >= 100 and starts the drag.
        const bool far =
            (data.position - data.pressPosition).sqrMagnitude() >= threshold * threshold;
        // Press sets useDragThreshold before OnInitializePotentialDrag, so a handler can clear it
        // there to have the drag start at the first movement.
        if (data.useDragThreshold && !far) return;
        ExecuteEvents::Execute<IBeginDragHandler>(
            drag, data, [](IBeginDragHandler& h, PointerEventData& d) { h.OnBeginDrag(d); },
            "OnBeginDrag");
        data.dragging = true;
    }
    // A drag that starts takes the press away: no click at the release.
    if (data.pointerPress && data.pointerPress.get() != drag) {
        // Reached when the press belongs to another object than the drag. An object that has both
        // keeps its press and can still get a click at the release.
        ExecuteEvents::Execute<IPointerUpHandler>(
            data.pointerPress.get(), data,
            [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); }, "OnPointerUp");
        data.eligibleForClick = false;
        data.pointerPress.reset();
        data.rawPointerPress.reset();
    }
    // Asked again, because the handlers above may have destroyed the object.
    if (data.pointerDrag)
        ExecuteEvents::Execute<IDragHandler>(
            data.pointerDrag.get(), data, [](IDragHandler& h, PointerEventData& d) { h.OnDrag(d); },
            "OnDrag");
}

// Moves the hover from the old object to `target`, sending exits up the old chain and enters up
// the new one. Both stop below the common parent: from a button's label to its icon, the button
// itself gets neither. A null target leaves everything.
void EventSystem::EnterExit(PointerEventData& data, GameObject* target) {
    auto exit = [&](GameObject* go) {
        ExecuteEvents::Execute<IPointerExitHandler>(
            go, data, [](IPointerExitHandler& h, PointerEventData& d) { h.OnPointerExit(d); },
            "OnPointerExit");
    };
    // Also taken when the object last entered has been destroyed: its chain can't be walked any
    // more, so the remaining objects in `hovered` get their exits from the list, and the target's
    // whole chain is then entered afresh.
    if (!target || !data.pointerEnter) {
        // Taken out of `data` first, so a handler that touches the list can't disturb the loop.
        std::vector<Ref<GameObject>> hovered = std::move(data.hovered);
        data.hovered.clear();
        for (const Ref<GameObject>& h : hovered)
            if (h) exit(h.get());
        data.pointerEnter.reset();
        if (!target) return;
    }
    if (data.pointerEnter.get() == target) return;
    GameObject* root = CommonRoot(data.pointerEnter.get(), target);
    if (GameObject* old = data.pointerEnter.get()) {
        for (Transform* t = old->transform(); t && t->gameObject() != root; t = t->parent()) {
            GameObject* go = t->gameObject();
            std::erase_if(data.hovered, [go](const Ref<GameObject>& h) { return h.get() == go; });
            exit(go);
        }
    }
    // Set before the enters are sent, so handlers already see the new object.
    data.pointerEnter = Ref<GameObject>(target);
    for (Transform* t = target->transform(); t && t->gameObject() != root; t = t->parent()) {
        GameObject* go = t->gameObject();
        data.hovered.emplace_back(go);
        ExecuteEvents::Execute<IPointerEnterHandler>(
            go, data, [](IPointerEnterHandler& h, PointerEventData& d) { h.OnPointerEnter(d); },
            "OnPointerEnter");
    }
}

// Ends a pointer that was cut off. Whatever is pressed or dragged gets its up and end of drag, as
// in Release, but no click is sent.
void EventSystem::Forget(Pointer& p) {
    PointerEventData& data = p.data;
    if (p.held) {
        ExecuteEvents::Execute<IPointerUpHandler>(
            data.pointerPress.get(), data,
            [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); }, "OnPointerUp");
        if (data.dragging && data.pointerDrag)
            ExecuteEvents::Execute<IEndDragHandler>(
                data.pointerDrag.get(), data,
                [](IEndDragHandler& h, PointerEventData& d) { h.OnEndDrag(d); }, "OnEndDrag");
        p.held = false;
    }
    EnterExit(data, nullptr);
}

VEMLAK_REGISTER_TYPE(EventSystem, "EventSystem", "platform.EventSystem") {
    type.Base<Behaviour>().Field("_pixelDragThreshold", &EventSystem::_pixelDragThreshold);
}

}  // namespace platform
