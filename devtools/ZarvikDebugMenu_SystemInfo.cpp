/*
 * Shows device and graphics facts as labelled lines in two columns, read afresh whenever the text
 * functions run. The constructor also builds two sub-pages and adds a button for each: one lists
 * the quality levels and sets the chosen one, the other shows the device scores. Those scores come
 * from an analyser that this page creates on the first call for the text and then keeps, so the
 * sub-page calls back into this object.
 */
#include "devtools/ZarvikDebugMenu_SystemInfo.h"

#include <string_view>

#include "devtools/ZarvikDebugMenuButton.h"
#include "platform/core/DeviceDescription.h"
#include "platform/core/SystemInfo.h"
#include "platform/render/QualitySettings.h"

using platform::DeviceDescription;
using platform::SystemInfo;

namespace {

// Every line carries its own break, so the columns can be built by plain concatenation.
std::string Line(std::string_view label, const std::string& value) {
    return std::string(label) + value + ZarvikDebugMenu::NEW_LINE;
}
std::string Line(std::string_view label, int value) {
    return Line(label, std::to_string(value));
}
// Without this overload a bool would be promoted to int and read as 1 or 0. A bare const char*
// would also land here, since pointer to bool outranks the conversion to std::string, so text has
// to be passed as a std::string.
std::string Line(std::string_view label, bool value) {
    return Line(label, std::string(value ? "True" : "False"));
}

}  // namespace

ZarvikDebugMenu_SystemInfo::ZarvikDebugMenu_SystemInfo(std::string name)
    : ZarvikDebugMenu_TwoInfoColumns(std::move(name)) {
    // Both columns are static functions, so their text needs nothing from this page.
    AddInfoTextFunction(DTextFunction(&LeftColumnText), DTextFunction(&RightColumnText), false);

    _qualityMenu = std::make_shared<ZarvikDebugMenu>("QUALITY");
    _qualityMenu->AddInfoTextFunction(DTextFunction([] {
        const auto& names = platform::QualitySettings::names();
        // The level is asked for at each call, so the text follows the buttons below. A level
        // outside the list gives no name: with three names, 0 to 2 are shown, while -1 and 3 leave
        // only the label.
        int level = platform::QualitySettings::GetQualityLevel();
        std::string current =
            level >= 0 && level < static_cast<int>(names.size()) ? names[level] : std::string();
        return "Level:\t" + current;
    }));
    const auto& names = platform::QualitySettings::names();
    // The index is captured by value, so each button keeps its own level. The list is read once
    // here, and names added later would get no button.
    for (int i = 0; i < static_cast<int>(names.size()); ++i)
        _qualityMenu->AddButton(std::make_shared<ZarvikDebugMenuButton>(
            _qualityMenu.get(), names[i],
            DAction([i] { platform::QualitySettings::SetQualityLevel(i); })));
    AddButton(std::make_shared<ZarvikDebugMenuButton>(this, _qualityMenu));

    _deviceAnalyserMenu = std::make_shared<ZarvikDebugMenu>("DEVICE ANALYSER");
    // The text function holds a bare this pointer, so the sub-page can be used only while this
    // page lives.
    _deviceAnalyserMenu->AddInfoTextFunction(
        DTextFunction([this] { return DeviceAnalyserText(); }));
    AddButton(std::make_shared<ZarvikDebugMenuButton>(this, _deviceAnalyserMenu));
}

std::string ZarvikDebugMenu_SystemInfo::DeviceAnalyserText() {
    // Scoring waits until the text is first wanted. Later calls reuse the kept analyser, so
    // CalculateScores runs once per page object however often the text is drawn.
    if (!analyser_) {
        analyser_ = std::make_unique<DeviceAnalyser>();
        analyser_->CalculateScores();
    }
    // The cast drops the fraction instead of rounding: 87.9 is shown as 87.
    auto score = [](float value) { return std::to_string(static_cast<int>(value)); };
    return "OVERALL SCORE: " + score(analyser_->_pOverallScore()) + NEW_LINE +
           "Processor Score: " + score(analyser_->_pProcessorScore()) + NEW_LINE +
           "RAM Score: " + score(analyser_->_pRAMScore()) + NEW_LINE +
           "Graphics RAM Score: " + score(analyser_->_pGraphicsRAMScore());
}

std::string ZarvikDebugMenu_SystemInfo::LeftColumnText() {
    // Converted once because two lines of this column show it.
    std::string maxTexture = std::to_string(DeviceDescription::maxTextureSize());
    // The ToString results are wrapped in std::string so that they reach the text overload of
    // Line.
    return Line("DeviceModel: ", DeviceDescription::deviceModel()) +
           Line("DeviceName: ", DeviceDescription::deviceName()) +
           Line("DeviceType: ", std::string(ToString(DeviceDescription::deviceType()))) +
           Line("MaxTextureSize: ", maxTexture) +
           Line("NpotSupport: ", std::string(ToString(DeviceDescription::npotSupport()))) +
           Line("OperatingSystem: ", SystemInfo::operatingSystem()) +
           Line("ProcessorCount: ", SystemInfo::processorCount()) +
           Line("ProcessorType: ", DeviceDescription::processorType()) +
           Line("MaxTextureSize: ", maxTexture) +
           Line("SystemMemorySize: ", SystemInfo::systemMemorySize()) +
           Line("SupportedRenderTargetCount: ", DeviceDescription::supportedRenderTargetCount()) +
           Line("Supports3DTextures: ", DeviceDescription::supports3DTextures()) +
           Line("SupportsAccelerometer: ", DeviceDescription::supportsAccelerometer()) +
           Line("SupportsComputeShaders: ", DeviceDescription::supportsComputeShaders()) +
           Line("SupportsGyroscope: ", DeviceDescription::supportsGyroscope());
}

std::string ZarvikDebugMenu_SystemInfo::RightColumnText() {
    // The type each getter returns picks the overload of Line, so one changed from bool to int
    // would show a number in place of True or False.
    return Line("SupportsImageEffects: ", DeviceDescription::supportsImageEffects()) +
           Line("SupportsLocationService: ", DeviceDescription::supportsLocationService()) +
           Line("SupportsRenderTextures: ", DeviceDescription::supportsRenderTextures()) +
           Line("SupportsRenderToCubemap: ", DeviceDescription::supportsRenderToCubemap()) +
           Line("SupportsShadows: ", DeviceDescription::supportsShadows()) +
           Line("SupportsSparseTextures: ", DeviceDescription::supportsSparseTextures()) +
           Line("SupportsVibration: ", DeviceDescription::supportsVibration()) +
           Line("GraphicsDeviceID: ", DeviceDescription::graphicsDeviceID()) +
           Line("GraphicsDeviceName: ", DeviceDescription::graphicsDeviceName()) +
           Line("GraphicsDeviceType: ", DeviceDescription::graphicsDeviceType()) +
           Line("GraphicsDeviceVendor: ", DeviceDescription::graphicsDeviceVendor()) +
           Line("GraphicsDeviceVendorID: ", DeviceDescription::graphicsDeviceVendorID()) +
           Line("GraphicsDeviceVersion: ", DeviceDescription::graphicsDeviceVersion()) +
           Line("GraphicsMemorySize: ", SystemInfo::graphicsMemorySize()) +
           Line("GraphicsMultiThreaded: ", DeviceDescription::graphicsMultiThreaded()) +
           Line("GraphicsShaderLevel: ", DeviceDescription::graphicsShaderLevel());
}
