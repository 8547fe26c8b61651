#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Vector3.h"

namespace platform {

// A connection between two points of the surface (in its object's space) that paths may
// take though no ground joins them: a gap, a ledge, a ladder. Agents cross it on their own,
// or stop on it for game code to move them across when automatic traversal is off. Moving
// it or switching it rebuilds the tiles it starts in. Its ends must lie within a tile of
// each other.
class NavMeshLink : public Behaviour {
public:
    Vector3 startPoint() const { return startPoint_; }
    void startPoint(const Vector3& value) { startPoint_ = value; }
    Vector3 endPoint() const { return endPoint_; }
    void endPoint(const Vector3& value) { endPoint_ = value; }
    bool bidirectional() const { return bidirectional_; }
    void bidirectional(bool value) { bidirectional_ = value; }
    int area() const { return area_; }
    void area(int value) { area_ = value; }

    // The world ends as last baked.
    Vector3 bakedStart() const { return bakedStart_; }
    Vector3 bakedEnd() const { return bakedEnd_; }
    bool baked() const { return baked_; }

    static void Describe(TypeBuilder<NavMeshLink>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshWorld;
    Vector3 startPoint_ = Vector3::zero();
    Vector3 endPoint_ = Vector3(0, 0, 2.5f);
    bool bidirectional_ = true;
    int area_ = 0;
    Vector3 bakedStart_, bakedEnd_;
    bool bakedBidirectional_ = true;
    int bakedArea_ = 0;
    bool baked_ = false;
};

}  // namespace platform
