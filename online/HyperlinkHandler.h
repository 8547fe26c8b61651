#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Delegate.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventHandlers.h"

namespace platform {
class Camera;
class PointerEventData;
class Text;
}  // namespace platform

namespace ZarvikEngine {

// Makes the links (<link="id">) of the Text on its object clickable: a click on a link hands
// its id to the listeners of _OnHandleLink when there are any, and otherwise opens it, by
// the override when one is set, else by the platform's URL opener (http and https only).
class HyperlinkHandler : public platform::Behaviour, public platform::IPointerClickHandler {
public:
    using DOpenUrl = platform::Delegate<void(const std::string& url)>;

    static constexpr const char* LOG_TAG = "[HyperlinkHandler] ";

    HyperlinkHandler() = default;

    // Designer-set: the camera of the link hit test, in place of the UI camera.
    platform::Ref<platform::Camera> _uiCameraOverride;

    // None restores opening by the platform.
    static void SetOpenURLFunction(DOpenUrl openUrlFunc);
    platform::Event<const std::string&>& _OnHandleLink() { return _onHandleLink; }

    void OnPointerClick(platform::PointerEventData& eventData) override;

protected:
    // With no listener; opens the link.
    virtual void OnHandleLink(const std::string& link) { DefaultHandleLink(link); }
    void DefaultHandleLink(const std::string& link);

private:
    platform::Text* TextComponent();

    platform::Ref<platform::Text> _textComponent;
    bool _hasReportedMissingText = false;
    platform::Event<const std::string&> _onHandleLink;
};

}  // namespace ZarvikEngine
