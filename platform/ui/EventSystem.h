#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerSource.h"

namespace platform {

// Turns pointers into UI events: rays through the canvases (topmost first), then enter,
// exit, down, up, click, the drag family and scroll to the handlers, bubbling up the
// hierarchy. Only the current system works: the first enabled one. It runs once a frame
// right after the input is read, before Update, so per-frame code sees this frame's
// answers to IsPointerOverGameObject.
class EventSystem final : public Behaviour {
public:
    EventSystem() = default;

    static EventSystem* current();
    // Engine: the current system's step.
    static void ProcessCurrent();

    // The device (or an input script) unless replaced; none puts the device back.
    void SetInputSource(std::shared_ptr<IPointerSource> source);
    IPointerSource* inputSource() const { return source_.get(); }
    int pixelDragThreshold() const { return _pixelDragThreshold; }
    void pixelDragThreshold(int value) { _pixelDragThreshold = value; }

    // Every hit at the pointer's position, topmost first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    // Whether the pointer (a touch's finger id; the mouse is 0) is over a UI object now.
    bool IsPointerOverGameObject(int pointerId = 0) const;
    // The pointer's state, or none when it is not down (or hovering).
    const PointerEventData* GetPointer(int pointerId) const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go) { selected_ = Ref<GameObject>(go); }

    // One frame of pointer handling (the engine calls it for the current system).
    void Process();

    int _pixelDragThreshold = 10;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pointer {
        PointerEventData data;
        bool held = false;
        bool seen = false;
        bool persistent = false;
    };
    void Press(Pointer& p);
    void Release(Pointer& p);
    void Drag(Pointer& p);
    void EnterExit(PointerEventData& data, GameObject* target);
    void Forget(Pointer& p);

    std::shared_ptr<IPointerSource> source_ = std::make_shared<DevicePointerSource>();
    std::map<int, Pointer> pointers_;
    std::vector<PointerSample> samples_;
    mutable std::vector<RaycastResult> hits_;
    Ref<GameObject> selected_;
};

}  // namespace platform
