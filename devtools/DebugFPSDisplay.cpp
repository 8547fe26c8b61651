/*
 * Registers the settings of a frame-rate readout under their field names and supplies the pieces a
 * drawer of it needs. The anchor table turns a text anchor into a screen fraction, and the string
 * getter formats the tracker's current rate. The display type only names a way of drawing; nothing
 * here acts on it.
 */
#include "devtools/DebugFPSDisplay.h"

#include "platform/core/TypeRegistry.h"
#include "platform/text/InvariantText.h"

// _frameRateTracker and _guiSkin are not in this list, so they have to be set from code.
VEMLAK_REGISTER_TYPE(DebugFPSDisplay, "DebugFPSDisplay", "DebugFPSDisplay") {
    type.Base<platform::Behaviour>()
        .Field("_measurePeriod", &DebugFPSDisplay::_measurePeriod)
        .Field("_decimalPlaces", &DebugFPSDisplay::_decimalPlaces)
        .Field("_displayType", &DebugFPSDisplay::_displayType)
        .Field("_guiTextPos", &DebugFPSDisplay::_guiTextPos)
        .Field("_guiTextPosAdjustNorm", &DebugFPSDisplay::_guiTextPosAdjustNorm)
        .Field("_guiFontSize", &DebugFPSDisplay::_guiFontSize)
        .Field("_guiTextColour", &DebugFPSDisplay::_guiTextColour)
        .Field("_engineUIText", &DebugFPSDisplay::_engineUIText)
        .Field("_textComponent3D", &DebugFPSDisplay::_textComponent3D)
        .Field("_textComponentUi", &DebugFPSDisplay::_textComponentUi)
        .Field("_uiRoot", &DebugFPSDisplay::_uiRoot);
}

const std::map<platform::TextAnchor, platform::Vector2>& DebugFPSDisplay::_sGuiTextPosNorm() {
    using platform::TextAnchor;
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The second number grows downwards: LowerCenter is {0.5, 1}.
    static const std::map<TextAnchor, platform::Vector2> positions{
        {TextAnchor::UpperLeft, {0.0f, 0.0f}},    {TextAnchor::UpperCenter, {0.5f, 0.0f}},
        {TextAnchor::UpperRight, {1.0f, 0.0f}},   {TextAnchor::MiddleLeft, {0.0f, 0.5f}},
        {TextAnchor::MiddleCenter, {0.5f, 0.5f}}, {TextAnchor::MiddleRight, {1.0f, 0.5f}},
        {TextAnchor::LowerLeft, {0.0f, 1.0f}},    {TextAnchor::LowerCenter, {0.5f, 1.0f}},
        {TextAnchor::LowerRight, {1.0f, 1.0f}}};
    return positions;
}

std::string DebugFPSDisplay::_pCurrentFpsString() const {
    const float fps = _frameRateTracker ? _frameRateTracker->_pCurrentFps() : 0.0f;
    // The number of decimals becomes part of the format: 2 decimals give "F2", the default 0 gives
    // "F0".
    std::string format = "F";
    format += std::to_string(_decimalPlaces);
    return platform::InvariantText::ToString(fps, format);
}

void DebugFPSDisplay::Awake() {
    if (platform::GameObject* root = _uiRoot.get()) root->SetActive(false);
}

const char* ToString(DebugFPSDisplay::EDisplayType type) {
    switch (type) {
        case DebugFPSDisplay::EDisplayType::IMMEDIATE_GUI:
            return "IMMEDIATE_GUI";
        case DebugFPSDisplay::EDisplayType::UITEXT:
            return "UITEXT";
        case DebugFPSDisplay::EDisplayType::TEXT_COMPONENT_3D:
            return "TEXT_COMPONENT_3D";
        case DebugFPSDisplay::EDisplayType::TEXT_COMPONENT_UI:
            return "TEXT_COMPONENT_UI";
        // Takes NULL_ as well as any number that has no enumerator.
        default:
            return "NULL";
    }
}
