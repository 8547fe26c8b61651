#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// A set of emotion effects of which one is shown at a time.
class Emoji : public platform::Behaviour {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[Emoji] ";

    enum class EEmoji : std::int32_t { SAD = 0, SCARED = 1 };
    struct EmojiData {
        EEmoji _emoji = EEmoji::SAD;
        platform::Ref<platform::GameObject> _pfx;
    };

    std::vector<EmojiData> _emojiData;

    void ShowEmoji(EEmoji emoji);
    void RemoveEmoji();

protected:
    void Awake() override { RemoveEmoji(); }
};
