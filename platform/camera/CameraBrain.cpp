/*
 * Chooses the live virtual camera at each step and writes its pose, mixed with the old one during
 * a blend, to the Camera on the same object. Enabled brains sit in one static list that StepAll
 * walks. ManualUpdate first has SwitchTo settle the live camera and any blend, then steps the
 * cameras involved, mixes and writes the pose, and last ends a blend whose time is up. So
 * cameraActivated and cameraCut are raised before the new pose is written, and blendFinished after
 * it.
 */
#include "platform/camera/CameraBrain.h"

#include <algorithm>

#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"

namespace platform {
namespace {

std::vector<CameraBrain*>& Brains() {
    static std::vector<CameraBrain*> brains;
    return brains;
}

// A missing camera matches only the wildcard.
bool Names(const std::string& pattern, const VirtualCamera* camera) {
    if (pattern == CameraCustomBlend::ANY_CAMERA) return true;
    return camera && camera->name() == pattern;
}

}  // namespace

Camera* CameraBrain::outputCamera() const {
    return GetComponent<Camera>();
}

CameraBlendDefinition CameraBrain::BlendBetween(const VirtualCamera* from,
                                                const VirtualCamera* to) const {
    const CameraCustomBlend* anyToThis = nullptr;
    const CameraCustomBlend* thisToAny = nullptr;
    // An exact pair wins wherever it stands in the list, so one-sided matches are only remembered
    // until the loop is done: with "*" to B listed before A to B, going from A to B uses the
    // second. An entry with "*" on both sides matches none of the tests.
    for (const auto& blend : _customBlends) {
        if (!blend) continue;
        const bool fromAny = blend->from == CameraCustomBlend::ANY_CAMERA;
        const bool toAny = blend->to == CameraCustomBlend::ANY_CAMERA;
        if (!fromAny && !toAny && Names(blend->from, from) && Names(blend->to, to))
            return {blend->style, blend->time};
        if (fromAny && !toAny && !anyToThis && Names(blend->to, to)) anyToThis = blend.get();
        if (!fromAny && toAny && !thisToAny && Names(blend->from, from)) thisToAny = blend.get();
    }
    if (anyToThis) return {anyToThis->style, anyToThis->time};
    if (thisToAny) return {thisToAny->style, thisToAny->time};
    return {_defaultBlendStyle, _defaultBlendTime};
}

VirtualCamera* CameraBrain::TopCamera() {
    VirtualCamera* top = nullptr;
    for (VirtualCamera* c : VirtualCamera::enabledCameras()) {
        if (!top || c->priority() > top->priority() ||
            (c->priority() == top->priority() && c->activationOrder() > top->activationOrder()))
            top = c;
    }
    return top;
}

void CameraBrain::SwitchTo(VirtualCamera* incoming, float deltaTime) {
    VirtualCamera* outgoing = active_.get();
    std::optional<Blend> next;
    // A negative step, or having no outgoing camera, makes the change a cut.
    if (incoming && outgoing && deltaTime >= 0.0f) {
        const CameraBlendDefinition definition = BlendBetween(outgoing, incoming);
        if (!definition.isCut()) {
            next.emplace();
            if (blend_) {
                // Cut short: the new blend starts from where the old one had got to.
                next->fromPose = output_;
            } else {
                next->from = Ref(outgoing);
                next->fromPose = outgoing->state();
            }
            next->to = Ref(incoming);
            next->definition = definition;
        }
    }
    // Both are set before the events, so handlers already see the new camera and blend.
    blend_ = std::move(next);
    active_ = Ref(incoming);
    if (!incoming) return;
    cameraActivated.Invoke(incoming, outgoing);
    if (!blend_) cameraCut.Invoke(this);
}

void CameraBrain::ManualUpdate(float deltaTime) {
    VirtualCamera* top = TopCamera();
    bool justSwitched = false;
    if (top != active_.get()) {
        SwitchTo(top, deltaTime);
        justSwitched = true;
    }
    if (!top) return;
    Camera* camera = outputCamera();
    VirtualCameraContext context;
    context.deltaTime = deltaTime;
    // Without a Camera the pose is still computed and kept in output_, for a square perspective
    // view.
    context.aspect = camera ? camera->aspect() : 1.0f;
    context.orthographic = camera && camera->orthographic();
    top->UpdateCameraState(context);

    CameraPose pose = top->state();
    if (blend_) {
        VirtualCamera* from = blend_->from.get();
        // The outgoing camera keeps moving while it is enabled; after that, its last pose is
        // blended from.
        if (from && from != top && from->isActiveAndEnabled()) {
            from->UpdateCameraState(context);
            blend_->fromPose = from->state();
        }
        // The step that starts a blend stays at weight 0. With a linear blend of 2 s and steps of
        // 0.5 s, the weights run 0, 0.25, 0.5 and so on.
        if (!justSwitched) blend_->elapsed += std::max(0.0f, deltaTime);
        pose = CameraPose::Lerp(blend_->fromPose, pose, blend_->weight());
    }
    output_ = pose;
    if (camera) {
        camera->transform()->SetPositionAndRotation(pose.position, pose.rotation);
        camera->fieldOfView(pose.lens.fieldOfView);
        camera->nearClipPlane(pose.lens.nearClipPlane);
        camera->farClipPlane(pose.lens.farClipPlane);
        camera->orthographicSize(pose.lens.orthographicSize);
    }
    // Tested after the pose is written, so the final step has already shown weight 1. The target
    // is read before the reset destroys the blend, and handlers find the brain no longer blending.
    if (blend_ && blend_->elapsed >= blend_->duration()) {
        VirtualCamera* finished = blend_->to.get();
        blend_.reset();
        blendFinished.Invoke(finished);
    }
}

void CameraBrain::StepAll() {
    // Event handlers may enable or disable brains during the walk. The copy keeps the iteration
    // valid, and the search skips brains that have since left the list, whose pointers may be
    // dead. Newly enabled ones wait for the next call.
    const std::vector<CameraBrain*> brains = Brains();
    for (CameraBrain* brain : brains) {
        if (std::find(Brains().begin(), Brains().end(), brain) == Brains().end()) continue;
        brain->ManualUpdate(brain->_ignoreTimeScale ? Time::unscaledDeltaTime()
                                                    : Time::deltaTime());
    }
}

bool CameraBrain::IsLive(const VirtualCamera* camera) {
    if (!camera) return false;
    for (const CameraBrain* brain : Brains()) {
        if (brain->active_.get() == camera) return true;
        // Once a blend has been cut short, its outgoing camera no longer counts, as the new blend
        // has no from camera.
        if (brain->blend_ && brain->blend_->from.get() == camera) return true;
    }
    return false;
}

void CameraBrain::OnEnable() {
    Brains().push_back(this);
}

void CameraBrain::OnDisable() {
    std::erase(Brains(), this);
}

// Only settings are registered; the live camera, the blend and the last pose are run-time state.
VEMLAK_REGISTER_TYPE(CameraBrain, "CameraBrain", "platform.CameraBrain") {
    type.Base<Behaviour>()
        .Field("_defaultBlendStyle", &CameraBrain::_defaultBlendStyle)
        .Field("_defaultBlendTime", &CameraBrain::_defaultBlendTime)
        .Field("_customBlends", &CameraBrain::_customBlends)
        .Field("_ignoreTimeScale", &CameraBrain::_ignoreTimeScale);
}

}  // namespace platform
