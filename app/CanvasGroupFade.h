#pragma once

namespace platform {
class CanvasGroup;
}

// The faders' one fade: the group's alpha to finalAlpha over duration (the tween layer's
// canvas-group fade with its default ease; at once for 0), and its interactable and
// blocks-raycasts flags to isInteractable at once, so a fading-out layer stops taking
// input immediately. A fade already running on the group is killed first, not completed,
// so the newest fade always wins. Nothing without a group.
void FadeCanvasGroup(platform::CanvasGroup* group, float finalAlpha, float duration,
                     bool isInteractable);
