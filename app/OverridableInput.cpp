/*
 * Puts optional callbacks in front of the platform's touch input. The source from
 * MakePointerSource calls Sample, which takes the device's pointers when no override is set and
 * otherwise builds them from touchCount and GetTouch. The current instance sits in resettable
 * static storage, set in Awake and cleared in OnDestroy.
 */
#include "app/OverridableInput.h"

#include "foundation/StaticResets.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

namespace {

struct Statics {
    platform::Ref<OverridableInput> instance;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

class OverridablePointerSource final : public platform::IPointerSource {
public:
    explicit OverridablePointerSource(OverridableInput* input) : input_(input) {}
    void Sample(std::vector<platform::PointerSample>& out) override {
        if (OverridableInput* input = input_.get())
            input->Sample(out);
        else
            device_.Sample(out);
    }

private:
    platform::Ref<OverridableInput> input_;
    // A device source of its own, as the component's goes away with the component.
    platform::DevicePointerSource device_;
};

}  // namespace

OverridableInput* OverridableInput::_pInstance() {
    return S().instance.get();
}

void OverridableInput::Awake() {
    if (!S().instance) S().instance = platform::Ref<OverridableInput>(this);
}

void OverridableInput::OnDestroy() {
    // Destroying a second instance leaves the first registered. A second one does not take over
    // later either, since registration happens only in Awake.
    if (S().instance.get() == this) S().instance.reset();
}

int OverridableInput::touchCount() {
    // Copies: an override may clear itself while it runs.
    if (_getTouchCountOverride) return DGetTouchCount(_getTouchCountOverride)();
    return platform::Input::touchCount();
}

platform::Touch OverridableInput::GetTouch(int index) {
    if (_getTouchOverride) return DGetTouch(_getTouchOverride)(index);
    return platform::Input::GetTouch(index);
}

void OverridableInput::Sample(std::vector<platform::PointerSample>& out) {
    // One override is enough to leave the device path: with only the count replaced, the touches
    // still come from the platform input.
    if (!_getTouchCountOverride && !_getTouchOverride) {
        _device.Sample(out);
        return;
    }
    out.clear();
    // Read once, so the loop's bound holds even if an override changes during it; a count of zero
    // leaves the list empty.
    const int count = touchCount();
    for (int i = 0; i < count; ++i) {
        const platform::Touch t = GetTouch(i);
        platform::PointerSample s;
        s.id = t.fingerId;
        s.position = t.position;
        // Both flags mark a change: a touch that neither began nor ended this frame is still
        // reported, with both false.
        s.pressed = t.phase == platform::TouchPhase::Began;
        s.released =
            t.phase == platform::TouchPhase::Ended || t.phase == platform::TouchPhase::Canceled;
        out.push_back(s);
    }
}

std::shared_ptr<platform::IPointerSource> OverridableInput::MakePointerSource() {
    return std::make_shared<OverridablePointerSource>(this);
}

VEMLAK_REGISTER_TYPE(OverridableInput, "OverridableInput", "OverridableInput") {
    type.Base<platform::Behaviour>();
}
