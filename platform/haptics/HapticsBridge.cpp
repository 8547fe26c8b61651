/*
 * Keeps one process-wide bridge pointer, which starts at the built-in desktop bridge; it is never
 * freed here, so a bridge that is set must outlive its use.
 */
#include "platform/haptics/HapticsBridge.h"

#include "platform/haptics/DesktopHapticsBridge.h"

namespace platform {
namespace {

HapticsBridge*& Slot() {
    static HapticsBridge* current = HapticsBridge::Desktop();
    return current;
}

}  // namespace

HapticsBridge* HapticsBridge::Desktop() {
    static DesktopHapticsBridge desktop;
    return &desktop;
}

HapticsBridge* HapticsBridge::Current() {
    return Slot();
}

void HapticsBridge::SetCurrent(HapticsBridge* bridge) {
    Slot() = bridge;
}

}  // namespace platform
