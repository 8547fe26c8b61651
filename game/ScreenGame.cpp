/*
 * Keeps the in-game HUD in step with the resource table, the coin total and the level.
 * Registration subscribes it to the resource and coin events, and each event makes it reread the
 * current values instead of adding up changes. Resource slots come from a pool and are tracked by
 * type in _slotRefs, which also answers where a type's slot stands. Two static helpers project
 * world points to the screen and pin those outside it near its edge.
 */
#include "game/ScreenGame.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "app/ScreenLayerEffects.h"
#include "app/ScreenOverlayFadeToBlack.h"
#include "game/CurrencyManager.h"
#include "game/GameManager.h"
#include "game/ReactBounce.h"
#include "game/ResourceManager.h"
#include "game/ResourceSlot.h"
#include "game/SaveData.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Screen.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/LayoutRebuilder.h"

using platform::Ref;
using platform::Vector3;

void ScreenGame::OnDestroy() {
    Unsubscribe();
}

// These delegates must name the same object and handlers as the ones added in
// OnNewScreensRegistered. The events are static and outlive the screen, so a handler left behind
// would be called on a destroyed object.
void ScreenGame::Unsubscribe() {
    ResourceManager::_OnResourceChanged().Remove(
        platform::Delegate<void(EResourceType, int)>(this, &ScreenGame::OnResourceChanged));
    CurrencyManager::_OnCoinValueChanged().Remove(
        platform::Delegate<void(int)>(this, &ScreenGame::OnCoinValueChanged));
}

void ScreenGame::OnNewScreensRegistered() {
    ScreenBase::OnNewScreensRegistered();
    // The icons of payments and gains fly over the HUD and show and exit with it.
    if (ScreenLayerEffects* effects = ScreenLayerEffects::_pInstance()) AddLayer(effects);
    // One subscription each however often the screens are registered; both end with the
    // screen.
    const platform::Delegate<void(EResourceType, int)> onResource(this,
                                                                  &ScreenGame::OnResourceChanged);
    if (!ResourceManager::_OnResourceChanged().Contains(onResource))
        ResourceManager::_OnResourceChanged().Add(onResource);
    const platform::Delegate<void(int)> onCoins(this, &ScreenGame::OnCoinValueChanged);
    if (!CurrencyManager::_OnCoinValueChanged().Contains(onCoins))
        CurrencyManager::_OnCoinValueChanged().Add(onCoins);
    if (_resourceSlotPool) _resourceSlotPool->Initialize();
}

void ScreenGame::OnShowScreen() {
    ScreenBase::OnShowScreen();
    // The events report only later changes, so the slots and the coin text are filled once here
    // from the values already held.
    UpdateResourceSlots();
    OnCoinValueChanged(0);
    // Reading the record makes it when there is none yet.
    GameManager::_pSaveData();
}

void ScreenGame::Tick() {
    ScreenBase::Tick();
}

Vector3 ScreenGame::_pCoinPosition() const {
    return _coinsRect ? _coinsRect->gameObject()->transform()->position() : Vector3::zero();
}

bool ScreenGame::_pContentVisible() const {
    return _content && _content->activeSelf();
}

// Zero stands for no slot; where that must be told apart from a real position, ask
// HasResourceSlot.
Vector3 ScreenGame::GetSlotPosition(EResourceType resourceType) const {
    auto it = _slotRefs.find(resourceType);
    if (it == _slotRefs.end() || !it->second) return Vector3::zero();
    return it->second->_pPosition();
}

// An entry whose slot object is gone counts as no slot, so UpdateResourceSlots makes a new one and
// CreateNewSlot overwrites the dead entry.
bool ScreenGame::HasResourceSlot(EResourceType resourceType) const {
    auto it = _slotRefs.find(resourceType);
    return it != _slotRefs.end() && it->second;
}

// Meant for a type without a live slot, as UpdateResourceSlots checks first: the entry in
// _slotRefs is overwritten, and an earlier slot would no longer be tracked. Gives null when the
// pool or root is unset or no slot could be had.
ResourceSlot* ScreenGame::CreateNewSlot(EResourceType resourceType, int initialAmount) {
    ResourceSlot* slot = nullptr;
    if (_resourceSlotPool && _resourceSlotRoot) {
        platform::Transform* root = _resourceSlotRoot->gameObject()->transform();
        platform::GameObject* made =
            _resourceSlotPool->AllocateFromPool(root->position(), std::nullopt, root);
        slot = made ? made->GetComponent<ResourceSlot>() : nullptr;
        if (slot) {
            slot->Setup(GameManager::GetResourceIcon(resourceType), initialAmount);
            _slotRefs[resourceType] = Ref(slot);
        }
        // A flight aimed at the new slot needs its place in the row now.
        platform::LayoutRebuilder::ForceRebuildLayoutImmediate(_resourceSlotRoot.get());
    }
    return slot;
}

void ScreenGame::RemoveSlot(EResourceType resourceType) {
    auto it = _slotRefs.find(resourceType);
    if (it == _slotRefs.end()) return;
    // Copied before the erase, which invalidates the iterator; the slot is still needed to hand
    // its object back to the pool.
    Ref<ResourceSlot> slot = it->second;
    _slotRefs.erase(it);
    if (slot && _resourceSlotPool) _resourceSlotPool->ReturnToPool(Ref(slot->gameObject()));
}

// Brings the row in line with the table: with counts 12, 0 and 3, the first and third types have
// slots and the second has none. When the 12 falls to 0, that slot goes back to the pool. A type
// that is not in the table is not visited, so a slot it had would stay.
void ScreenGame::UpdateResourceSlots() {
    // A copy: creating and removing slots raises nothing, but the table is not ours.
    const ResourceManager::Table table = ResourceManager::_pResources();
    for (const auto& [type, count] : table) {
        if (HasResourceSlot(type)) {
            if (count <= 0)
                RemoveSlot(type);
            else
                _slotRefs[type]->Refresh(count);
        } else if (count > 0) {
            CreateNewSlot(type, count);
        }
    }
}

void ScreenGame::Pulse(platform::Transform* target) {
    if (!target) return;
    // A pulse can begin while another is running. Ending the old tween and resetting the scale
    // makes the new punch start from rest and not from a half-way size, so quick repeats do not
    // add up. This takes 1 as the resting scale of what is pulsed.
    platform::Tweens::Kill(target);
    target->localScale(Vector3::one());
    platform::TransformTweens::PunchScale(target, Vector3(PULSE_SCALE, PULSE_SCALE, PULSE_SCALE),
                                          PULSE_SECONDS, 10, 1.0f);
}

void ScreenGame::PulseInventorySlot(EResourceType resourceType) {
    auto it = _slotRefs.find(resourceType);
    if (it != _slotRefs.end() && it->second) Pulse(it->second->transform());
}

void ScreenGame::PulseCoins() {
    if (_coinsRect) Pulse(_coinsRect->gameObject()->transform());
}

void ScreenGame::PulseLvl() {
    if (_lvlRect) Pulse(_lvlRect->gameObject()->transform());
}

void ScreenGame::SetBottomOKContinueButtonVisible(bool visible) {
    if (_bottomOKBtn) _bottomOKBtn->gameObject()->SetActive(visible);
}

// Hiding stops after the switch; the overlay and the no-ads button are handled only when the
// content is shown.
void ScreenGame::ToggleContent(bool isActive) {
    if (!_content) return;
    _content->SetActive(isActive);
    if (!isActive) return;
    // A black overlay left from a stage change clears as the content comes back.
    if (ScreenOverlayFadeToBlack* overlay = ScreenOverlayFadeToBlack::_pInstance())
        overlay->CreateFadeInIfNeeded();
    // The no-ads button bounces in with the content.
    if (_NO_ADS_ButtonReact) _NO_ADS_ButtonReact->reactAnimTime = 0.82f;
}

platform::Sprite* ScreenGame::GetCurrencySprite() const {
    return _currencyIcon ? _currencyIcon->sprite() : nullptr;
}

// The change is ignored and the total read afresh, which is why OnShowScreen can call this with 0
// just to fill the text.
void ScreenGame::OnCoinValueChanged(int /*delta*/) {
    if (_coinAmount) _coinAmount->text(std::to_string(CurrencyManager::_pCoins()));
}

// Goes over the whole table and not just the changed type, so slots appear, update and vanish
// through one path.
void ScreenGame::OnResourceChanged(EResourceType /*resourceType*/, int /*delta*/) {
    UpdateResourceSlots();
}

void ScreenGame::OnLvlChanged() {
    if (!_lvlAmount || !_lvlRect) return;
    const SaveData* record = GameManager::_pSaveData();
    // A record without data counts as level 0, which hides the badge below.
    const int level = record->_data ? record->_data->_currentLvl : 0;
    platform::GameObject* badge = _lvlRect->gameObject();
    if (level <= 0) {
        badge->SetActive(false);
        return;
    }
    _lvlAmount->text(std::to_string(level));
    // Shown before the pulse, as the badge may still be hidden from a time at level 0.
    badge->SetActive(true);
    PulseLvl();
}

// Projects a world point so that one behind the camera still gives a usable direction on the
// screen. In a perspective view, dividing by its negative depth would mirror it to the opposite
// side.
Vector3 ScreenGame::WorldToScreenPointProjected(const platform::Camera& camera,
                                                const Vector3& worldPos) {
    const platform::Transform* cam = camera.transform();
    const Vector3 forward = cam->forward();
    // The signed depth along the view direction, negative behind the camera.
    const float a = Vector3::Dot(forward, worldPos - cam->position());
    Vector3 point = worldPos;
    // Moves the point forward by slightly more than its depth behind the camera: at -10 it moves
    // 10.1 and ends 0.1 in front. Its sideways and vertical offsets from the camera stay the same.
    if (a <= 0.0f) point = point + forward * (-1.01f * a);
    return camera.WorldToScreenPoint(point);
}

// Expects edgeBuffer to be smaller than half of either screen side, since the distances below drop
// their sign.
Vector3 ScreenGame::ScreenPointEdgeClamp(const Vector3& screenPos, float edgeBuffer,
                                         float& angleDeg, bool& onScreen) {
    const float width = static_cast<float>(platform::Screen::width());
    const float height = static_cast<float>(platform::Screen::height());
    // A point on the border itself counts as outside. Points inside come back unmoved apart from
    // z, even when they lie within edgeBuffer of an edge.
    if (screenPos.x > 0.0f && screenPos.x < width && screenPos.y > 0.0f && screenPos.y < height) {
        angleDeg = 0.0f;
        onScreen = true;
        return {screenPos.x, screenPos.y, 0.0f};
    }
    onScreen = false;
    const float hw = width * 0.5f;
    const float hh = height * 0.5f;
    Vector3 v(screenPos.x - hw, screenPos.y - hh, 0.0f);
    // The screen's centre passed the test above, so a point that gets here is away from it and has
    // a direction to normalise.
    v = v.normalized();
    // With x given before y, the angle is measured from straight up and grows clockwise: right is
    // 90 degrees, left is -90.
    const float theta = std::atan2(v.x, v.y);
    // The distance from the centre to each buffered edge pair along v; the shorter is met first.
    // The shifted cosine is the sine with its sign turned, which fabs removes. On a 1000 by 600
    // screen with buffer 50, the point (1500, 300) has theta 90 degrees: the first distance is
    // huge, the second is 450, and the result is (950, 300).
    const float m =
        std::min(std::fabs((hh - edgeBuffer) / std::cos(theta)),
                 std::fabs((hw - edgeBuffer) / std::cos(theta + std::numbers::pi_v<float> * 0.5f)));
    angleDeg = theta * 180.0f / std::numbers::pi_v<float>;
    return {hw + v.x * m, hh + v.y * m, 0.0f};
}

VEMLAK_REGISTER_TYPE(ScreenGame, "ScreenGame", "ScreenGame") {
    using T = ScreenGame;
    type.Base<ScreenBase>()
        .Field("_resourceSlotPool", &T::_resourceSlotPool)
        .Field("_resourceSlotRoot", &T::_resourceSlotRoot)
        .Field("_coinAmount", &T::_coinAmount)
        .Field("_coinsRect", &T::_coinsRect)
        .Field("_lvlAmount", &T::_lvlAmount)
        .Field("_lvlRect", &T::_lvlRect)
        .Field("_content", &T::_content)
        .Field("_currencyIcon", &T::_currencyIcon)
        .Field("_NO_ADS_ButtonReact", &T::_NO_ADS_ButtonReact)
        .Field("_bottomOKBtn", &T::_bottomOKBtn)
        .Method("Show_Settings", &T::Show_Settings)
        .Method("Show_Hide_NO_ADS_Btn", &T::Show_Hide_NO_ADS_Btn)
        .Method("OnShow_NO_ADS_IAP_Popup", &T::OnShow_NO_ADS_IAP_Popup)
        .Method("UpdateNOADS", &T::UpdateNOADS);
}
