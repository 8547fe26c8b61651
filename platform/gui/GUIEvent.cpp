/*
 * Reports Repaint while an ImmediateGui frame is open and Ignore otherwise.
 */
#include "platform/gui/GUIEvent.h"

#include "platform/gui/ImmediateGui.h"

namespace platform {

EventType GUIEvent::currentType() {
    return ImmediateGui::inFrame() ? EventType::Repaint : EventType::Ignore;
}

}  // namespace platform
