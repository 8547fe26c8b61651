/*
 * Holds the one pointer to the social client in use; it starts at the built-in recording client,
 * and setting null brings that one back.
 */
#include "platform/social/ISocialSdk.h"

#include "platform/social/RecordingSocialSdk.h"

namespace platform {
namespace {

ISocialSdk*& Slot() {
    static ISocialSdk* current = &ISocialSdk::Default();
    return current;
}

}  // namespace

ISocialSdk& ISocialSdk::Default() {
    static RecordingSocialSdk recording;
    return recording;
}

ISocialSdk& ISocialSdk::Current() {
    return *Slot();
}

void ISocialSdk::SetCurrent(ISocialSdk* sdk) {
    Slot() = sdk ? sdk : &Default();
}

}  // namespace platform
