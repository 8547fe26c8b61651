/*
 * Checks that an engine can be torn down while a live component is still subscribed to
 * UpdateManager. The test asserts nothing, so it passes when the teardown runs through.
 */
#include <gtest/gtest.h>

#include "app/UpdateManager.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"
#include "support/EngineFixture.h"

namespace {
struct ProbeUser : platform::Behaviour {
    void Tick(float) {}
    void Awake() override { UpdateManager::AddUpdate(UpdateManager::UpdateHandler::OnUpdate(this, &ProbeUser::Tick)); }
    // Removal relies on this freshly built handler matching the one added in Awake.
    void OnDestroy() override { UpdateManager::RemoveUpdate(UpdateManager::UpdateHandler::OnUpdate(this, &ProbeUser::Tick)); }
};
}  // namespace
VEMLAK_REGISTER_TYPE(ProbeUser, "ProbeUser", "ProbeUser") { type.Base<platform::Behaviour>(); }

class ZzProbe : public EngineTest {};

TEST_F(ZzProbe, TeardownRemove) {
    auto* first = platform::GameObject::Create("user");  // before the handler
    first->AddComponent<ProbeUser>();
    Frames(2);
    engine_.reset();
}
