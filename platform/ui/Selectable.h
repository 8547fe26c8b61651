#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/EventHandlers.h"

namespace platform {

class Graphic;

// The base of controls: interactable (and every canvas group above letting it be), and a
// colour tint of its target graphic for the normal, highlighted (pointer over), pressed
// and disabled states, faded over the fade duration on unscaled time.
class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    enum class Transition { None = 0, ColorTint = 1 };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    bool interactable() const { return _interactable; }
    void interactable(bool value) { _interactable = value; }
    // Interactable here and in the canvas groups above.
    bool IsInteractable() const;
    Graphic* targetGraphic() const { return _targetGraphic.get(); }
    void targetGraphic(Graphic* value);
    SelectionState currentSelectionState() const;

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    bool _interactable = true;
    Transition _transition = Transition::ColorTint;
    Ref<Graphic> _targetGraphic;
    Color _normalColor = Color::white();
    Color _highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color _pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color _disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float _colorMultiplier = 1.0f;
    float _fadeDuration = 0.1f;

protected:
    Selectable() = default;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool hovered() const { return hovered_; }
    bool pressed() const { return pressed_; }

private:
    Color TintFor(SelectionState state) const;
    void ApplyTint(bool instant);

    bool hovered_ = false;
    bool pressed_ = false;
    Color from_ = Color::white(), to_ = Color::white();
    float fade_ = 0.0f;
    bool fading_ = false;
};

}  // namespace platform
