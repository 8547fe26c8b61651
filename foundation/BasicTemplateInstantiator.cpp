/*
 * Makes copies of a designer-set template on request and destroys them when they are returned,
 * keeping no record of what it made. The kind of copy follows the template: a game object yields a
 * game object, a component yields a component.
 */
#include "foundation/BasicTemplateInstantiator.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/TypeRegistry.h"

platform::Object* BasicTemplateInstantiator::CreateInstance() {
    platform::Object* source = _template.get();
    if (!source) return nullptr;
    if (auto* go = dynamic_cast<platform::GameObject*>(source)) return platform::Instantiate(go);
    if (auto* component = dynamic_cast<platform::Component*>(source))
        return platform::Instantiate(component);
    // Only scene objects can be copied.
    platform::Debug::LogError(std::string(LOG_TAG) + "CreateInstance: cannot copy '" +
                                  source->name() + "' of type " + source->FullTypeName(),
                              this);
    // Reached by a template that is neither kind, so callers must handle null here as well as for
    // an unset template.
    return nullptr;
}

void BasicTemplateInstantiator::DestroyInstance(platform::Ref<platform::Object> instance) {
    if (platform::Object* o = instance.get()) platform::Object::Destroy(o);
}

VEMLAK_REGISTER_TYPE(BasicTemplateInstantiator, "BasicTemplateInstantiator",
                     "BasicTemplateInstantiator") {
    type.Base<platform::Behaviour>().Field("_template", &BasicTemplateInstantiator::_template);
}
