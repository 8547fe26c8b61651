#pragma once

#include <functional>
#include <map>

#include "app/CameraEdits.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/camera/VirtualCameraAim.h"
#include "platform/camera/VirtualCameraFollow.h"
#include "platform/camera/VirtualCameraFraming.h"
#include "platform/camera/VirtualCameraNoise.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"

// The camera service over the virtual cameras: a map camera (framing body), a third-person
// camera (follow body and aim) and an intro camera, under the main camera's brain. Every
// frame it smooths the map body's distance and horizontal damping, the active camera's
// follow offset and screen point towards their targets, and runs the shake. Every
// operation is static and works on the instance (the last one created); with none, the
// operations do nothing. The zoom presets and the unforced reset and screen-bias setters
// do nothing while the fixed-camera switch is on, and it always is.
class CameraManager : public platform::Behaviour {
public:
    // The tiles' tween flag (the game's Tile::TWEENING), handed in by the game as its code
    // loads; false without it. The screen-bias setters hold back while it is true.
    using DIsTileTweening = std::function<bool()>;
    static void SetTileTweeningSource(DIsTileTweening source);

    CameraManager() = default;

    // Designer-set.
    platform::Ref<platform::CameraBrain> _brain;
    platform::Ref<platform::VirtualCamera> _mapCamera;
    platform::Ref<platform::VirtualCamera> _thirdPersonCamera;
    platform::Ref<platform::VirtualCamera> _thirdPersonIntroZombieCamera;
    platform::Ref<platform::Transform> _mainTarget;
    platform::Ref<platform::Transform> _secondaryTarget;
    platform::Ref<CameraEdits> _edits;
    // Kept for the scene data; nothing reads them.
    platform::Ref<platform::Camera> _uiCam;
    platform::Ref<platform::Transform> _previousFollowTransform;
    platform::Ref<platform::Transform> _previousLookAtTransform;

    // Zoom.
    static void SetCameraPlayerTakeHit();
    static void SetCameraTeamFoundMode();
    static void SetCameraGroupFightMode();
    static void SetCameraCelebrateWinMode();
    static void SetCameraChunkSteeringMode();
    static void ResetZoomToDefault(bool forceOverride = false);
    static void AdjustZoomByOverride(int zoomLevel);
    static void AdjustZoomByGroupSize(int groupSize);

    // Screen point of the active framing body.
    static void AdjustScreenHorizontalBias(float bias = 0.5f, bool forceOverride = false);
    static void AdjustScreenVerticalBias(float bias = 0.5f, bool forceOverride = false);
    static void IncreaseScreenHorizontalBias(float amount = 1.0f, bool forceOverride = false);

    // Shakes the live virtual camera through its noise, on unscaled time.
    static void ShakeCamera(float intensity, float duration, float frequency = 5.0f);

    // Follow offsets.
    static void SetDynamicOffset(const platform::Vector3& offset);
    static void ResetDynamicOffset();
    static void ApplyOffsetToActiveVCAMFollow(const platform::Vector3& offset);
    static void ApplyOffsetToActiveVCAMLookAt(const platform::Vector3&) {}
    static bool OnChangeState(int camSceneID = -1);
    void SetCurrentStateOffset(const platform::Vector3& offset);
    platform::Vector3 GetCurrentStateOffset() const;
    static platform::Vector3 GetFollowOffsetForStateIndex(int stateIndex);

    static void SetSecondaryCamTarget(platform::Transform* targetTrans);

    static platform::Vector3 GetActiveVCAMFollowPosition();
    static platform::Vector3 GetActiveVCAMLookAtPosition() { return platform::Vector3::zero(); }
    static bool IsTransitioning();
    static platform::VirtualCamera* GetCurrentTargetVCam();
    static platform::VirtualCamera* GetActiveVirtualCamera();

    static void SwitchToThirdPersonCam(platform::Transform* followTransform,
                                       platform::Transform* lookAt);
    static void SwitchToZombieCam();
    static void SwitchToMapCam(platform::Transform* lookAt = nullptr);

    static void AllowOffsetsForState();
    static void SaveOffsetsForState();

    static CameraManager* _pInstance();

    // Statics of the system, shared by every instance.
    static int& CAMERA_SCENE_STATE_ID();
    static bool& CAMERA_STATE_INVALID();
    static bool& PAUSE_GAMESTATE_UPDATES();
    // The game's player camera state and player state (0 is their Unknown); set only.
    static int& DESIRED_NEXT_GAMESTATE();
    static int& DESIRED_NEXT_PLAYERSTATE();
    static bool& TWEENING();
    static std::map<int, platform::Vector3>& _baseCamLookAtPositionForState();
    static std::map<int, platform::Vector3>& _baseCamFollowPositionForState();
    // The noise that shakes drive: found once, on the camera live at the first shake, and
    // found again once it is gone.
    static platform::VirtualCameraNoise* _channelPerlin();
    static float _shakeDuration();

    // Read by tests and tools.
    float _pTargetCamDistance() const { return _targetCamDistance; }
    float _pTargetXDampening() const { return _targetXDampening; }
    float _pBaseCamDistance() const { return _baseCamDistance; }
    float _pBaseXDampening() const { return _baseXDampening; }
    float _pTargetScreenBiasX() const { return _targetScreenBiasX; }
    float _pTargetScreenBiasY() const { return _targetScreenBiasY; }
    platform::Vector3 _pSmoothFollowTarget() const { return _smoothFollowTarget; }
    platform::Vector3 _pDynamicOffset() const { return _dynamicOffset; }
    platform::VirtualCameraFollow* _pActiveTransposer() const { return _activeTransposer.get(); }
    platform::VirtualCameraFraming* _pActiveFramingTransposer() const {
        return _activeFramingTransposer.get();
    }
    // The camera found by the last state change or map switch.
    static platform::VirtualCamera* _activeVcam();

protected:
    void Awake() override;
    void Update() override;

private:
    static bool IsTileTweening();
    static void ApplyZoomPreset(float distanceFactor, float dampingFactor);
    void StepShake();
    bool ChangeState(int camSceneID);

    platform::Ref<platform::VirtualCameraFollow> _bodyFollowThirdPersonTransposer;
    platform::Ref<platform::VirtualCameraFraming> _bodyFollowMapCamTransposer;
    platform::Ref<platform::VirtualCameraAim> _bodyFollowThirdPersonComposer;
    platform::Vector3 _dynamicOffset;
    platform::Vector3 _baseMapCamOffsetPos;
    platform::Ref<platform::VirtualCameraFollow> _activeTransposer;
    platform::Ref<platform::VirtualCameraFraming> _activeFramingTransposer;
    platform::Vector3 _smoothFollowTarget;
    platform::Vector3 followTargetVel;
    float _baseCamDistance = 0.0f;
    float _baseXDampening = 0.0f;
    float _targetCamDistance = 0.0f;
    float _targetXDampening = 0.0f;
    float targetCamVel = 0.0f;
    float targetxDampeningVel = 0.0f;
    float _targetScreenBiasX = 0.5f;
    float _targetScreenBiasY = 0.5f;
    float _screenXVel = 0.0f;
    float _screenYVel = 0.0f;
    platform::Ref<platform::Transform> _groupCamTarget;
    platform::Vector3 groupCamVel;
};
