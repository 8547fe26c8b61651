#pragma once

#include <string>

#include "app/DeviceAnalyser.h"
#include "app/InitialisationProxy.h"
#include "app/InitialisationState.h"
#include "foundation/ZarvikSceneSingleton.h"

namespace platform {
class Camera;
}

// Decides once, in its start-up job (run through an InitialisationProxy on its object),
// whether the device is low fidelity: the device score, truncated, is below the threshold,
// or low fidelity is forced. On low fidelity it switches to the named quality level; on
// every device it sets the target frame rate. Until the job has run the score is -1, so
// every reader sees low fidelity.
class FidelityFacade : public ZarvikSceneSingleton<FidelityFacade>,
                       public InitialisationProxy::ITarget {
public:
    static constexpr const char* LOG_TAG = "[FidelityFacade] ";
    static constexpr int LOW_FIDELITY_THRESHOLD_DEFAULT = 750;
    static constexpr int TARGET_FRAME_RATE_DEFAULT = 300;

    FidelityFacade() = default;

    // Designer-set.
    int _lowFidelityThreshold = LOW_FIDELITY_THRESHOLD_DEFAULT;
    // The quality level's name; empty for no change.
    std::string _lowFidelityQuality;
    bool _isApplyFullLoFiQualitySettings = false;
    // Far clip of cameras on low fidelity; 0 or less leaves them.
    float _lowFidelityCameraFarClip = 0.0f;
    bool _isForceLowFidelity = false;
    int _targetFrameRate = TARGET_FRAME_RATE_DEFAULT;

    bool _pIsLowFidelity() const {
        return _deviceScore < _lowFidelityThreshold || _isForceLowFidelity;
    }
    // The instance's flag; low fidelity when no instance can be had (the app shuts down).
    static bool IsLowFidelityNow();
    int _pDeviceScore() const { return _deviceScore; }
    const DeviceAnalyser& _pDeviceAnalyser() const { return _deviceAnalyser; }

    void ApplyCameraSettings(platform::Camera* camera) const;

    // InitialisationProxy::ITarget
    InitialisationState _pInitialisationState() const override { return _initState; }
    void _pInitialisationState(InitialisationState value) override { _initState = value; }
    // The whole set-up, in this call.
    void OnStartInitialising() override;
    InitialisationState OnUpdateInitialising() override { return _initState; }

private:
    void ApplyQualityLevel() const;

    DeviceAnalyser _deviceAnalyser;
    int _deviceScore = -1;
    InitialisationState _initState = InitialisationState::WAITING_TO_START;
};
