#pragma once

#include <memory>
#include <string>

#include "app/DeviceAnalyser.h"
#include "devtools/ZarvikDebugMenu_TwoInfoColumns.h"

// The device's and the graphics device's facts in two columns, with the sub-pages QUALITY
// (the quality levels, one button each to make it current) and DEVICE ANALYSER (the
// device scores, worked out once).
class ZarvikDebugMenu_SystemInfo : public ZarvikDebugMenu_TwoInfoColumns {
public:
    explicit ZarvikDebugMenu_SystemInfo(std::string name);

    static std::string LeftColumnText();
    static std::string RightColumnText();

    const std::shared_ptr<ZarvikDebugMenu>& qualityMenu() const { return _qualityMenu; }
    const std::shared_ptr<ZarvikDebugMenu>& deviceAnalyserMenu() const {
        return _deviceAnalyserMenu;
    }
    // Made and scored the first time the analyser page's text is produced.
    const DeviceAnalyser* analyser() const { return analyser_.get(); }

private:
    std::string DeviceAnalyserText();

    std::unique_ptr<DeviceAnalyser> analyser_;
    std::shared_ptr<ZarvikDebugMenu> _qualityMenu;
    std::shared_ptr<ZarvikDebugMenu> _deviceAnalyserMenu;
};
