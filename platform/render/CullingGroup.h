#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Delegate.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace platform {

class Camera;
class Transform;

struct BoundingSphere {
    Vector3 position;
    float radius = 0.0f;
};

struct CullingGroupEvent {
    int index = 0;
    bool isVisible = false;
    bool wasVisible = false;
    int currentDistance = 0;
    int previousDistance = 0;
    bool hasBecomeVisible() const { return isVisible && !wasVisible; }
    bool hasBecomeInvisible() const { return !isVisible && wasVisible; }
};

// Bounding spheres tested against a camera's frustum once a frame (headless too), with a
// callback for each sphere whose visibility or distance band changed. Distance bands are
// the indices of the first bounding distance beyond the sphere's distance from the
// reference point (the camera unless set); past the last distance the band is the count.
// Every sphere starts invisible in band 0.
class CullingGroup {
public:
    CullingGroup();
    ~CullingGroup();
    CullingGroup(const CullingGroup&) = delete;
    CullingGroup& operator=(const CullingGroup&) = delete;

    // Stops evaluating; the group can be dropped.
    void Dispose();
    bool disposed() const { return disposed_; }

    bool enabled = true;
    Delegate<void(CullingGroupEvent)> onStateChanged;

    Camera* targetCamera() const;
    void targetCamera(Camera* camera);

    // The group keeps its own copy; edit it in place through spheres().
    void SetBoundingSpheres(std::vector<BoundingSphere> spheres);
    std::vector<BoundingSphere>& spheres() { return spheres_; }
    // How many of the spheres count (clamped to the list).
    void SetBoundingSphereCount(int count);
    int boundingSphereCount() const;
    void SetBoundingDistances(std::vector<float> distances);
    void SetDistanceReferencePoint(const Vector3& point);
    void SetDistanceReferencePoint(Transform* transform);

    bool IsVisible(int index) const;
    int GetDistance(int index) const;
    // Indices of the spheres that are (or are not) visible, from firstIndex; returns the count.
    int QueryIndices(bool visible, std::vector<int>& result, int firstIndex = 0) const;

    // Tests every live group against its camera and raises the callbacks.
    static void EvaluateAll();
    void Evaluate();

private:
    struct State {
        bool visible = false;
        int band = 0;
    };
    Ref<Camera> camera_;
    std::vector<BoundingSphere> spheres_;
    std::vector<State> states_;
    int count_ = 0;
    std::vector<float> distances_;
    std::optional<Vector3> referencePoint_;
    Ref<Transform> referenceTransform_;
    bool disposed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
