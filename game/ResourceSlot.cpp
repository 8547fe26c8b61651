/*
 * Shows one resource on the HUD: Setup sets the icon and the count, Refresh changes the count
 * alone, and a part whose reference is unset is skipped.
 */
#include "game/ResourceSlot.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

platform::Vector3 ResourceSlot::_pPosition() const {
    return transform()->position();
}

void ResourceSlot::Setup(platform::Sprite* icon, int amount) {
    if (_img) _img->sprite(icon);
    Refresh(amount);
}

void ResourceSlot::Refresh(int amount) {
    if (_amountText) _amountText->text(std::to_string(amount));
}

// _pRect gives null until this has run.
void ResourceSlot::OnInstantiated(TemplatePool* /*pool*/) {
    _rect = platform::Ref(platform::RectTransform::Of(gameObject()));
}

VEMLAK_REGISTER_TYPE(ResourceSlot, "ResourceSlot", "ResourceSlot") {
    type.Base<platform::Behaviour>()
        .Field("_img", &ResourceSlot::_img)
        .Field("_amountText", &ResourceSlot::_amountText);
}
