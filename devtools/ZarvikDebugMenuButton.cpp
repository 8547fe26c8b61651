/*
 * Turns a click on a debug page into an action or a page change and keeps the caption current. A
 * caption function's result is cached in _buttonText, so drawing alone does not call it; it runs
 * when the page is shown and after a press. The button's place comes from the manager at draw
 * time, and without a manager nothing is drawn.
 */
#include "devtools/ZarvikDebugMenuButton.h"

#include <fmt/format.h>

#include <typeinfo>

#include "devtools/ZarvikDebugMenuManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/gui/GUI.h"

ZarvikDebugMenuButton::ZarvikDebugMenuButton(ZarvikDebugMenu* page, std::string buttonText,
                                             DAction onPress)
    : _parentMenu(page),
      _buttonId(page ? page->GenerateButtonId() : std::string()),
      _buttonText(std::move(buttonText)),
      _onPress(std::move(onPress)) {}

ZarvikDebugMenuButton::ZarvikDebugMenuButton(ZarvikDebugMenu* page, DTextFunction getButtonText,
                                             DAction onPress)
    : _parentMenu(page),
      _buttonId(page ? page->GenerateButtonId() : std::string()),
      _getButtonText(std::move(getButtonText)),
      _onPress(std::move(onPress)) {}

// Members initialise in their declaration order, where _navigateToOnPress comes after _buttonText,
// so the target's name is read before the pointer is moved from.
ZarvikDebugMenuButton::ZarvikDebugMenuButton(ZarvikDebugMenu* page,
                                             std::shared_ptr<ZarvikDebugMenu> navigateTo)
    : _parentMenu(page),
      _buttonId(page ? page->GenerateButtonId() : std::string()),
      _buttonText(navigateTo ? navigateTo->debugMenuName() : std::string()),
      _navigateToOnPress(std::move(navigateTo)) {}

void ZarvikDebugMenuButton::RefreshText() {
    if (_getButtonText) _buttonText = _getButtonText();
}

void ZarvikDebugMenuButton::Press() {
    // The action may take this button off its page, which frees it.
    std::shared_ptr<ZarvikDebugMenuButton> self = weak_from_this().lock();
    if (_onPress) {
        _onPress();
    } else if (_navigateToOnPress) {
        if (ZarvikDebugMenuManager* manager = ZarvikDebugMenuManager::_pInstance())
            manager->NavigateTo(_navigateToOnPress);
    }
    RefreshText();
}

void ZarvikDebugMenuButton::DrawButton(int index) {
    ZarvikDebugMenuManager* manager = ZarvikDebugMenuManager::_pInstance();
    if (!manager) return;
    platform::Rect rect = manager->GetButtonPosition(index, _parentMenu);
    if (_parentMenu) _parentMenu->OnRenderDpadUIButton(this, rect);
    // The press runs before the label is drawn, so a toggled caption shows its new text in the
    // same pass.
    if (platform::GUI::Button(rect, "")) Press();
    platform::GUI::Label(rect, _buttonText, manager->_buttonTextStyle);
}

// typeid on *this gives the dynamic type, so a derived button reports its own type name.
std::string ZarvikDebugMenuButton::ToString() const {
    return fmt::format("{} [{}]", _buttonId, platform::TypeRegistry::CppName(typeid(*this)));
}
