/*
 * Keeps one focused element among those that can currently be reached, and moves it by direction.
 * The screen callbacks maintain two lists of unowned pointers, screens and elements, and from the
 * screens a blocking depth is derived. Each callback ends in EnsureValidFocusElement, which tests
 * the focus against that state, so lists, rectangles and depths must be up to date before it runs.
 * Focus changes go through SetFocusElementInt, which sends the notifications.
 */
#include "app/DpadUI.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/render/Screen.h"

namespace ZarvikEngine {

using platform::Rect;
using platform::Vector2;

DpadUI::DpadUI(std::string name) : _instanceId(std::move(name)) {}

// The field changes before anyone is told, so a listener that asks for the focus already gets the
// new element. The old element and its screen hear first, then the new pair, then the event;
// either side may be none. Setting the same element again notifies nobody.
void DpadUI::SetFocusElementInt(IElement* newFocus) {
    if (newFocus == _focusElem) return;
    IElement* old = _focusElem;
    _focusElem = newFocus;
    if (old) {
        old->OnLostFocus();
        if (IScreen* screen = old->_pScreen()) screen->OnElementLostFocus(old);
    }
    if (newFocus) {
        newFocus->OnGainedFocus();
        if (IScreen* screen = newFocus->_pScreen()) screen->OnElementGainedFocus(newFocus);
    }
    _onFocusElementChanged.Invoke(old, newFocus);
}

void DpadUI::ChangeFocus(const Vector2& dir) {
    if (!_focusElem) {
        platform::Debug::LogWarning(_pLogTag() + "Cannot change focus because no current focus");
        return;
    }
    // The defaults in radians, as the callers have always passed them.
    if (IElement* e = GetBestLinkedElement(_focusElem, dir, 0.17453292f, 1.0471976f))
        SetFocusElementInt(e);
}

// An axis on which the rectangles overlap or touch adds nothing, so an element beside the other
// counts as exactly sideways even when the centres differ in height. With x ranges 0 to 10 and 13
// to 20, and y ranges 0 to 10 and 14 to 20, the gap is (3, 4): direction (0.6, 0.8), distance 5.
std::pair<Vector2, float> DpadUI::GetLinkVector(const Rect& fromRect, const Rect& toRect) {
    Vector2 gap;
    if (fromRect.xMax() < toRect.xMin())
        gap.x = toRect.xMin() - fromRect.xMax();
    else if (fromRect.xMin() > toRect.xMax())
        gap.x = toRect.xMax() - fromRect.xMin();
    if (fromRect.yMax() < toRect.yMin())
        gap.y = toRect.yMin() - fromRect.yMax();
    else if (fromRect.yMin() > toRect.yMax())
        gap.y = toRect.yMax() - fromRect.yMin();
    const float distance = gap.magnitude();
    if (distance != 0.0f) return {gap / distance, distance};
    return {toRect.center() - fromRect.center(), 0.0f};
}

// Ranks in two tiers: a candidate in the narrow cone beats one that is only in the wide cone,
// whatever the distances, and within a tier the shorter gap wins. At 10 and 60 degrees, an element
// 300 pixels away and 5 degrees off beats one 20 pixels away and 40 degrees off. Equal distances
// keep the element that was activated earlier.
DpadUI::IElement* DpadUI::GetBestLinkedElement(IElement* fromElem, const Vector2& inDir,
                                               float closeAngleMax, float allowAngleMax) {
    const Vector2 dir = inDir.normalized();
    // A cosine falls as the angle grows, so "at least this cosine" below means "within this
    // angle", without computing an arc cosine.
    const float cClose = std::cos(closeAngleMax);
    const float cAllow = std::cos(allowAngleMax);
    const Rect fromRect = fromElem->_pRect();
    IElement* best = nullptr;
    float bestDistance = 0.0f;
    bool bestClose = false;
    for (IElement* elem : _activeElements) {
        if (elem == fromElem) continue;
        // Declared inside the loop so that each element starts without a rectangle; the check
        // below fills it on every path that returns true, which makes the later dereference valid.
        std::optional<Rect> rect;
        if (!IsElementTargetable(elem, &rect)) continue;
        const auto [direction, distance] = GetLinkVector(fromRect, *rect);
        const float d = Vector2::Dot(direction, dir);
        if (d < cAllow) continue;
        const bool close = d >= cClose;
        if (best && bestClose && !close) continue;
        if (!best || (close && !bestClose) || distance < bestDistance) {
            best = elem;
            bestDistance = distance;
            bestClose = close;
        }
    }
    return best;
}

bool DpadUI::IsElementTargetable(IElement* elem, std::optional<Rect>* cachedRect) const {
    if (!elem || !elem->_pIsVisible()) return false;
    // An element without a screen passes the depth tests and does not scroll.
    const IScreen* screen = elem->_pScreen();
    // Screens below the blocking depth are out entirely. On a screen at exactly that depth,
    // elements are out only if a blocking element was found and they lie below it.
    if (screen && _blockingScreenDepth && screen->_pDepth() < *_blockingScreenDepth) return false;
    if (screen && _blockingScreenDepth && _blockingElementDepth &&
        screen->_pDepth() == *_blockingScreenDepth && elem->_pDepth() < *_blockingElementDepth)
        return false;
    std::optional<Rect> local;
    std::optional<Rect>& rect = cachedRect ? *cachedRect : local;
    if (!rect) rect = elem->_pRect();
    const float width = static_cast<float>(platform::Screen::width());
    const float height = static_cast<float>(platform::Screen::height());
    const bool scrollsH = screen && screen->_pIsScrollingHorizontal();
    const bool scrollsV = screen && screen->_pIsScrollingVertical();
    // The axes are judged separately: an element off the screen both sideways and vertically needs
    // a screen that scrolls both ways. Touching the edge still counts as on the screen.
    if ((rect->xMax() < 0.0f || rect->xMin() > width) && !scrollsH) return false;
    if (rect->yMax() >= 0.0f && rect->yMin() <= height) return true;
    return scrollsV;
}

// Finds the front-most barrier. A screen depth without an element depth means a whole screen
// blocks; with both set, elements on that screen are cut off too. For example, a blocking screen
// at 3 and a plain screen at 5 whose blocking element has depth 2 give 5 and 2, in either order.
void DpadUI::RefreshBlockingDepth() {
    _blockingScreenDepth.reset();
    _blockingElementDepth.reset();
    for (const IScreen* screen : _activeScreens) {
        if (!screen) {
            platform::Debug::LogError(_pLogTag() + "Expected screen to have IScreen");
            continue;
        }
        const int depth = screen->_pDepth();
        if (screen->_pIsBlocking()) {
            if (!_blockingScreenDepth || depth > *_blockingScreenDepth) {
                _blockingScreenDepth = depth;
                // An element depth found on a lower screen means nothing at the new depth.
                _blockingElementDepth.reset();
            }
            continue;
        }
        if (_blockingScreenDepth && depth < *_blockingScreenDepth) continue;
        int elementDepth = 0;
        if (!screen->GetBlockingElementDepth(elementDepth)) continue;
        if (!_blockingScreenDepth || depth > *_blockingScreenDepth || !_blockingElementDepth ||
            elementDepth > *_blockingElementDepth) {
            _blockingScreenDepth = depth;
            _blockingElementDepth = elementDepth;
        }
    }
}

bool DpadUI::IsActive(const IElement* elem) const {
    return std::find(_activeElements.begin(), _activeElements.end(), elem) != _activeElements.end();
}

void DpadUI::EnsureValidFocusElement(IElement* initFocus) {
    // A focus that is still valid wins over initFocus, so a newly shown screen does not take it
    // away unless it blocks the old element.
    if (_focusElem && IsActive(_focusElem) && IsElementTargetable(_focusElem, nullptr)) return;
    if (initFocus && IsActive(initFocus) && IsElementTargetable(initFocus, nullptr)) {
        SetFocusElementInt(initFocus);
        return;
    }
    for (IElement* elem : _activeElements) {
        if (IsElementTargetable(elem, nullptr)) {
            SetFocusElementInt(elem);
            return;
        }
    }
    SetFocusElementInt(nullptr);
}

void DpadUI::ActivateElement(IElement* elem) {
    if (!elem) return;
    if (!IsActive(elem)) _activeElements.push_back(elem);
    elem->RefreshRect();
}

void DpadUI::RemoveScreenElements(const IScreen* screen) {
    // Each element is asked for its screen, so the elements must still exist when their screen
    // starts to exit.
    std::erase_if(_activeElements,
                  [screen](const IElement* e) { return e && e->_pScreen() == screen; });
}

void DpadUI::OnShowScreen(IScreen* screen) {
    if (std::find(_activeScreens.begin(), _activeScreens.end(), screen) == _activeScreens.end())
        _activeScreens.push_back(screen);
    // The screen blocks from now on, although its own elements arrive only on completion; until
    // then there may be no focus at all.
    RefreshBlockingDepth();
    EnsureValidFocusElement(nullptr);
}

void DpadUI::OnShowScreenComplete(IScreen* screen) {
    if (!screen) return;
    for (int i = 0; i < screen->_pElementCount(); ++i) ActivateElement(screen->GetElement(i));
    EnsureValidFocusElement(screen->_pInitialFocusElement());
}

void DpadUI::OnExitScreen(IScreen* screen) {
    // The screen itself stays listed and keeps blocking those below until its exit completes.
    RemoveScreenElements(screen);
    EnsureValidFocusElement(nullptr);
}

void DpadUI::OnExitScreenComplete(IScreen* screen) {
    std::erase(_activeScreens, screen);
    // Must come before the focus check, which otherwise would still reject elements on screens the
    // departed one had blocked.
    RefreshBlockingDepth();
    EnsureValidFocusElement(nullptr);
}

void DpadUI::OnScreenLayoutChanged(IScreen* screen, bool hasContentChanged,
                                   const std::vector<IElement*>* newElements) {
    if (!screen) return;
    if (hasContentChanged) {
        if (newElements) {
            for (IElement* elem : *newElements) ActivateElement(elem);
        } else {
            // The focus is left alone while the list is rebuilt, so a focused element that comes
            // back keeps it without any notification.
            RemoveScreenElements(screen);
            for (int i = 0; i < screen->_pElementCount(); ++i)
                ActivateElement(screen->GetElement(i));
        }
    }
    // Runs even when the content is unchanged, since a layout change can move elements and the
    // focus check reads their rectangles.
    for (int i = 0; i < screen->_pElementCount(); ++i)
        if (IElement* elem = screen->GetElement(i)) elem->RefreshRect();
    RefreshBlockingDepth();
    EnsureValidFocusElement(nullptr);
}

}  // namespace ZarvikEngine
