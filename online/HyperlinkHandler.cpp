/*
 * Turns a click on a Text into the id of the link under the pointer and passes that id on.
 * OnPointerClick finds the text and the link, then either raises the event or calls the virtual
 * OnHandleLink, whose default opens the link. The opener override is static, so one override
 * serves all handlers until it is replaced or the statics are reset.
 */
#include "online/HyperlinkHandler.h"

#include <fmt/format.h>

#include "foundation/StaticResets.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/io/UrlOpener.h"
#include "platform/render/Camera.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"

namespace ZarvikEngine {
namespace {

struct Statics {
    HyperlinkHandler::DOpenUrl openUrlOverride;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

}  // namespace

void HyperlinkHandler::SetOpenURLFunction(DOpenUrl openUrlFunc) {
    S().openUrlOverride = std::move(openUrlFunc);
}

platform::Text* HyperlinkHandler::TextComponent() {
    // The lookup is cached, and repeated while the reference is empty, so a Text added later is
    // still found.
    if (!_textComponent) _textComponent = platform::Ref(GetComponent<platform::Text>());
    // The flag limits the error to one per handler; otherwise each click would log it again.
    if (!_textComponent && !_hasReportedMissingText) {
        _hasReportedMissingText = true;
        platform::Debug::LogError(fmt::format("{}No Text on '{}'", LOG_TAG, gameObject()->name()),
                                  this);
    }
    return _textComponent.get();
}

void HyperlinkHandler::OnPointerClick(platform::PointerEventData& eventData) {
    platform::Text* text = TextComponent();
    if (!text) return;
    // There is no screen facade yet to lend its UI camera; without an override the test runs
    // in screen space.
    platform::Camera* camera = _uiCameraOverride.get();
    const int linkIndex = text->FindIntersectingLink(eventData.position, camera);
    if (linkIndex == -1) return;
    const auto& links = text->linkInfo();
    if (linkIndex < 0 || linkIndex >= static_cast<int>(links.size())) return;
    // Copied, so the id stays valid even if a listener changes the text and with it the link list.
    const std::string link = links[static_cast<std::size_t>(linkIndex)].id;
    // Listeners replace the default handling rather than add to it.
    if (!_onHandleLink.Empty()) {
        _onHandleLink.Invoke(link);
        return;
    }
    OnHandleLink(link);
}

void HyperlinkHandler::DefaultHandleLink(const std::string& link) {
    if (const DOpenUrl& open = S().openUrlOverride) {
        open(link);
        return;
    }
    platform::UrlOpener::Open(link);
}

}  // namespace ZarvikEngine

VEMLAK_REGISTER_TYPE(ZarvikEngine::HyperlinkHandler, "HyperlinkHandler",
                     "ZarvikEngine.HyperlinkHandler") {
    type.Base<platform::Behaviour>().Field("_uiCameraOverride",
                                           &ZarvikEngine::HyperlinkHandler::_uiCameraOverride);
}
