/*
 * Measures and animates one stackable item. Initialise finds the mesh renderer that the size
 * getters read; OnStacked marks the item and bounces it, and OnConsumed bounces it again. The
 * stacked mark also stops the item's trigger from resetting the count kept by Tent.
 */
#include "game/ResourceStackItem.h"

#include <algorithm>

#include "capture/Tent.h"
#include "game/GameManager.h"
#include "game/Player.h"
#include "game/ReactShock.h"
#include "game/SaveData.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

void ResourceStackItem::Initialise() {
    _activeMeshRend = platform::Ref(GetComponentInChildren<platform::MeshRenderer>());
    _isInitialised = true;
}

// A mesh 0.5 high stacks at 0.41, while GetHeight gives the full 0.5.
float ResourceStackItem::GetStackHeight() const {
    if (!_isInitialised || !_activeMeshRend) return 1.0f;
    return _activeMeshRend->bounds().size().y * 0.82f;
}

// The longer of the two ground axes, so a 0.4 by 0.6 footprint gives 0.6 whichever way it lies.
float ResourceStackItem::GetWidth() const {
    if (!_activeMeshRend) return 1.0f;
    const platform::Vector3 size = _activeMeshRend->bounds().size();
    return std::max(size.x, size.z);
}

float ResourceStackItem::GetHeight() const {
    if (!_activeMeshRend) return 1.0f;
    return _activeMeshRend->bounds().size().y;
}

void ResourceStackItem::OnStacked() {
    _hasBeenStacked = true;
    if (_consumeReact) _consumeReact->Bounce(1.0f, true);
    platform::Debug::Log("OnStacked:" + gameObject()->name());
}

// bypassHorizontal is not put back afterwards, so later bounces of the same react keep it too.
void ResourceStackItem::OnConsumed() {
    if (!_consumeReact) return;
    _consumeReact->bypassHorizontal = true;
    _consumeReact->Bounce(1.0f, true);
}

// Resets the count only while the player is below the carry limit, Tent's flag is off and this
// item was never stacked. OnStacked sets that mark for good.
void ResourceStackItem::OnTriggerEnter(platform::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    const auto* player = dynamic_cast<const Player*>(GameManager::_pPlayer());
    const SaveData* record = GameManager::_pSaveData();
    if (!player || !record->_data) return;
    if (player->_pItemsCarried() < record->_data->_playerCarryLimit &&
        !Tent::PLAYER_ITEMS_BEING_GIVEN() && !_hasBeenStacked)
        Tent::PLAYER_ITEMS_BEING_GIVEN_COUNT() = 0;
}

VEMLAK_REGISTER_TYPE(ResourceStackItem, "ResourceStackItem", "ResourceStackItem") {
    using T = ResourceStackItem;
    type.Base<platform::Behaviour>()
        .Field("_itemVisualType", &T::_itemVisualType)
        .Field("_consumeReact", &T::_consumeReact);
}
