#pragma once

#include "foundation/InstanceManager.h"
#include "foundation/StaticResets.h"

namespace ZarvikEngine {

// An instance manager with one live instance per deriving class SingletonT: a second one
// destroys its own object and does nothing else.
template <typename InstanceT, typename SingletonT>
class SingletonInstanceManager : public InstanceManager<InstanceT> {
public:
    static SingletonT* _pInstance() { return State().instance.get(); }

protected:
    SingletonInstanceManager() = default;

    void Awake() override {
        SingletonT* current = State().instance.get();
        if (current && current != this) {
            platform::Object::Destroy(this->gameObject());
            return;
        }
        State().instance = platform::Ref<SingletonT>(static_cast<SingletonT*>(this));
        InstanceManager<InstanceT>::Awake();
    }
    void OnDestroy() override {
        if (State().instance.get() == this) State().instance.reset();
        InstanceManager<InstanceT>::OnDestroy();
    }

private:
    struct SingletonState {
        platform::Ref<SingletonT> instance;
    };
    static SingletonState& State() { return ResettableStatic<SingletonState>(); }
};

}  // namespace ZarvikEngine
