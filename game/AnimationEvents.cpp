/*
 * Registers the behaviour and its three handlers under the names by which clips call them.
 */
#include "game/AnimationEvents.h"

#include "platform/core/TypeRegistry.h"

VEMLAK_REGISTER_TYPE(AnimationEvents, "AnimationEvents", "AnimationEvents") {
    using T = AnimationEvents;
    type.Base<platform::Behaviour>()
        .Method("OnAttack", &T::OnAttack)
        .Method("OnStartAttack", &T::OnStartAttack)
        .Method("OnFootStep", &T::OnFootStep);
}
