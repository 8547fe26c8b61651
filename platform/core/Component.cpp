/*
 * Answers name, tag and transform from the owning game object, so its components share them, with
 * a fallback for a component that has no object.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace platform {

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    return gameObject_ ? gameObject_->name() : Object::name();
}

void Component::name(std::string value) {
    if (gameObject_)
        gameObject_->name(std::move(value));
    else
        Object::name(std::move(value));
}

const std::string& Component::tag() const {
    // Static because the function returns a reference, which has to outlive the call.
    static const std::string none;
    return gameObject_ ? gameObject_->tag() : none;
}

bool Component::CompareTag(std::string_view value) const {
    return gameObject_ && gameObject_->CompareTag(value);
}

}  // namespace platform
