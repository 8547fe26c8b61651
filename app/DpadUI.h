#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace ZarvikEngine {

// Moves a focus between the UI elements of the shown screens by direction: the best
// element inside a cone around the direction, respecting screens that block those below
// them and blocking elements. Screens tell it about every stage of their showing and exit
// (and before they go); an element becomes reachable when its screen has finished showing
// and stops being reachable when its exit starts.
class DpadUI {
public:
    class IElement;

    // Implemented by screens.
    class IScreen {
    public:
        virtual ~IScreen() = default;
        virtual int _pElementCount() const = 0;
        virtual IElement* GetElement(int i) const = 0;
        // Focused when the screen has finished showing; may be none.
        virtual IElement* _pInitialFocusElement() const = 0;
        // Higher is in front.
        virtual int _pDepth() const = 0;
        // Blocks every screen below it.
        virtual bool _pIsBlocking() const = 0;
        // Elements off the screen to the sides (above or below) may still be reached.
        virtual bool _pIsScrollingHorizontal() const = 0;
        virtual bool _pIsScrollingVertical() const = 0;
        // Whether an element of this screen blocks the elements below it, and its depth.
        virtual bool GetBlockingElementDepth(int& depth) const = 0;
        virtual void OnElementGainedFocus(IElement* element) = 0;
        virtual void OnElementLostFocus(IElement* element) = 0;
    };

    // Implemented by focusable elements.
    class IElement {
    public:
        virtual ~IElement() = default;
        virtual IScreen* _pScreen() const = 0;
        // In screen pixels.
        virtual platform::Rect _pRect() const = 0;
        virtual int _pDepth() const = 0;
        virtual bool _pIsVisible() const = 0;
        virtual void RefreshRect() = 0;
        virtual void OnGainedFocus() = 0;
        virtual void OnLostFocus() = 0;
    };

    using DOnFocusElementChanged = platform::Delegate<void(IElement* oldElem, IElement* newElem)>;

    static constexpr float CLOSE_ANGLE_MAX_DEFAULT = 10.0f;
    static constexpr float ALLOW_ANGLE_MAX_DEFAULT = 60.0f;

    explicit DpadUI(std::string name);

    std::string _pLogTag() const { return "[DpadUI:" + _instanceId + "] "; }
    IElement* _pFocusElement() const { return _focusElem; }
    void _pFocusElement(IElement* value) { SetFocusElementInt(value); }
    int _pActiveScreenCount() const { return static_cast<int>(_activeScreens.size()); }
    const std::vector<IElement*>& _pActiveElements() const { return _activeElements; }

    // To the best element in that direction; the focus stays when there is none.
    void ChangeFocus(const platform::Vector2& dir);

    void OnShowScreen(IScreen* screen);
    void OnShowScreenComplete(IScreen* screen);
    void OnExitScreen(IScreen* screen);
    void OnExitScreenComplete(IScreen* screen);
    // newElements none: all the screen's elements again.
    void OnScreenLayoutChanged(IScreen* screen, bool hasContentChanged,
                               const std::vector<IElement*>* newElements);

    void Add_pOnFocusElementChanged(const DOnFocusElementChanged& listener) {
        _onFocusElementChanged.Add(listener);
    }
    void Remove_pOnFocusElementChanged(const DOnFocusElementChanged& listener) {
        _onFocusElementChanged.Remove(listener);
    }

    // The gap between the rectangles per axis as a direction and its length; rectangles that
    // overlap on both axes give the difference of their centres, not normalised, at 0.
    static std::pair<platform::Vector2, float> GetLinkVector(const platform::Rect& fromRect,
                                                             const platform::Rect& toRect);

private:
    void SetFocusElementInt(IElement* newFocus);
    IElement* GetBestLinkedElement(IElement* fromElem, const platform::Vector2& inDir,
                                   float closeAngleMax, float allowAngleMax);
    bool IsElementTargetable(IElement* elem, std::optional<platform::Rect>* cachedRect) const;
    void RefreshBlockingDepth();
    void EnsureValidFocusElement(IElement* initFocus);
    bool IsActive(const IElement* elem) const;
    void ActivateElement(IElement* elem);
    void RemoveScreenElements(const IScreen* screen);

    std::string _instanceId;
    std::vector<IScreen*> _activeScreens;
    std::vector<IElement*> _activeElements;
    IElement* _focusElem = nullptr;
    std::optional<int> _blockingScreenDepth;
    std::optional<int> _blockingElementDepth;
    platform::Event<IElement*, IElement*> _onFocusElementChanged;
};

}  // namespace ZarvikEngine
