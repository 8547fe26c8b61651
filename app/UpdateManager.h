#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Delegate.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

// Per-frame callbacks for plain objects, called with the frame's scaled time. The handler
// object is made on demand and is not kept across scene loads: a single-scene load destroys
// it with every callback, and the next call here makes a fresh, empty one.
class UpdateManager {
public:
    class UpdateHandler : public platform::Behaviour {
    public:
        using OnUpdate = platform::Delegate<void(float)>;

        // Called every frame in the order added. A callback removed during a frame's
        // dispatch is not called later in it; one added waits for the next frame.
        platform::Event<float> _onUpdate;

        void AddUpdate(const OnUpdate& callback) { _onUpdate.Add(callback); }
        // The most recently added entry of the same target and method goes.
        void RemoveUpdate(const OnUpdate& callback) { _onUpdate.Remove(callback); }
        void RemoveAll() { _onUpdate.Clear(); }

    protected:
        void Update() override;
        void OnDestroy() override;
    };

    static void AddUpdate(const UpdateHandler::OnUpdate& callback);
    // Makes the handler even when nothing is registered.
    static void RemoveUpdate(const UpdateHandler::OnUpdate& callback);
    static void RemoveAllUpdates();
    // Whether the handler exists now; asking makes none. Callers leaving during a scene
    // unload check it, so they do not make a handler in a scene that is going away.
    static bool _pHasHandler();

private:
    // None while the app shuts down: nothing is made then.
    static UpdateHandler* EnsureHandler();

    static platform::Ref<UpdateHandler>& _updateHandler();
};
