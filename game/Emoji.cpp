/*
 * Switches every effect whose emotion matches on and the others off, skipping entries without an
 * effect object.
 */
#include "game/Emoji.h"

#include "platform/core/TypeRegistry.h"

void Emoji::ShowEmoji(EEmoji emoji) {
    for (const EmojiData& d : _emojiData)
        if (d._pfx) d._pfx->SetActive(d._emoji == emoji);
}

void Emoji::RemoveEmoji() {
    for (const EmojiData& d : _emojiData)
        if (d._pfx) d._pfx->SetActive(false);
}

VEMLAK_REGISTER_TYPE(Emoji, "Emoji", "Emoji") {
    type.Base<platform::Behaviour>();
}
