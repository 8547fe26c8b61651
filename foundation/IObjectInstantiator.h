#pragma once

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace ZarvikEngine {

// Makes and takes back objects for spawners: a pool hands out and takes back its
// instances, a plain instantiator copies a template and destroys the copy.
class IObjectInstantiator {
public:
    virtual ~IObjectInstantiator() = default;

    // A new or reused object, or none.
    virtual platform::Object* CreateInstance() = 0;
    virtual void DestroyInstance(platform::Ref<platform::Object> instance) = 0;
    // True when created objects may be handed out again before they were destroyed.
    virtual bool _pCanReuseInstances() const = 0;
};

}  // namespace ZarvikEngine
