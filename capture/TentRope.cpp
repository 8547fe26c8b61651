// The tent's side of rope wrapping, as far as the wrap groups need it.

#include "capture/Rope.h"
#include "capture/Tent.h"
#include "capture/WrappableObj.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

platform::Transform* Tent::_pItemParent() const {
    const platform::GameObject* items = _items.get();
    return items ? items->transform() : nullptr;
}

void Tent::RopeWrapComplete(const platform::Vector3& center) {
    if (_wrapComplete) return;
    _ropeWrapCenter = center;
    _wrapComplete = true;
    if (Rope* rope = _pRope()) rope->WrapActiveGroup();
}

void Tent::RemoveWrappableWithAnim(WrappableObj* obj, bool dropResource) {
    if (!obj || !dropResource) return;
    ++_wrapObjsToDestroy;
    obj->RemoveOnWrapped(0.5f, this);
}

void Tent::OnWrappedRemoved() {
    if (_wrapObjsToDestroy > 0) --_wrapObjsToDestroy;
}
