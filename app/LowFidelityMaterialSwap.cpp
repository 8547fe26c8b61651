/*
 * Awake checks the fidelity once and, when it is low, DoSwap turns the two material fields into a
 * single swap function, which SwapOn applies to the object and, if asked, its descendants. The
 * rule is chosen before the walk, so it is the same for the whole hierarchy.
 */
#include "app/LowFidelityMaterialSwap.h"

#include "app/FidelityFacade.h"
#include "app/LowFidelityMaterialLookUp.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Renderer.h"

namespace {

using platform::Material;
using platform::Renderer;

void TakeStandIn(Renderer* renderer, Material* material) {
    // A material the table does not cover stays: a renderer never loses its material.
    if (Material* standIn =
            LowFidelityMaterialLookUp::_pInstance()->GetLowFidelityMaterial(material))
        renderer->sharedMaterial(standIn);
}

}  // namespace

void LowFidelityMaterialSwap::Awake() {
    if (FidelityFacade::IsLowFidelityNow()) DoSwap();
}

void LowFidelityMaterialSwap::DoSwap() {
    // The lambdas capture these raw pointers by value; the swap function is local and used up
    // within this call.
    Material* lowFi = _lowFiMaterial.get();
    Material* specific = _specificNormalMaterial.get();
    DSwapFunction swap;
    if (lowFi && !specific) {
        swap = [lowFi](Renderer* r, Material*) { r->sharedMaterial(lowFi); };
    } else if (lowFi && specific) {
        // With A as the specific material and B as the low-fidelity one, a renderer showing A gets
        // B, and one showing C is left alone.
        swap = [lowFi, specific](Renderer* r, Material* m) {
            if (m == specific) r->sharedMaterial(lowFi);
        };
    } else if (specific) {
        swap = [specific](Renderer* r, Material* m) {
            if (m == specific) TakeStandIn(r, m);
        };
    } else {
        swap = &TakeStandIn;
    }
    SwapOn(gameObject(), swap);
}

void LowFidelityMaterialSwap::SwapOn(platform::GameObject* object,
                                     const DSwapFunction& swap) const {
    Renderer* renderer = object->GetComponent<Renderer>();
    // A renderer without a material is skipped, so even the rule that gives every renderer
    // _lowFiMaterial leaves it empty.
    if (renderer && renderer->sharedMaterial()) swap(renderer, renderer->sharedMaterial());
    // Without _affectChildren the walk ends at the starting object; the same flag holds at each
    // level of the recursion.
    if (!_affectChildren) return;
    for (platform::Transform* child : object->transform()->children())
        SwapOn(child->gameObject(), swap);
}

VEMLAK_REGISTER_TYPE(LowFidelityMaterialSwap, "LowFidelityMaterialSwap",
                     "LowFidelityMaterialSwap") {
    type.Base<platform::Behaviour>()
        .Field("_lowFiMaterial", &LowFidelityMaterialSwap::_lowFiMaterial)
        .Field("_specificNormalMaterial", &LowFidelityMaterialSwap::_specificNormalMaterial)
        .Field("_affectChildren", &LowFidelityMaterialSwap::_affectChildren);
}
