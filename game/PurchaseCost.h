#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/core/EnumTable.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

// What something costs: soft or hard currency, a store purchase or a rewarded video. A value
// record; it prints itself and can dress a buy button.
class PurchaseCost {
public:
    enum class EType {
        NULL_ = 0,
        SOFT_CURRENCY = 1,
        HARD_CURRENCY = 2,
        REAL_CURRENCY = 3,
        REWARD_VIDEO_AD = 4
    };
    using SpriteMap = std::map<EType, std::vector<platform::Ref<platform::Sprite>>>;

    static constexpr const char* LOG_TAG = "[PurchaseCost] ";
    // The all-zero record.
    static const PurchaseCost NULL_;

    EType _pType() const { return _type; }
    void _pType(EType value) { _type = value; }
    int _pHardSoftCurrencyAmount() const { return _hardSoftCurrencyAmount; }
    void _pHardSoftCurrencyAmount(int value) { _hardSoftCurrencyAmount = value; }
    const std::string& _pRealCurrencyPurchaseId() const { return _realCurrencyPurchaseId; }
    void _pRealCurrencyPurchaseId(std::string value) { _realCurrencyPurchaseId = std::move(value); }
    const std::string& _pRewardAdPlacementId() const { return _rewardAdPlacementId; }
    void _pRewardAdPlacementId(std::string value) { _rewardAdPlacementId = std::move(value); }

    // Throws std::invalid_argument for a type outside the enumeration.
    std::string ToString() const;

    // Sprites by the cost's type, one per image (an image without one is disabled), and the
    // price text. The real-money text is a fixed "$2.99": a real caller needs the store's
    // price text.
    static void SetupPurchaseButtonHelper(
        const std::vector<platform::Ref<platform::Image>>& buttonImages,
        const SpriteMap* buttonSprites, platform::Text* costText, const PurchaseCost& cost,
        const std::string& rvAdText);

    EType _type = EType::NULL_;
    int _hardSoftCurrencyAmount = 0;
    std::string _realCurrencyPurchaseId;
    std::string _rewardAdPlacementId;
};

template <>
struct platform::EnumTable<PurchaseCost::EType> {
    using E = PurchaseCost::EType;
    static constexpr std::array<EnumEntry<E>, 5> entries{{{E::NULL_, "NULL"},
                                                          {E::SOFT_CURRENCY, "SOFT_CURRENCY"},
                                                          {E::HARD_CURRENCY, "HARD_CURRENCY"},
                                                          {E::REAL_CURRENCY, "REAL_CURRENCY"},
                                                          {E::REWARD_VIDEO_AD, "REWARD_VIDEO_AD"}}};
};
