#pragma once

namespace platform {

class RectTransform;

// Runs layout (groups and fitters) for a subtree and writes the resulting positions.
class LayoutRebuilder {
public:
    // Now, instead of at the frame's canvas pass.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // Layout runs every frame anyway; kept for code that asks for it.
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Internal: groups and fitters only (the canvas pass writes positions after).
    static void Rebuild(RectTransform* root);
};

}  // namespace platform
