// The game manager's movement input, joystick fade and cameras, and its per-frame step.

#include "app/FidelityFacade.h"
#include "app/JoystickFader.h"
#include "game/CharacterBase.h"
#include "game/GameFlights.h"
#include "game/GameManager.h"
#include "game/GameManagerState.h"
#include "game/Tile.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/math/EaseCurves.h"
#include "platform/text/InvariantText.h"
#include "platform/ui/Joystick.h"

using platform::Ref;
using platform::Vector3;
using platform::VirtualCamera;

namespace {

// Returns the stored manager as it is, possibly null. Unlike _pInstance(), it never searches the
// scene or makes a new object, so the camera calls below do nothing when there is no manager.
GameManager* Instance() {
    return GameManagerStatics().instance.get();
}

// Calls fn for each entry of the instance's camera list that holds a camera.
template <typename F>
void ForEachCamera(F&& fn) {
    GameManager* manager = Instance();
    if (!manager) return;
    // Entries are visited in list order and empty ones are skipped. The callback cannot stop the
    // pass, so a caller that wants just the first match has to remember that it found one.
    for (const auto& entry : manager->_cameraParams)
        if (entry && entry->_virtualCamera) fn(*entry, *entry->_virtualCamera);
}

}  // namespace

// The animator gets the raw stick length and the caller gets the scaled vector. With axes 0.6 and
// 0.8 and inputMoveFrac 0.5, "InputMagnitude" becomes 1.0 while the result is (0.3, 0, 0.4).
// Reading the input therefore has a side effect on the player.
Vector3 GameManager::_pPlayerInputVector() {
    const Vector3 raw(platform::Joystick::GetHorizontalAxis(JOYSTICK_NAME), 0.0f,
                      platform::Joystick::GetVerticalAxis(JOYSTICK_NAME));
    if (CharacterBase* player = _pPlayer()) {
        if (platform::Animator* animator = player->_pAnimator())
            animator->SetFloat(GlobalDefines::Anim().ANIM_INPUT_MAGNITUDE, raw.magnitude());
    }
    return raw * GameManagerStatics().inputMoveFrac;
}

// Without a fader in place the request is dropped, not kept for later.
void GameManager::FadeJoystick(float finalAlpha, float duration, bool isInteractable) {
    if (JoystickFader::_pExists())
        JoystickFader::_pInstance()->Fade(finalAlpha, duration, isInteractable);
}

// The side effects depend on the kind asked for and run even if no entry matches it: FOLLOW turns
// the player's nav agent on, while FRONT and STATION call back the flying icons.
void GameManager::SwitchCamera(ECamera camera) {
    if (camera == ECamera::FOLLOW) {
        if (CharacterBase* player = _pPlayer()) player->ToggleNavAgent(true);
    } else if (camera == ECamera::FRONT || camera == ECamera::STATION) {
        GameFlights::RecallAllIcons();
    }
    ForEachCamera([camera](const CameraParams& entry, VirtualCamera& vcam) {
        // Writing 0 to each of the others in the same pass leaves no earlier choice at priority 1.
        // Entries that share the requested kind all get 1.
        vcam.priority(entry._camera == camera ? 1 : 0);
    });
}

void GameManager::SetCameraTarget(ECamera camera, platform::Transform* follow,
                                  platform::Transform* lookAt) {
    ForEachCamera([&](const CameraParams& entry, VirtualCamera& vcam) {
        if (entry._camera != camera) return;
        platform::Debug::Log("SetCameraTarget:" + platform::EnumToString(camera));
        vcam.follow(follow);
        vcam.lookAt(lookAt);
    });
}

// Without a player the target is null, which clears follow and look-at on these three kinds
// instead of leaving the old target in place.
void GameManager::SetCameraFollowTarget() {
    CharacterBase* player = _pPlayer();
    platform::Transform* target = player ? player->transform() : nullptr;
    ForEachCamera([target](const CameraParams& entry, VirtualCamera& vcam) {
        if (entry._camera == ECamera::FOLLOW || entry._camera == ECamera::STATION ||
            entry._camera == ECamera::OPENING_CUT_SCENE_3) {
            vcam.follow(target);
            vcam.lookAt(target);
        }
    });
}

// Just the FOLLOW entries are redirected; after holdTime the delayed call points them back at
// whoever is the player by then.
void GameManager::PanFollowCameraToTarget(platform::Transform* targetTrans, float holdTime) {
    ForEachCamera([targetTrans](const CameraParams& entry, VirtualCamera& vcam) {
        if (entry._camera != ECamera::FOLLOW) return;
        vcam.follow(targetTrans);
        vcam.lookAt(targetTrans);
    });
    if (GameManager* manager = Instance()) {
        // Dropping the pending return first lets a new pan have its full hold. With a 2 s pan at
        // time 0 and a 3 s pan at time 1, the camera goes back at 4 and is not pulled away at 2.
        manager->CancelInvoke("SetCameraFollowTarget");
        manager->Invoke("SetCameraFollowTarget", holdTime);
    }
}

// Meant for a jump of the player by delta. Each camera in the list is told, not just the live one,
// so one that is switched to later has had the jump reported too.
void GameManager::WarpCameras(const Vector3& delta) {
    CharacterBase* player = _pPlayer();
    if (!player) return;
    ForEachCamera([&](const CameraParams&, VirtualCamera& vcam) {
        vcam.OnTargetObjectWarped(player->transform(), delta);
    });
}

void GameManager::SetCameraFOV(ECamera camera, float fov, bool animate) {
    auto& s = GameManagerStatics();
    ForEachCamera([&](const CameraParams& entry, VirtualCamera& vcam) {
        if (entry._camera != camera) return;
        s.adjustVCam = Ref(&vcam);
        s.adjustVCamFOV = fov;
        // The start value is the current field of view, so an animated call made during an earlier
        // animation carries on from the width reached and does not jump.
        s.adjustVCamStartFOV = vcam._fieldOfView;
        if (animate) {
            platform::Debug::Log("_adjustVCamStartFOV:" +
                                 platform::InvariantText::ToString(s.adjustVCamStartFOV));
            // This is the time left, counted down by UpdateVCamAdjust; setting it to 1 starts a
            // one-second animation.
            s.adjustVCamAnimTime = 1.0f;
        } else {
            vcam._fieldOfView = fov;
        }
    });
}

// Gives the first matching camera's value, or 60 when none matches. While an animation runs this
// is the width of the moment, not the one it is heading for.
float GameManager::GetCameraFOV(ECamera camera) {
    float fov = 60.0f;
    bool found = false;
    ForEachCamera([&](const CameraParams& entry, VirtualCamera& vcam) {
        if (found || entry._camera != camera) return;
        fov = vcam._fieldOfView;
        found = true;
    });
    return fov;
}

platform::Transform* GameManager::GetActiveFollowTarget() {
    platform::CameraBrain* brain = GameManagerStatics().brain.get();
    VirtualCamera* live = brain ? brain->activeVirtualCamera() : nullptr;
    return live ? live->follow() : nullptr;
}

VirtualCamera* GameManager::GetActiveCamera() {
    platform::CameraBrain* brain = GameManagerStatics().brain.get();
    return brain ? brain->activeVirtualCamera() : nullptr;
}

platform::Transform* GameManager::GetPVPFightCamTransform() {
    GameManager* manager = Instance();
    return manager ? manager->_PVPFormationPointTransform.get() : nullptr;
}

void GameManager::ShakeCamera(float intensity, float duration, float frequency) {
    auto& s = GameManagerStatics();
    // A positive shakeDuration means that a shake is running, so a second request is dropped and
    // neither extends nor strengthens the first.
    if (!s.brain || s.shakeDuration > 0.0f) return;
    if (FidelityFacade::IsLowFidelityNow()) {
        // With a duration of 1 and the default frequency of 5, low fidelity gives 0.75 s at 1.91.
        // The intensity is left alone.
        duration *= 0.75f;
        frequency *= 0.382f;
    }
    VirtualCamera* live = s.brain->activeVirtualCamera();
    platform::VirtualCameraNoise* noise = live ? live->noise() : nullptr;
    if (!noise) return;
    // The noise component is remembered because the live camera may change before the shake ends,
    // and it is this one whose amplitude has to be put back to 0.
    s.channelPerlin = Ref(noise);
    noise->amplitudeGain(intensity);
    noise->frequencyGain(frequency);
    s.shakeDuration = duration;
}

void GameManager::ShakeTiles() {
    const auto& tiles = _pTiles();
    CharacterBase* player = _pPlayer();
    if (!tiles || !player) return;
    for (const auto& tile : *tiles) {
        if (!tile || !tile->_pIsUnlocked()) continue;
        // The second argument grows with the distance from the player: a tile 14 units away gets
        // 7, one under the player about 0. Locked tiles are left out.
        const float distance = (tile->transform()->position() - player->_pPosition()).magnitude();
        tile->Shake(0.5f, distance * 0.5f);
    }
}

void GameManager::SetDebugSphereVisible(bool visible, const Vector3& pos) {
    GameManager* manager = Instance();
    if (!manager) return;
    if (manager->_debugSphereRend) manager->_debugSphereRend->enabled(visible);
    // The sphere is moved even when it is being hidden, and the renderer and the object are
    // checked separately, so either may be unset.
    if (manager->_debugSphere) manager->_debugSphere->transform()->position(pos);
}

void GameManager::Update() {
    UpdateCameraShake();
    UpdateJoystickFade();
    UpdateVCamAdjust();
}

void GameManager::UpdateCameraShake() {
    auto& s = GameManagerStatics();
    if (!s.channelPerlin || s.shakeDuration <= 0.0f) return;
    // Unscaled time lets a shake run out even while the game's time scale is 0.
    s.shakeDuration -= platform::Time::unscaledDeltaTime();
    if (s.shakeDuration <= 0.0f) s.channelPerlin->amplitudeGain(0.0f);
}

void GameManager::UpdateJoystickFade() {
    auto& s = GameManagerStatics();
    const bool visible = s.inputMoveFrac > 0.0f && _joystickEnabled;
    // A fade is asked for just on the frame where visibility changes; asking on each frame would
    // keep restarting it. Showing takes 0.5 s, hiding 0.0625 s.
    if (visible != s.prevJoystickVisible) {
        if (visible)
            FadeJoystick(1.0f, 0.5f, true);
        else
            FadeJoystick(0.0f, 0.0625f, true);
    }
    s.prevJoystickVisible = visible;
}

void GameManager::UpdateVCamAdjust() {
    auto& s = GameManagerStatics();
    if (s.adjustVCamAnimTime <= 0.0f) return;
    // The remaining time runs from 1 down to 0, so 1 minus it is the progress. Going from 60 to
    // 40, an eased value of 0.75 gives 60 * 0.25 + 40 * 0.75 = 45.
    const float e = platform::EaseCurves::OutQuad(1.0f - s.adjustVCamAnimTime, 1.0f);
    platform::Debug::Log("UpdateVCamAdjust: Ease " + platform::InvariantText::ToString(e) +
                         " _adjustVCamStartFOV " +
                         platform::InvariantText::ToString(s.adjustVCamStartFOV) +
                         " _adjustVCamFOV " + platform::InvariantText::ToString(s.adjustVCamFOV));
    if (s.adjustVCam)
        s.adjustVCam->_fieldOfView = s.adjustVCamStartFOV * (1.0f - e) + s.adjustVCamFOV * e;
    s.adjustVCamAnimTime = std::max(0.0f, s.adjustVCamAnimTime - platform::Time::deltaTime());
}
