#pragma once

#include "devtools/ZarvikDebugMenu.h"

// The build's facts, fifteen lines.
class ZarvikDebugMenu_BuildInfo : public ZarvikDebugMenu {
public:
    explicit ZarvikDebugMenu_BuildInfo(std::string name);

    static std::string BuildInfoText();
};
