/*
 * Turns many block requests into one switch on an event system. RequestInputBlocked passes each
 * request to a shared BooleanStateRequests, which is given SetInputBlocked to apply a state and
 * _pIsInputBlocked to read it. The reference to the disabled event system is itself the blocked
 * state; no separate flag is kept.
 */
#include "app/UiInputBlocker.h"

#include <memory>
#include <string>

#include "foundation/StaticResets.h"
#include "platform/core/Debug.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventSystem.h"

namespace {

struct Statics {
    std::unique_ptr<BooleanStateRequests> blockRequests;
    platform::Ref<platform::EventSystem> blockedEventSystem;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

BooleanStateRequests& BlockRequests() {
    // Built on first use, and again after the statics have been reset.
    std::unique_ptr<BooleanStateRequests>& requests = S().blockRequests;
    if (!requests)
        requests = std::make_unique<BooleanStateRequests>(
            &UiInputBlocker::SetInputBlocked, &UiInputBlocker::_pIsInputBlocked, false,
            BooleanStateRequests::ERequestField::SOURCE);
    return *requests;
}

}  // namespace

void UiInputBlocker::RequestInputBlocked(bool wantBlocked,
                                         const BooleanStateRequests::Source& requester,
                                         int priority) {
    BlockRequests().RequestState(wantBlocked, requester, priority, true);
}

bool UiInputBlocker::_pIsInputBlocked() {
    // Turns false by itself if the blocked event system is destroyed.
    return S().blockedEventSystem.alive();
}

void UiInputBlocker::SetInputBlocked(bool wantBlocked) {
    Statics& s = S();
    if (wantBlocked) {
        platform::EventSystem* current = platform::EventSystem::current();
        if (!current) {
            platform::Debug::LogError(std::string(LOG_TAG) +
                                      "SetInputBlocked: No current EventSystem");
            return;
        }
        // Remembered so that unblocking enables this same event system, whichever one is current
        // by then.
        s.blockedEventSystem = platform::Ref<platform::EventSystem>(current);
        current->enabled(false);
        return;
    }
    platform::EventSystem* blocked = s.blockedEventSystem.get();
    if (!blocked) {
        platform::Debug::LogError(std::string(LOG_TAG) + "SetInputBlocked: No blocked EventSystem");
        return;
    }
    // Cleared before enabling, so the state already reads unblocked when the event system comes
    // back on.
    s.blockedEventSystem.reset();
    blocked->enabled(true);
}
