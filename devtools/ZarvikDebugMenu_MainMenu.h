#pragma once

#include "devtools/ZarvikDebugMenu_TwoInfoColumns.h"

// The page the menu opens on; its buttons are rebuilt each time the menu opens.
class ZarvikDebugMenu_MainMenu : public ZarvikDebugMenu_TwoInfoColumns {
public:
    explicit ZarvikDebugMenu_MainMenu(std::string name);
};
