#pragma once

#include "foundation/IObjectInstantiator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

// Copies a template for every request and destroys what it is handed back: for spawners
// whose objects are not pooled.
class BasicTemplateInstantiator : public platform::Behaviour,
                                  public ZarvikEngine::IObjectInstantiator {
public:
    static constexpr const char* LOG_TAG = "[BasicTemplateInstantiator] ";

    // Designer-set: a game object, or a component whose object is copied with it.
    platform::Ref<platform::Object> _template;

    // A new copy of the template, or none without one.
    platform::Object* CreateInstance() override;
    // Destroyed at the end of the frame; nothing for none.
    void DestroyInstance(platform::Ref<platform::Object> instance) override;
    bool _pCanReuseInstances() const override { return false; }
};
