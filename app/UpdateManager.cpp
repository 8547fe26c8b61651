/*
 * Gives code outside components a per-frame callback through one hidden component. The static
 * functions find or create the handler object and pass callbacks to it; its Update then invokes
 * them with the frame's delta time. The callbacks live in the handler, so they end with it, and
 * the next add starts with an empty list.
 */
#include "app/UpdateManager.h"

#include "foundation/StaticResets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

VEMLAK_REGISTER_TYPE(UpdateManager::UpdateHandler, "UpdateHandler", "UpdateManager.UpdateHandler") {
    type.Base<platform::Behaviour>();
}

void UpdateManager::UpdateHandler::Update() {
    _onUpdate.Invoke(platform::Time::deltaTime());
}

void UpdateManager::UpdateHandler::OnDestroy() {
    // A dispatch still running over its snapshot stops calling the callbacks of a dead handler.
    _onUpdate.Clear();
}

platform::Ref<UpdateManager::UpdateHandler>& UpdateManager::_updateHandler() {
    static platform::Ref<UpdateHandler> handler;
    static const bool registered = [] {
        // Drops only the reference; the handler object is not destroyed here.
        StaticResets::Register([] { handler.reset(); });
        return true;
    }();
    (void)registered;
    return handler;
}

UpdateManager::UpdateHandler* UpdateManager::EnsureHandler() {
    platform::Ref<UpdateHandler>& handler = _updateHandler();
    // Also true once the handler has been destroyed, for example by a scene load, so a new one
    // replaces it.
    if (!handler) {
        platform::World* world = platform::World::CurrentOrNull();
        // No object is created in a world being torn down; callers get null and skip their work.
        if (world && world->tearingDown()) return nullptr;
        // Made in the active scene, so a single-scene load takes it and its callbacks away.
        handler = platform::Ref(
            platform::GameObject::Create("UpdateHandler")->AddComponent<UpdateHandler>());
    }
    return handler.get();
}

void UpdateManager::AddUpdate(const UpdateHandler::OnUpdate& callback) {
    if (UpdateHandler* handler = EnsureHandler()) handler->AddUpdate(callback);
}

void UpdateManager::RemoveUpdate(const UpdateHandler::OnUpdate& callback) {
    // Removing goes through EnsureHandler too, so it creates a handler when there is none.
    if (UpdateHandler* handler = EnsureHandler()) handler->RemoveUpdate(callback);
}

bool UpdateManager::_pHasHandler() {
    // Reads the reference directly, so asking does not create a handler.
    return static_cast<bool>(_updateHandler());
}

void UpdateManager::RemoveAllUpdates() {
    if (UpdateHandler* handler = EnsureHandler()) handler->RemoveAll();
}
