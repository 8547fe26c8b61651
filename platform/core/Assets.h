#pragma once

#include <string>

#include "platform/core/Object.h"

namespace platform {

// A text resource.
class TextAsset final : public Object {
public:
    explicit TextAsset(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// A designer-made data object that is not in a scene. Field values come from its
// resource file; the serialization callbacks run around that. OnEnable runs when the world
// takes the asset in (after loading), OnDestroy just before the world frees it.
class DataAsset : public Object {
public:
    virtual void OnBeforeSerialize() {}
    virtual void OnAfterDeserialize() {}
    virtual void OnEnable() {}
    virtual void OnDestroy() {}

protected:
    DataAsset() = default;
};

}  // namespace platform
