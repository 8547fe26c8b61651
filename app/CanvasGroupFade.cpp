/*
 * Fades a canvas group, or sets it at once, and switches its input to match.
 */
#include "app/CanvasGroupFade.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UITweens.h"

void FadeCanvasGroup(platform::CanvasGroup* group, float finalAlpha, float duration,
                     bool isInteractable) {
    if (!group) return;
    // Needed for the immediate case too: a tween left running would overwrite the alpha set below.
    platform::Tweens::Kill(group, false);
    if (duration != 0.0f)
        platform::UITweens::Fade(group, finalAlpha, duration);
    else
        group->alpha(finalAlpha);
    group->interactable(isInteractable);
    group->blocksRaycasts(isInteractable);
}
