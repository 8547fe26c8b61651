#pragma once

class ZarvikDebugMenuManager;

// What a developer build adds to a run: the debug menu's manager on an object kept across
// scene loads, with its launch hooks live, so holding F12 opens the menu. Shipped builds
// never call it, so their scenes never open the menu.
class DeveloperBuild {
public:
    static constexpr const char* OBJECT_NAME = "ZarvikDebugMenuManager";
    // Once the engine has started; a second call gives the same manager.
    static ZarvikDebugMenuManager* Install();
};
