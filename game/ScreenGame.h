#pragma once

#include <map>

#include "app/SingletonScreen.h"
#include "foundation/TemplatePool.h"
#include "game/GlobalDefines.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

class ReactBounce;
class ResourceSlot;

// The in-game HUD screen: the coin counter, one slot per resource held (made while its count
// is above 0, in the order the slots were made), a level badge and a bottom OK button. It
// follows the balances' change events and gives the screen points that icon flights start
// from or land on; the HUD canvas is a screen-space one, so world positions of its
// rectangles are screen points. The screen facade registers it, which also makes the
// effects layer its layer, so the icons fly while the HUD shows.
class ScreenGame : public SingletonScreen<ScreenGame> {
public:
    using EResourceType = GlobalDefines::EResourceType;

    static constexpr const char* DEBUG_LOG_PREFIX = "[ScreenGame] ";
    static constexpr float PULSE_SCALE = 0.25f;
    static constexpr float PULSE_SECONDS = 0.25f;

    // Designer-set.
    platform::Ref<TemplatePool> _resourceSlotPool;
    platform::Ref<platform::RectTransform> _resourceSlotRoot;
    platform::Ref<platform::Text> _coinAmount;
    platform::Ref<platform::RectTransform> _coinsRect;
    platform::Ref<platform::Text> _lvlAmount;
    platform::Ref<platform::RectTransform> _lvlRect;
    platform::Ref<platform::GameObject> _content;
    platform::Ref<platform::Image> _currencyIcon;
    platform::Ref<ReactBounce> _NO_ADS_ButtonReact;
    platform::Ref<platform::Button> _bottomOKBtn;

    // Zero without a coin counter.
    platform::Vector3 _pCoinPosition() const;
    bool _pContentVisible() const;
    platform::Button* _pContinueBtn() const { return _bottomOKBtn.get(); }

    // Zero for a type without a slot.
    platform::Vector3 GetSlotPosition(EResourceType resourceType) const;
    bool HasResourceSlot(EResourceType resourceType) const;
    // None when the pool has no free slot.
    ResourceSlot* CreateNewSlot(EResourceType resourceType, int initialAmount);
    void RemoveSlot(EResourceType resourceType);
    // A slot exactly for each type whose count is above 0.
    void UpdateResourceSlots();
    void PulseInventorySlot(EResourceType resourceType);
    void PulseCoins();
    void PulseLvl();
    void SetBottomOKContinueButtonVisible(bool visible);
    void ToggleContent(bool isActive);
    platform::Sprite* GetCurrencySprite() const;
    void OnCoinValueChanged(int delta);
    void OnResourceChanged(EResourceType resourceType, int delta);
    void OnLvlChanged();

    // A point behind the camera is first brought just in front of it.
    static platform::Vector3 WorldToScreenPointProjected(const platform::Camera& camera,
                                                         const platform::Vector3& worldPos);
    // An off-screen point moves to where the ray from the screen centre meets the screen
    // inset by edgeBuffer; angleDeg is that ray's angle from screen up towards the right.
    static platform::Vector3 ScreenPointEdgeClamp(const platform::Vector3& screenPos,
                                                  float edgeBuffer, float& angleDeg,
                                                  bool& onScreen);

    // Screen hooks.
    void OnNewScreensRegistered() override;
    void OnShowScreen() override;
    void Tick() override;

    void Show_Settings() {}
    void Show_Hide_NO_ADS_Btn() {}
    void OnShow_NO_ADS_IAP_Popup() {}
    void UpdateNOADS() {}

protected:
    void OnDestroy() override;

private:
    static void Pulse(platform::Transform* target);
    void Unsubscribe();

    std::map<EResourceType, platform::Ref<ResourceSlot>> _slotRefs;
};
