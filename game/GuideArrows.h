#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"

// A textured strip of arrows from a start transform to an end point on the ground; the
// texture repeats once per unit of length.
class GuideArrows : public platform::Behaviour {
public:
    platform::Ref<platform::Material> _arrowsMat;

    void Show();
    // Forgets the start and deactivates the strip.
    void Hide();
    void SetTransformPoints(platform::Transform* start, const platform::Vector2& end);

    platform::Transform* _pStart() const { return _start.get(); }
    const platform::Vector3& _pEndPointPos() const { return _endPointPos; }

protected:
    void Awake() override { Hide(); }
    void Update() override;

private:
    platform::Ref<platform::Transform> _start;
    platform::Vector3 _endPointPos;
};
