/*
 * Gives the base class its set and get callbacks, both holding the overlay by Ref and working on
 * its own showing state.
 */
#include "app/ScreenOverlayRequests.h"

#include "app/ScreenBase.h"
#include "platform/core/Ref.h"

ScreenOverlayRequests::ScreenOverlayRequests(ScreenBase* overlay, ERequestField requestIdFields)
    : BooleanStateRequests(
          [ref = platform::Ref(overlay)](bool state) { SetOverlayState(ref.get(), state); },
          [ref = platform::Ref(overlay)] { return GetOverlayState(ref.get()); }, false,
          requestIdFields) {}

void ScreenOverlayRequests::SetOverlayState(ScreenBase* overlay, bool wantShowing) {
    // A missing overlay is ignored here and reads as not showing in GetOverlayState. Asking for
    // the state it already has does nothing, so no second popup or EndFlow is started.
    if (!overlay) return;
    if (!overlay->_pIsShowing() && wantShowing)
        overlay->ShowPopupOverlay(overlay, nullptr, nullptr);
    else if (overlay->_pIsShowing() && !wantShowing)
        overlay->EndFlow(nullptr);
}

bool ScreenOverlayRequests::GetOverlayState(ScreenBase* overlay) {
    return overlay && overlay->_pIsShowing();
}
