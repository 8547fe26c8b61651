#pragma once

// Blocks the UI's pointer input while the debug menu is open, so a click on a page does
// not also reach a UI button under it: the current event system is switched off while the
// winning request (the highest priority; the newest of one requester replaces its older)
// asks for a block, and the system it switched off is switched on again afterwards.
// The app shell's UiInputBlocker takes this place once both sit in one tree.
class DebugMenuInputBlock {
public:
    static void RequestInputBlocked(bool wantBlocked, const void* requester, int priority);
    static bool _pIsBlocked();
};
