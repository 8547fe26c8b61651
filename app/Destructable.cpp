/*
 * Reacts to contact with the player by breaking the object once. Both physics callbacks filter on
 * the tag and on _isDestroyed, then meet in Destruct, which raises the flag, plays the effects and
 * passes the object to the shared FractureController. The two game-supplied callbacks are statics
 * shared by every instance, and an empty one is skipped at the call.
 */
#include "app/Destructable.h"

#include "app/HapticManager.h"
#include "platform/core/Collision.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/FractureController.h"

namespace ZarvikEngine::Destruction {
namespace {

// Outside the statics that reset: handed in once, as the game's code loads.
Destructable::DShakeCamera& ShakeCamera() {
    // Being local to the function, it is constructed on first use, so a setter that runs during
    // another file's static initialisation still finds a live object.
    static Destructable::DShakeCamera shake;
    return shake;
}

Destructable::DAllocateRockFragmentCoin& RockFragmentCoin() {
    static Destructable::DAllocateRockFragmentCoin allocate;
    return allocate;
}

bool IsPlayer(const platform::GameObject* go) {
    return go && go->CompareTag(Destructable::PLAYER_TAG);
}

}  // namespace

void Destructable::SetShakeCamera(DShakeCamera shake) {
    ShakeCamera() = std::move(shake);
}

void Destructable::SetRockFragmentCoinAllocator(DAllocateRockFragmentCoin allocate) {
    RockFragmentCoin() = std::move(allocate);
}

void Destructable::OnCollisionEnter(platform::Collision* collision) {
    if (collision && IsPlayer(collision->gameObject()) && !_isDestroyed)
        Destruct(collision->gameObject());
}

void Destructable::OnTriggerEnter(platform::Collider* other) {
    if (other && IsPlayer(other->gameObject()) && !_isDestroyed) Destruct(other->gameObject());
}

void Destructable::Destruct(platform::GameObject* /*impactObj*/) {
    // Raised before the effects, so a contact reported while they run no longer gets past the
    // checks in the callbacks.
    _isDestroyed = true;
    HapticManager::DoHaptic(eHapticType::MEDIUM_IMPACT);
    if (const DShakeCamera& shake = ShakeCamera()) shake(5.0f, 0.25f, 5.0f);
    if (platform::FractureController* fracture = platform::FractureController::Instance())
        fracture->Explode(gameObject());
}

void Destructable::DropRockFragment() {
    // Only the position is chosen here; rotation and parent are passed as none, and the returned
    // coin is not kept.
    if (const DAllocateRockFragmentCoin& allocate = RockFragmentCoin())
        allocate(transform()->position(), std::nullopt, nullptr);
}

}  // namespace ZarvikEngine::Destruction

VEMLAK_REGISTER_TYPE(ZarvikEngine::Destruction::Destructable, "Destructable",
                     "ZarvikEngine.Destruction.Destructable") {
    type.Base<platform::Behaviour>()
        .Field("_isDestroyed", &ZarvikEngine::Destruction::Destructable::_isDestroyed)
        .Method("DropRockFragment", &ZarvikEngine::Destruction::Destructable::DropRockFragment);
}
