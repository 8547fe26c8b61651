#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/FrameRateTracker.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/gui/GUIStyle.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Text.h"

// The settings of a frame-rate readout. The readout itself is not drawn here; the game
// shows or hides this object, whose UI root is switched off when it is created.
class DebugFPSDisplay : public platform::Behaviour {
public:
    static constexpr const char* LOG_TAG = "[DebugFPSDisplay] ";
    static constexpr float FPS_MEASURE_PERIOD_DEFAULT = 0.5f;
    static constexpr int FPS_DECIMAL_PLACES_DEFAULT = 0;
    static constexpr platform::TextAnchor FPS_GUI_TEXT_POS_DEFAULT =
        platform::TextAnchor::UpperCenter;
    static constexpr int FPS_GUI_FONT_SIZE_DEFAULT = 40;
    static constexpr platform::Color FPS_GUI_TEXT_COLOUR_DEFAULT = platform::Color::white();

    enum class EDisplayType {
        NULL_ = 0,
        IMMEDIATE_GUI = 1,
        UITEXT = 2,
        TEXT_COMPONENT_3D = 3,
        TEXT_COMPONENT_UI = 4
    };

    // Each text anchor's place on the screen, in fractions from the top left.
    static const std::map<platform::TextAnchor, platform::Vector2>& _sGuiTextPosNorm();

    // The tracker's frames per second with _decimalPlaces decimals ("F" format); 0 while
    // there is no tracker.
    std::string _pCurrentFpsString() const;

    float _measurePeriod = FPS_MEASURE_PERIOD_DEFAULT;
    int _decimalPlaces = FPS_DECIMAL_PLACES_DEFAULT;
    EDisplayType _displayType = EDisplayType::IMMEDIATE_GUI;
    platform::TextAnchor _guiTextPos = FPS_GUI_TEXT_POS_DEFAULT;
    platform::Vector2 _guiTextPosAdjustNorm{0.0f, 0.0f};
    int _guiFontSize = FPS_GUI_FONT_SIZE_DEFAULT;
    platform::Color _guiTextColour = FPS_GUI_TEXT_COLOUR_DEFAULT;
    platform::Ref<platform::Text> _engineUIText;
    platform::Ref<platform::Text> _textComponent3D;
    platform::Ref<platform::Text> _textComponentUi;
    platform::Ref<platform::GameObject> _uiRoot;
    std::shared_ptr<FrameRateTracker> _frameRateTracker;
    std::shared_ptr<platform::GUISkin> _guiSkin;

protected:
    void Awake() override;
};

const char* ToString(DebugFPSDisplay::EDisplayType type);
