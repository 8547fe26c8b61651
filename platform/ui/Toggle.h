#pragma once

#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Graphic;

// On or off; a click flips it. Its graphic (a check mark) is shown while on.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    Toggle() = default;

    bool isOn() const { return _isOn; }
    // Raises onValueChanged (and the wired calls) when it changes.
    void isOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    Event<bool>& onValueChanged() { return onValueChanged_; }
    void OnPointerClick(PointerEventData& eventData) override;

    bool _isOn = true;
    Ref<Graphic> _graphic;
    std::vector<PersistentCall> _onValueChanged;

protected:
    void OnEnable() override;

private:
    void ShowGraphic();
    Event<bool> onValueChanged_;
};

}  // namespace platform
