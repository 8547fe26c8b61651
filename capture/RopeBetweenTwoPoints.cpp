/*
 * Turns two scene objects into the ends of a simulated rope and lets its owner recolour it.
 * Generate places this object between the ends, describes the rope in the object's local space,
 * and adds the simulation, strip, ties and length parts to that same object. It also keeps the
 * strip's renderer, through which later colour changes go; before that they do nothing.
 */
#include "capture/RopeBetweenTwoPoints.h"

#include <string>

#include "capture/RopeLengthController.h"
#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/ParticleRope.h"
#include "platform/physics/RopeAttachment.h"
#include "platform/physics/RopeCursor.h"
#include "platform/physics/RopeRenderer.h"
#include "platform/physics/RopeSolver.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"

using platform::Debug;
using platform::Vector3;

namespace {

// The tangents mirror each other along the rope's direction, so the rope runs straight through the
// point with no initial bend.
platform::RopeControlPoint ControlPoint(const Vector3& at, const Vector3& dir,
                                        const platform::Color& colour, const char* name) {
    platform::RopeControlPoint p;
    p.position = at;
    p.inTangent = -dir;
    p.outTangent = dir;
    p.normal = Vector3::up();
    p.mass = 0.1f;
    p.rotationalMass = 0.1f;
    p.thickness = 1.0f;
    p.phase = 1;
    p.color = colour;
    p.name = name;
    return p;
}

// The group number follows the order of the blueprint's control points: 0 is the start, 1 the end.
// Swapping them would tie each end to the wrong object.
void Tie(platform::GameObject* rope, int group, platform::GameObject* to) {
    auto* tie = rope->AddComponent<platform::RopeAttachment>();
    tie->target(to->transform());
    tie->particleGroup(group);
    tie->attachmentType(platform::RopeAttachment::AttachmentType::Dynamic);
}

}  // namespace

void RopeBetweenTwoPoints::Generate() {
    Debug::Log("ROPE BETWEEN Generate");
    platform::GameObject* from = start.get();
    platform::GameObject* to = end.get();
    if (!from || !to) return;
    const Vector3 a = from->transform()->position();
    const Vector3 b = to->transform()->position();
    Debug::Log("ROPE BETWEEN" + a.ToString() + " END:" + b.ToString() + " : " +
               std::to_string(Vector3::Distance(a, b)));

    platform::Transform* t = transform();
    // Position and rotation are set before the ends are converted, since the local points depend
    // on them. With ends at (0,0,0) and (4,0,0) and unit scale, the object sits at (2,0,0) and the
    // local ends are at x = -2 and x = 2.
    t->position((a + b) * 0.5f);
    // Ends closer than a millionth of a unit give no usable direction, so the object keeps its
    // rotation.
    if ((b - a).sqrMagnitude() > 1e-12f)
        t->rotation(platform::Quaternion::FromToRotation(Vector3::right(), b - a));
    const Vector3 localStart = t->InverseTransformPoint(a);
    const Vector3 localEnd = t->InverseTransformPoint(b);
    const Vector3 dir = (localEnd - localStart).normalized();

    platform::RopeBlueprint blueprint;
    blueprint.thickness = BLUEPRINT_THICKNESS;
    blueprint.particleSpacing = PARTICLE_SPACING;
    blueprint.controlPoints = {ControlPoint(localStart, dir, platform::Color::white(), "start"),
                               ControlPoint(localEnd, dir, platform::Color::red(), "end")};

    platform::GameObject* go = gameObject();
    go->AddComponent<platform::ParticleRope>()->SetBlueprint(blueprint);
    auto* strip = go->AddComponent<platform::RopeRenderer>();
    // The length control's texture scale counts repeats over the whole rope.
    strip->textureMode(platform::LineTextureMode::Stretch);
    Tie(go, 0, from);
    Tie(go, 1, to);

    platform::LineRenderer* line = strip->line();
    _ropeMeshRender = platform::Ref<platform::Renderer>(line);
    if (platform::Material* material = _ropeMaterialSource.get()) line->sharedMaterial(material);

    auto* cursor = go->AddComponent<platform::RopeCursor>();
    cursor->minLength(MIN_LENGTH);
    cursor->maxLength(MAX_LENGTH);
    go->AddComponent<RopeLengthController>();
    // Parenting comes last and keeps the world pose, so the rope stays between its ends wherever
    // the solver stands.
    if (platform::RopeSolver* s = solver.get()) t->SetParent(s->transform(), true);
}

void RopeBetweenTwoPoints::SetRopeMaterialcolor(const platform::Color& colour) {
    if (platform::Renderer* renderer = _ropeMeshRender.get()) {
        if (platform::Material* material = renderer->material()) material->color(colour);
    }
}

VEMLAK_REGISTER_TYPE(RopeBetweenTwoPoints, "RopeBetweenTwoPoints", "RopeBetweenTwoPoints") {
    using T = RopeBetweenTwoPoints;
    type.Base<platform::Behaviour>()
        .Field("start", &T::start)
        .Field("end", &T::end)
        .Field("solver", &T::solver)
        .Field("_ropeMaterialSource", &T::_ropeMaterialSource);
}
