/*
 * Steers the virtual cameras by setting targets that Update then eases towards, frame by frame.
 * The static operations look up the instance through I() and mostly write its target fields, while
 * the state ids, flags, stored offsets and shake live in one Statics block outside the instance.
 * The Switch methods pick the live camera by priority, 1 for the wanted one and 0 for those it
 * replaces. OnChangeState then reads the brain's active camera and caches its bodies, which the
 * follow and screen smoothing work on. Awake must have run before the zoom factors have a base to
 * scale.
 */
#include "app/CameraManager.h"

#include <cmath>
#include <string>

#include "app/CheatController.h"
#include "foundation/StaticResets.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/text/InvariantText.h"

namespace {

using platform::Mathf;
using platform::Ref;
using platform::Vector3;
using platform::VirtualCamera;

// State that belongs to the camera system and not to one component. The maps are keyed by camera
// state id, and cameraStateInvalid marks that the last state change found no usable camera and has
// to be tried again.
struct Statics {
    Ref<CameraManager> instance;
    int cameraSceneStateId = 0;
    bool cameraStateInvalid = false;
    bool pauseGameStateUpdates = false;
    int desiredNextGameState = 0;
    int desiredNextPlayerState = 0;
    bool tweening = false;
    std::map<int, Vector3> lookAtForState;
    std::map<int, Vector3> followForState;
    Ref<VirtualCamera> activeVcam;
    Ref<platform::VirtualCameraNoise> channelPerlin;
    float shakeDuration = 0.0f;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

// Outside the statics that reset: handed in once, as the game's code loads.
CameraManager::DIsTileTweening& TileTweening() {
    static CameraManager::DIsTileTweening source;
    return source;
}

CameraManager* I() {
    return S().instance.get();
}

// Null both without an instance and with an instance that has no brain, so the queries need one
// test for the two cases.
platform::CameraBrain* Brain() {
    CameraManager* m = I();
    return m ? m->_brain.get() : nullptr;
}

}  // namespace

void CameraManager::SetTileTweeningSource(DIsTileTweening source) {
    TileTweening() = std::move(source);
}

bool CameraManager::IsTileTweening() {
    // An empty std::function throws when called, so the source is tested first.
    return TileTweening() && TileTweening()();
}

CameraManager* CameraManager::_pInstance() {
    return I();
}

// Hands out a reference, so callers can set the id directly. Doing so skips the work of
// OnChangeState: no bodies are looked up and no offset is stored for the new id.
int& CameraManager::CAMERA_SCENE_STATE_ID() {
    return S().cameraSceneStateId;
}
bool& CameraManager::CAMERA_STATE_INVALID() {
    return S().cameraStateInvalid;
}
bool& CameraManager::PAUSE_GAMESTATE_UPDATES() {
    return S().pauseGameStateUpdates;
}
int& CameraManager::DESIRED_NEXT_GAMESTATE() {
    return S().desiredNextGameState;
}
int& CameraManager::DESIRED_NEXT_PLAYERSTATE() {
    return S().desiredNextPlayerState;
}
bool& CameraManager::TWEENING() {
    return S().tweening;
}
std::map<int, Vector3>& CameraManager::_baseCamLookAtPositionForState() {
    return S().lookAtForState;
}
std::map<int, Vector3>& CameraManager::_baseCamFollowPositionForState() {
    return S().followForState;
}
platform::VirtualCameraNoise* CameraManager::_channelPerlin() {
    return S().channelPerlin.get();
}
float CameraManager::_shakeDuration() {
    return S().shakeDuration;
}
VirtualCamera* CameraManager::_activeVcam() {
    return S().activeVcam.get();
}

// ---------------------------------------------------------------- life

void CameraManager::Awake() {
    // A later instance takes over here, and the static operations then work on that one.
    S().instance = Ref(this);
    if (VirtualCamera* third = _thirdPersonCamera.get()) {
        _bodyFollowThirdPersonTransposer = Ref(third->followBody());
        _bodyFollowThirdPersonComposer = Ref(third->aim());
    }
    if (VirtualCamera* map = _mapCamera.get())
        _bodyFollowMapCamTransposer = Ref(map->framingBody());
    if (platform::VirtualCameraFraming* body = _bodyFollowMapCamTransposer.get()) {
        // Base and target start out equal to the body's own values, so the first Update does not
        // move the zoom. The presets scale the base, which is why it must be read before anything
        // changes the body.
        _baseCamDistance = _targetCamDistance = body->cameraDistance();
        _baseXDampening = _targetXDampening = body->xDamping();
        _baseMapCamOffsetPos = body->trackedObjectOffset();
    }
}

void CameraManager::Update() {
    // Runs first and on its own clock: the shake counts unscaled time, whereas the smoothing below
    // uses the scaled frame time.
    StepShake();
    const float dt = platform::Time::deltaTime();
    constexpr float kNoLimit = Mathf::Infinity;
    if (platform::VirtualCameraFraming* map = _bodyFollowMapCamTransposer.get()) {
        // SmoothDamp keeps its speed in the velocity argument between frames, so each smoothed
        // value needs a velocity field of its own. Sharing or clearing one would make the motion
        // jerk.
        map->cameraDistance(Mathf::SmoothDamp(map->cameraDistance(), _targetCamDistance,
                                              targetCamVel, 0.5f, kNoLimit, dt));
        // The minimum follows the distance just set, so the two are equal after each step, whether
        // the camera moves in or out.
        map->minimumDistance(map->cameraDistance());
        map->xDamping(Mathf::SmoothDamp(map->xDamping(), _targetXDampening, targetxDampeningVel,
                                        0.125f, kNoLimit, dt));
    }
    // The cached body of the active camera is moved, not the one the brain has live at this
    // moment. The two agree after a successful OnChangeState.
    if (platform::VirtualCameraFollow* follow = _activeTransposer.get())
        follow->followOffset(Vector3::SmoothDamp(follow->followOffset(), _smoothFollowTarget,
                                                 followTargetVel, 0.25f, kNoLimit, dt));
    // This can be the same body as the map camera's above; the zoom part sets distance and
    // damping, and this part just the screen point.
    if (platform::VirtualCameraFraming* framing = _activeFramingTransposer.get()) {
        framing->screenX(Mathf::SmoothDamp(framing->screenX(), _targetScreenBiasX, _screenXVel,
                                           0.375f, kNoLimit, dt));
        framing->screenY(Mathf::SmoothDamp(framing->screenY(), _targetScreenBiasY, _screenYVel,
                                           0.375f, kNoLimit, dt));
    }
    platform::Transform* group = _groupCamTarget.get();
    platform::Transform* secondary = _secondaryTarget.get();
    // The secondary target trails a point one unit above the group target, and stays where it is
    // when either is null.
    if (group && secondary)
        secondary->position(Vector3::SmoothDamp(secondary->position(),
                                                group->position() + Vector3::up(), groupCamVel,
                                                0.125f, kNoLimit, dt));
}

// ---------------------------------------------------------------- zoom

void CameraManager::ApplyZoomPreset(float distanceFactor, float dampingFactor) {
    CameraManager* m = I();
    // The fixed-camera switch has no override here, unlike in the reset and the screen-bias
    // setters.
    if (!m || CheatController::IsFixedCamera()) return;
    // Factors apply to the base and not to the present target, so repeated or successive presets
    // do not pile up. With a base of 100, 0.82 gives 82 however often it is called.
    m->_targetCamDistance = m->_baseCamDistance * distanceFactor;
    m->_targetXDampening = m->_baseXDampening * dampingFactor;
}

void CameraManager::SetCameraPlayerTakeHit() {
    ApplyZoomPreset(0.82f, 1.0f);
}
void CameraManager::SetCameraTeamFoundMode() {
    ApplyZoomPreset(1.182f, 1.0f);
}
void CameraManager::SetCameraGroupFightMode() {
    ApplyZoomPreset(0.82f, 1.0f);
}
void CameraManager::SetCameraCelebrateWinMode() {
    ApplyZoomPreset(0.382f, 1.0f);
}
void CameraManager::SetCameraChunkSteeringMode() {
    // The one preset that changes damping: a base distance of 100 and damping of 1 become targets
    // of 161.8 and 0.618. The other presets pass 1, which puts the damping target back to its
    // base.
    ApplyZoomPreset(1.618f, 0.618f);
}

// Undoes a preset by setting the targets back to the base values; the camera itself eases back
// over the following updates.
void CameraManager::ResetZoomToDefault(bool forceOverride) {
    CameraManager* m = I();
    if (!m || (CheatController::IsFixedCamera() && !forceOverride)) return;
    m->_targetCamDistance = m->_baseCamDistance;
    m->_targetXDampening = m->_baseXDampening;
}

// Takes the level as the distance itself, not as a factor, and does not look at the fixed-camera
// switch. The damping target stays as it was.
void CameraManager::AdjustZoomByOverride(int zoomLevel) {
    if (CameraManager* m = I()) m->_targetCamDistance = static_cast<float>(zoomLevel);
}

void CameraManager::AdjustZoomByGroupSize(int groupSize) {
    // The distance grows with the square root of the group size, so each added member counts for
    // less: 4 members give (8 + 126) / 2 = 67, and 16 give (16 + 126) / 2 = 71. The fixed-camera
    // switch is not consulted.
    if (CameraManager* m = I())
        m->_targetCamDistance =
            Mathf::Max(0.49f, (4.0f * std::sqrt(static_cast<float>(groupSize)) + 126.0f) * 0.5f);
}

// ---------------------------------------------------------------- screen point

void CameraManager::AdjustScreenHorizontalBias(float bias, bool forceOverride) {
    CameraManager* m = I();
    // forceOverride gets past the fixed-camera switch but not past a tile tween, which holds the
    // bias back even when forced.
    if (!m || (CheatController::IsFixedCamera() && !forceOverride) || IsTileTweening()) return;
    m->_targetScreenBiasX = bias;
}

void CameraManager::AdjustScreenVerticalBias(float bias, bool forceOverride) {
    CameraManager* m = I();
    if (!m || (CheatController::IsFixedCamera() && !forceOverride) || IsTileTweening()) return;
    m->_targetScreenBiasY = bias;
}

void CameraManager::IncreaseScreenHorizontalBias(float amount, bool forceOverride) {
    // Tile tweening is not tested here, unlike in the two setters above.
    CameraManager* m = I();
    if (!m || (CheatController::IsFixedCamera() && !forceOverride)) return;
    const float x = m->_targetScreenBiasX;
    // Pushes the target away from the middle, 0.5, by a share of its present distance from it: 0.6
    // with an amount of 1 gives 0.7, and a second call gives 0.9. A target of exactly 0.5 stays
    // put, and nothing here limits the result.
    m->_targetScreenBiasX = x - (0.5f - x) * amount;
}

// ---------------------------------------------------------------- shake

void CameraManager::ShakeCamera(float intensity, float duration, float frequency) {
    VirtualCamera* camera = GetActiveVirtualCamera();
    // The camera may be null, so its name is read only after a test.
    platform::Debug::Log("ShakeCamera: " + platform::InvariantText::ToString(intensity) +
                         " length: " + platform::InvariantText::ToString(duration) +
                         " cam:" + (camera ? camera->name() : std::string()));
    Statics& s = S();
    // Without a live camera a noise found earlier still shakes; otherwise there is none.
    if (!s.channelPerlin && camera) s.channelPerlin = Ref(camera->AddNoise());
    platform::VirtualCameraNoise* noise = s.channelPerlin.get();
    if (!noise) return;
    noise->amplitudeGain(intensity);
    noise->frequencyGain(frequency);
    // Replaces the time left instead of adding to it: a 1 second shake started during a 3 second
    // one ends after 1 second.
    s.shakeDuration = duration;
}

void CameraManager::StepShake() {
    Statics& s = S();
    platform::VirtualCameraNoise* noise = s.channelPerlin.get();
    // Once the time is used up this returns early, so the gain is not written again in later
    // frames.
    if (!noise || s.shakeDuration <= 0.0f) return;
    s.shakeDuration -= platform::Time::unscaledDeltaTime();
    // Silences the noise in the same frame that the time runs out: 0.02 left and a 0.03 step give
    // -0.01, and the gain goes to zero.
    if (s.shakeDuration <= 0.0f) noise->amplitudeGain(0.0f);
}

// ---------------------------------------------------------------- follow offsets

void CameraManager::SetDynamicOffset(const Vector3& offset) {
    // Takes effect at the next ApplyOffsetToActiveVCAMFollow, which adds it to the follow target.
    // Entering a state that already has a stored offset clears it.
    if (CameraManager* m = I()) m->_dynamicOffset = offset;
}

void CameraManager::ResetDynamicOffset() {
    if (CameraManager* m = I()) m->_dynamicOffset = Vector3::zero();
}

bool CameraManager::OnChangeState(int camSceneID) {
    CameraManager* m = I();
    const bool changed = m ? m->ChangeState(camSceneID) : false;
    // Without an instance the id is still recorded, so a retry with -1 once an instance exists
    // uses the right state.
    if (!m && camSceneID != -1) S().cameraSceneStateId = camSceneID;
    // A failed change leaves the flag set, and ApplyOffsetToActiveVCAMFollow then tries again.
    S().cameraStateInvalid = !changed;
    return changed;
}

bool CameraManager::ChangeState(int camSceneID) {
    Statics& s = S();
    // -1 keeps the current state id. The id is stored before the camera is checked, so it survives
    // a failure below.
    if (camSceneID != -1) s.cameraSceneStateId = camSceneID;
    platform::CameraBrain* brain = _brain.get();
    VirtualCamera* active = brain ? brain->activeVirtualCamera() : nullptr;
    // The Switch methods give replaced cameras priority 0, so a camera below 1 is on its way out
    // and its bodies must not be cached.
    if (!active || active->priority() < 1) return false;
    s.activeVcam = Ref(active);
    // Both bodies are looked up, and a camera lacking one gives an empty reference that Update
    // passes over. This must come before GetActiveVCAMFollowPosition below, which reads
    // _activeTransposer.
    _activeTransposer = Ref(active->followBody());
    _activeFramingTransposer = Ref(active->framingBody());
    const int id = s.cameraSceneStateId;
    s.lookAtForState.try_emplace(id, Vector3::zero());
    // The first visit to a state stores the camera's present offset as the base for that state.
    // Later visits keep that base and clear the dynamic offset, so an offset set for the previous
    // state does not carry over.
    if (s.followForState.contains(id))
        _dynamicOffset = Vector3::zero();
    else
        s.followForState[id] = GetActiveVCAMFollowPosition();
    return true;
}

void CameraManager::ApplyOffsetToActiveVCAMFollow(const Vector3& offset) {
    CameraManager* m = I();
    if (!m) return;
    // After a failed state change this call goes to the retry alone, and its offset is dropped.
    // Callers that apply the offset repeatedly get it in once the retry has succeeded.
    if (S().cameraStateInvalid) {
        OnChangeState(-1);
        return;
    }
    VirtualCamera* target = GetCurrentTargetVCam();
    // A camera without something to follow has no use for a follow offset, so the last target is
    // kept.
    if (!target || !target->follow() || !m->_activeTransposer) return;
    const auto& followForState = S().followForState;
    const auto stored = followForState.find(S().cameraSceneStateId);
    // Sets the target that Update eases to. An offset of (0, 1, 0), a stored base of (0, 5, -8)
    // and a dynamic offset of (1, 0, 0) give (1, 6, -8); a state without a base counts as zero.
    m->_smoothFollowTarget = offset +
                             (stored != followForState.end() ? stored->second : Vector3::zero()) +
                             m->_dynamicOffset;
}

void CameraManager::SetCurrentStateOffset(const Vector3& offset) {
    CameraEdits* edits = _edits.get();
    const int id = S().cameraSceneStateId;
    // The list is not grown: with 3 entries, ids 0 to 2 are written and others are ignored. The
    // test for a negative id must stay, since it would index before the start.
    if (edits && id >= 0 && id < static_cast<int>(edits->_camFollowOffsetForState.size()))
        edits->_camFollowOffsetForState[id] = offset;
}

Vector3 CameraManager::GetCurrentStateOffset() const {
    CameraEdits* edits = _edits.get();
    const int id = S().cameraSceneStateId;
    if (edits && id >= 0 && id < static_cast<int>(edits->_camFollowOffsetForState.size()))
        return edits->_camFollowOffsetForState[id];
    // An id without an entry reads as no offset, the same answer as having no edits component.
    return Vector3::zero();
}

Vector3 CameraManager::GetFollowOffsetForStateIndex(int stateIndex) {
    CameraManager* m = I();
    CameraEdits* edits = m ? m->_edits.get() : nullptr;
    if (edits && stateIndex >= 0 &&
        stateIndex < static_cast<int>(edits->_camFollowOffsetForState.size()))
        return edits->_camFollowOffsetForState[stateIndex];
    return Vector3::zero();
}

void CameraManager::SetSecondaryCamTarget(platform::Transform* targetTrans) {
    CameraManager* m = I();
    if (!m) return;
    // Read before the new target is stored, as it tells a first target from a change of target.
    const bool hadTarget = static_cast<bool>(m->_groupCamTarget);
    m->_groupCamTarget = Ref(targetTrans);
    // With no earlier target the secondary one jumps to the new place instead of gliding in from
    // wherever it was left. From one target to another, Update smooths the move.
    if (!hadTarget && targetTrans && m->_secondaryTarget)
        m->_secondaryTarget->position(targetTrans->position());
}

// ---------------------------------------------------------------- queries

Vector3 CameraManager::GetActiveVCAMFollowPosition() {
    CameraManager* m = I();
    platform::VirtualCameraFollow* follow = m ? m->_activeTransposer.get() : nullptr;
    // Reads the cached follow body, so it gives zero until a state change has found a camera that
    // has one.
    return follow ? follow->effectiveOffset() : Vector3::zero();
}

bool CameraManager::IsTransitioning() {
    // No brain counts as no blend.
    platform::CameraBrain* brain = Brain();
    return brain && brain->isBlending();
}

VirtualCamera* CameraManager::GetCurrentTargetVCam() {
    // While blending, the live camera is the blend's incoming one.
    platform::CameraBrain* brain = Brain();
    return brain ? brain->activeVirtualCamera() : nullptr;
}

VirtualCamera* CameraManager::GetActiveVirtualCamera() {
    platform::CameraBrain* brain = Brain();
    return brain ? brain->activeVirtualCamera() : nullptr;
}

// ---------------------------------------------------------------- switches

void CameraManager::SwitchToThirdPersonCam(platform::Transform* followTransform,
                                           platform::Transform* lookAt) {
    CameraManager* m = I();
    if (!m) return;
    platform::Debug::Log("SwitchToThirdPersonCam");
    if (VirtualCamera* third = m->_thirdPersonCamera.get()) {
        // Follow and look-at are set before the priority goes up, so the camera already has its
        // new targets when it becomes the preferred one. The cached bodies do not change here;
        // OnChangeState picks them up.
        third->follow(followTransform);
        third->lookAt(lookAt);
        third->priority(1);
    }
    if (VirtualCamera* map = m->_mapCamera.get()) map->priority(0);
}

void CameraManager::SwitchToZombieCam() {
    CameraManager* m = I();
    if (!m) return;
    VirtualCamera* third = m->_thirdPersonCamera.get();
    if (third) third->priority(0);
    if (VirtualCamera* map = m->_mapCamera.get()) map->priority(0);
    if (VirtualCamera* intro = m->_thirdPersonIntroZombieCamera.get()) {
        intro->priority(1);
        // The intro camera looks at whatever the third-person camera was looking at, or at nothing
        // without that camera.
        intro->lookAt(third ? third->lookAt() : nullptr);
    }
}

void CameraManager::SwitchToMapCam(platform::Transform* lookAt) {
    CameraManager* m = I();
    if (!m) return;
    platform::Debug::Log("SwitchToMapCam");
    VirtualCamera* map = m->_mapCamera.get();
    if (map) {
        // Without a given point the map camera both follows and looks at the main target. With one
        // it looks at that point and follows nothing.
        if (!lookAt) {
            map->lookAt(m->_mainTarget.get());
            map->follow(m->_mainTarget.get());
        } else {
            map->lookAt(lookAt);
            map->follow(nullptr);
        }
    }
    if (VirtualCamera* third = m->_thirdPersonCamera.get()) third->priority(0);
    // The third-person camera has stepped down by now even if there is no map camera to take over.
    if (!map) return;
    map->priority(1);
    platform::Debug::Log("CAMERA MANAGER START activeVCam:" + map->name());
    S().activeVcam = Ref(map);
    // The framing body is cached right here, without waiting for the brain, so screen-bias
    // smoothing works on the map camera from the next Update. _activeTransposer keeps its earlier
    // value until a state change.
    m->_activeFramingTransposer = Ref(map->framingBody());
    platform::VirtualCameraFraming* body = m->_activeFramingTransposer.get();
    platform::Debug::Log("CAMERA MANAGER _activeFramingTransposer:" +
                         (body ? body->name() : std::string()));
}

void CameraManager::AllowOffsetsForState() {
    // Sets the pause flag and puts the wanted game state back to Unknown; the stored offsets are
    // not touched.
    S().pauseGameStateUpdates = true;
    S().desiredNextGameState = 0;
}

void CameraManager::SaveOffsetsForState() {
    // Lifts the pause and nothing more; the wanted game state stays as it is.
    S().pauseGameStateUpdates = false;
}

VEMLAK_REGISTER_TYPE(CameraManager, "CameraManager", "CameraManager") {
    using T = CameraManager;
    // Lists the designer-set references by name. The runtime fields, such as targets and
    // velocities, are left out, because Awake and the operations fill them.
    type.Base<platform::Behaviour>()
        .Field("_brain", &T::_brain)
        .Field("_mapCamera", &T::_mapCamera)
        .Field("_thirdPersonCamera", &T::_thirdPersonCamera)
        .Field("_thirdPersonIntroZombieCamera", &T::_thirdPersonIntroZombieCamera)
        .Field("_mainTarget", &T::_mainTarget)
        .Field("_secondaryTarget", &T::_secondaryTarget)
        .Field("_edits", &T::_edits)
        .Field("_uiCam", &T::_uiCam)
        .Field("_previousFollowTransform", &T::_previousFollowTransform)
        .Field("_previousLookAtTransform", &T::_previousLookAtTransform);
}
