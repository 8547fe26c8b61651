/*
 * Scores the device, compares the score with the threshold and applies what follows: quality
 * level, frame rate and camera far clip. The start-up job stores the score first, because the
 * quality switch and later readers depend on it. The job touches no camera; callers pass each one
 * to ApplyCameraSettings.
 */
#include "app/FidelityFacade.h"

#include <algorithm>
#include <limits>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"

bool FidelityFacade::IsLowFidelityNow() {
    FidelityFacade* facade = _pInstance();
    return !facade || facade->_pIsLowFidelity();
}

// Without a camera, at full fidelity or with a far clip of 0 or less, nothing changes.
void FidelityFacade::ApplyCameraSettings(platform::Camera* camera) const {
    if (camera && _pIsLowFidelity() && _lowFidelityCameraFarClip > 0.0f)
        camera->farClipPlane(_lowFidelityCameraFarClip);
}

void FidelityFacade::OnStartInitialising() {
    _initState = InitialisationState::INITIALISING;
    _deviceAnalyser.CalculateScores();
    // Truncated toward zero: 749.9 is 749. Measures past any phone's stay within an int.
    _deviceScore = static_cast<int>(
        std::min<double>(_deviceAnalyser._pOverallScore(), std::numeric_limits<int>::max()));
    // Needs the score stored above: at the default threshold of 750, a score of 749 is low
    // fidelity and 750 is not.
    if (_pIsLowFidelity() && !_lowFidelityQuality.empty()) ApplyQualityLevel();
    platform::Application::targetFrameRate(_targetFrameRate);
    // OnUpdateInitialising returns this state, so the first poll after this call already reads as
    // finished.
    _initState = InitialisationState::FINISHED;
}

void FidelityFacade::ApplyQualityLevel() const {
    const auto& names = platform::QualitySettings::names();
    const auto found = std::find(names.begin(), names.end(), _lowFidelityQuality);
    if (found == names.end()) {
        platform::Debug::LogError(std::string(LOG_TAG) +
                                  "Failed to find quality settings: " + _lowFidelityQuality);
        return;
    }
    // The level is the name's position in the list: the third name gives 2.
    const int level = static_cast<int>(found - names.begin());
    // Already at that level, so both the warning and the switch are skipped.
    if (level == platform::QualitySettings::GetQualityLevel()) return;
    if (_isApplyFullLoFiQualitySettings)
        platform::Debug::LogWarning(std::string(LOG_TAG) + "Changing quality to '" +
                                    _lowFidelityQuality + "', including expensive changes");
    platform::QualitySettings::SetQualityLevel(level, _isApplyFullLoFiQualitySettings);
}

VEMLAK_REGISTER_TYPE(FidelityFacade, "FidelityFacade", "FidelityFacade") {
    using T = FidelityFacade;
    type.Base<platform::Behaviour>();
    DescribeSceneSingletonFields<FidelityFacade>(type);
    type.Field("_lowFidelityThreshold", &T::_lowFidelityThreshold)
        .Field("_lowFidelityQuality", &T::_lowFidelityQuality)
        .Field("_isApplyFullLoFiQualitySettings", &T::_isApplyFullLoFiQualitySettings)
        .Field("_lowFidelityCameraFarClip", &T::_lowFidelityCameraFarClip)
        .Field("_isForceLowFidelity", &T::_isForceLowFidelity)
        .Field("_targetFrameRate", &T::_targetFrameRate);
}
