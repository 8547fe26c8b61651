/*
 * Keeps one block request per requester and switches the UI event system only when the combined
 * outcome flips. Each call stores its request, works out the winner over all stored ones and
 * compares it with the last outcome.
 */
#include "devtools/DebugMenuInputBlock.h"

#include <climits>
#include <map>

#include "foundation/StaticResets.h"
#include "platform/core/Debug.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventSystem.h"

namespace {

struct Request {
    int priority = 0;
    bool wantBlocked = false;
};

struct BlockState {
    std::map<const void*, Request> requests;
    bool blocked = false;
    platform::Ref<platform::EventSystem> switchedOff;
};

BlockState& S() {
    return ResettableStatic<BlockState>();
}

// At equal priority one wish to block is enough, and with no requests the answer is false. False
// at 5 beats true at 3, while true and false both at 5 give true.
bool Wanted() {
    int top = INT_MIN;
    bool want = false;
    for (const auto& [requester, request] : S().requests) {
        if (request.priority > top) {
            top = request.priority;
            want = request.wantBlocked;
        } else if (request.priority == top && request.wantBlocked) {
            want = true;
        }
    }
    return want;
}

}  // namespace

void DebugMenuInputBlock::RequestInputBlocked(bool wantBlocked, const void* requester,
                                              int priority) {
    BlockState& s = S();
    // The entry stays after a false request and still outranks lower priorities.
    s.requests[requester] = Request{priority, wantBlocked};
    bool want = Wanted();
    if (want == s.blocked) return;
    s.blocked = want;
    if (want) {
        platform::EventSystem* current = platform::EventSystem::current();
        if (!current) {
            platform::Debug::LogWarning("[DebugMenuInputBlock] No current EventSystem to block");
            return;
        }
        current->enabled(false);
        // Remembered because another system may be current when the block ends.
        s.switchedOff = platform::Ref(current);
    } else if (platform::EventSystem* off = s.switchedOff.get()) {
        off->enabled(true);
        s.switchedOff.reset();
    }
}

bool DebugMenuInputBlock::_pIsBlocked() {
    return S().blocked;
}
