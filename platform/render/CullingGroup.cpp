/*
 * Tracks which bounding spheres a camera sees and which distance band each is in, and reports the
 * changes. Constructed groups enter a shared list that EvaluateAll walks; Dispose and the
 * destructor take them out. Evaluate first updates the stored states of the counted spheres while
 * collecting events, then raises the callbacks. The queries read those stored states, so they
 * answer as of the last evaluation.
 */
#include "platform/render/CullingGroup.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/GeometryUtility.h"

namespace platform {
namespace {

std::vector<CullingGroup*>& Groups() {
    static std::vector<CullingGroup*> groups;
    return groups;
}

}  // namespace

CullingGroup::CullingGroup() {
    Groups().push_back(this);
}

CullingGroup::~CullingGroup() {
    *alive_ = false;
    std::erase(Groups(), this);
}

void CullingGroup::Dispose() {
    disposed_ = true;
    onStateChanged = nullptr;
    std::erase(Groups(), this);
}

Camera* CullingGroup::targetCamera() const {
    return camera_.get();
}

void CullingGroup::targetCamera(Camera* camera) {
    camera_ = Ref<Camera>(camera);
}

// States are kept by index, so a replaced sphere inherits the state of its predecessor. The count
// can only shrink here: it starts at 0, and SetBoundingSphereCount must be called after this for
// new spheres to be tested.
void CullingGroup::SetBoundingSpheres(std::vector<BoundingSphere> spheres) {
    spheres_ = std::move(spheres);
    states_.resize(spheres_.size());
    count_ = std::min<int>(count_, static_cast<int>(spheres_.size()));
}

void CullingGroup::SetBoundingSphereCount(int count) {
    count_ = std::clamp(count, 0, static_cast<int>(spheres_.size()));
}

int CullingGroup::boundingSphereCount() const {
    return count_;
}

void CullingGroup::SetBoundingDistances(std::vector<float> distances) {
    distances_ = std::move(distances);
}

// Each overload clears the other's setting, so the latest call decides the reference.
void CullingGroup::SetDistanceReferencePoint(const Vector3& point) {
    referencePoint_ = point;
    referenceTransform_.reset();
}

void CullingGroup::SetDistanceReferencePoint(Transform* transform) {
    referenceTransform_ = Ref<Transform>(transform);
    referencePoint_.reset();
}

bool CullingGroup::IsVisible(int index) const {
    return index >= 0 && index < static_cast<int>(states_.size()) && states_[index].visible;
}

int CullingGroup::GetDistance(int index) const {
    return index >= 0 && index < static_cast<int>(states_.size()) ? states_[index].band : 0;
}

int CullingGroup::QueryIndices(bool visible, std::vector<int>& result, int firstIndex) const {
    result.clear();
    for (int i = std::max(firstIndex, 0); i < count_; ++i)
        if (states_[i].visible == visible) result.push_back(i);
    return static_cast<int>(result.size());
}

// An early return leaves the stored states untouched and raises nothing, so changes missed
// meanwhile are reported by the next full evaluation.
void CullingGroup::Evaluate() {
    if (disposed_ || !enabled) return;
    Camera* camera = camera_.get();
    if (!camera || !camera->isActiveAndEnabled()) return;
    const GeometryUtility::Planes planes = GeometryUtility::CalculateFrustumPlanes(*camera);
    Vector3 reference = camera->transform()->position();
    if (referencePoint_) reference = *referencePoint_;
    if (referenceTransform_) reference = referenceTransform_->position();

    std::vector<CullingGroupEvent> events;
    for (int i = 0; i < count_; ++i) {
        const BoundingSphere& s = spheres_[i];
        State next;
        next.visible = GeometryUtility::TestPlanesSphere(planes, s.position, s.radius);
        // Measured to the sphere's surface, and zero when the reference is inside. With distances
        // {10, 20} and radius 2, a centre 15 away gives 13 and band 1; a centre 22 away gives
        // exactly 20, which is not below 20, so band 2.
        float distance = std::max(0.0f, Vector3::Distance(reference, s.position) - s.radius);
        next.band = static_cast<int>(distances_.size());
        // The first larger distance wins, so the distances must ascend.
        for (std::size_t d = 0; d < distances_.size(); ++d)
            if (distance < distances_[d]) {
                next.band = static_cast<int>(d);
                break;
            }
        State& was = states_[i];
        if (next.visible != was.visible || next.band != was.band)
            events.push_back({i, next.visible, was.visible, next.band, was.band});
        was = next;
    }
    // The callback may edit, dispose or even delete the group; it runs after the states
    // are settled.
    std::shared_ptr<bool> alive = alive_;
    for (const CullingGroupEvent& e : events) {
        // The alive flag is tested first because the other two are members, which are gone if a
        // callback deleted the group.
        if (!*alive || disposed_ || !onStateChanged) break;
        // The copy keeps the running callback intact if it replaces or clears onStateChanged.
        auto callback = onStateChanged;
        callback(e);
    }
}

void CullingGroup::EvaluateAll() {
    // Callbacks may add or remove groups, so a snapshot is walked and each pointer is looked up in
    // the live list before it is used.
    std::vector<CullingGroup*> groups = Groups();
    for (CullingGroup* g : groups)
        if (std::find(Groups().begin(), Groups().end(), g) != Groups().end()) g->Evaluate();
}

}  // namespace platform
