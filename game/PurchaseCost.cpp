/*
 * Turns a cost into text for logs and into the look of a buy button. Both paths branch on the
 * cost's type and read just the field that belongs to it, so values left in the other fields do no
 * harm. They differ on a type they cannot handle: ToString throws, while the button helper logs an
 * error and carries on.
 */
#include "game/PurchaseCost.h"

#include <stdexcept>

#include "platform/core/Debug.h"

const PurchaseCost PurchaseCost::NULL_{};

std::string PurchaseCost::ToString() const {
    switch (_type) {
        case EType::NULL_:
            return "NULL";
        case EType::SOFT_CURRENCY:
            return "SOFT:" + std::to_string(_hardSoftCurrencyAmount);
        case EType::HARD_CURRENCY:
            return "HARD:" + std::to_string(_hardSoftCurrencyAmount);
        case EType::REAL_CURRENCY:
            return "REAL:" + _realCurrencyPurchaseId;
        case EType::REWARD_VIDEO_AD:
            return "RVAD:" + _rewardAdPlacementId;
    }
    // Reached only by a value cast from outside the enumeration, as each enumerator returns above.
    throw std::invalid_argument("Unhandled type: " + platform::EnumToString(_type));
}

void PurchaseCost::SetupPurchaseButtonHelper(
    const std::vector<platform::Ref<platform::Image>>& buttonImages, const SpriteMap* buttonSprites,
    platform::Text* costText, const PurchaseCost& cost, const std::string& rvAdText) {
    if (!buttonImages.empty()) {
        const std::vector<platform::Ref<platform::Sprite>>* sprites = nullptr;
        if (buttonSprites) {
            auto found = buttonSprites->find(cost._type);
            // With no map, or no entry for this type, sprites stays null and the loop disables
            // every image.
            if (found != buttonSprites->end()) sprites = &found->second;
        }
        for (std::size_t i = 0; i < buttonImages.size(); ++i) {
            platform::Image* image = buttonImages[i].get();
            // A null image still uses up its index, so the later images keep their own sprites.
            if (!image) continue;
            // A short array leaves the images past its end without a sprite.
            platform::Sprite* sprite =
                sprites && i < sprites->size() ? (*sprites)[i].get() : nullptr;
            image->sprite(sprite);
            image->enabled(sprite != nullptr);
        }
    }
    std::string text;
    switch (cost._type) {
        case EType::SOFT_CURRENCY:
        case EType::HARD_CURRENCY:
            text = std::to_string(cost._hardSoftCurrencyAmount);
            break;
        case EType::REAL_CURRENCY:
            text = "$2.99";
            break;
        case EType::REWARD_VIDEO_AD:
            text = rvAdText;
            break;
        // A NULL_ cost lands here too: the error is logged and the price text is blanked, while
        // the images have already been set.
        default:
            platform::Debug::LogError(std::string(LOG_TAG) +
                                      "SetupPurchaseButtonHelper: Unexpected cost type: " +
                                      platform::EnumToString(cost._type));
            break;
    }
    if (costText) costText->text(text);
}
