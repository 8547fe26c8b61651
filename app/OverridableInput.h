#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerSource.h"

// A UI input source whose touch count and touches can be replaced by callbacks. While an
// override is set the event system reads exactly touchCount() and, once per touch and
// frame, GetTouch(i); otherwise it reads the device (touches, or the mouse as pointer 0).
class OverridableInput : public platform::Behaviour {
public:
    using DGetTouchCount = std::function<int()>;
    using DGetTouch = std::function<platform::Touch(int)>;

    OverridableInput() = default;

    // The first live instance; a second one leaves it in place.
    static OverridableInput* _pInstance();

    int touchCount();
    platform::Touch GetTouch(int index);

    const DGetTouchCount& _pGetTouchCountOverride() const { return _getTouchCountOverride; }
    void _pGetTouchCountOverride(DGetTouchCount value) {
        _getTouchCountOverride = std::move(value);
    }
    const DGetTouch& _pGetTouchOverride() const { return _getTouchOverride; }
    void _pGetTouchOverride(DGetTouch value) { _getTouchOverride = std::move(value); }

    // This frame's pointers for the event system.
    void Sample(std::vector<platform::PointerSample>& out);
    // A pointer source over this component that falls back to the device once it is gone.
    std::shared_ptr<platform::IPointerSource> MakePointerSource();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    DGetTouchCount _getTouchCountOverride;
    DGetTouch _getTouchOverride;
    platform::DevicePointerSource _device;
};
