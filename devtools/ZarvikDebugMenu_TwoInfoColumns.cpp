/*
 * Splits the manager's information area into two halves and shows a separately scrolled text in
 * each. OnPreShow sets the two sides, RefreshText fetches the right text and measures both against
 * those sides, and DrawInfoText draws from the stored texts and rectangles. The sides must
 * therefore be set before a refresh, or the text is measured against stale widths.
 */
#include "devtools/ZarvikDebugMenu_TwoInfoColumns.h"

#include "devtools/ZarvikDebugMenuButton.h"
#include "devtools/ZarvikDebugMenuManager.h"
#include "platform/gui/GUI.h"

using platform::GUI;
using platform::Rect;

void ZarvikDebugMenu_TwoInfoColumns::AddInfoTextFunction(DTextFunction leftFunction,
                                                         DTextFunction rightFunction,
                                                         bool addTextRefreshButton) {
    _refreshTextAreaFunction = std::move(leftFunction);
    _secondColoumTextFunction = std::move(rightFunction);
    if (addTextRefreshButton)
        AddButton(std::make_shared<ZarvikDebugMenuButton>(this, "Refresh Info",
                                                          DAction([this] { RefreshText(); })));
}

void ZarvikDebugMenu_TwoInfoColumns::OnPreShow() {
    ZarvikDebugMenuManager* manager = ZarvikDebugMenuManager::_pInstance();
    if (!manager) return;
    const Rect& area = manager->infoTextDisplayArea();
    const float half = area.width() * 0.5f;
    _leftSide = Rect(area.x(), area.y(), half, area.height());
    _rightSide = Rect(area.x() + half, area.y(), half, area.height());
}

void ZarvikDebugMenu_TwoInfoColumns::RefreshText() {
    // Once this function has run, the right column counts as defined, even when the text it
    // returned is empty.
    if (_secondColoumTextFunction) {
        _secondColumnDebugInfo = _secondColoumTextFunction();
        _hasDefinedSecondColoumn = true;
    }
    ZarvikDebugMenu::RefreshText();
    ZarvikDebugMenuManager* manager = ZarvikDebugMenuManager::_pInstance();
    if (!manager) return;
    // Keeps the text clear of the vertical scroll bar: a side 300 wide with a bar 15 wide leaves
    // 300 - 20 = 280 for the text, and its height is calculated at that width.
    const float inset = static_cast<float>(manager->_pScrollBarWidth()) + 5.0f;
    auto column = [&](const Rect& side, bool defined, const std::string& text) {
        const float width = side.width() - inset;
        const float height = defined ? manager->_infoTextStyle.CalcHeight(text, width) : 0.0f;
        return Rect(side.x(), side.y(), width, height);
    };
    _leftTextContentRect = column(_leftSide, _hasTextDefined, _debugText);
    _rightTextContentRect = column(_rightSide, _hasDefinedSecondColoumn, _secondColumnDebugInfo);
}

void ZarvikDebugMenu_TwoInfoColumns::DrawInfoText() {
    ZarvikDebugMenuManager* manager = ZarvikDebugMenuManager::_pInstance();
    // The left text gates the whole area: without it the right column is not drawn either.
    if (!manager || !_hasTextDefined) return;
    _leftScrollPosition =
        GUI::BeginScrollView(_leftSide, _leftScrollPosition, _leftTextContentRect);
    GUI::Label(_leftTextContentRect, _debugText, manager->_infoTextStyle);
    GUI::EndScrollView();
    if (!_hasDefinedSecondColoumn) return;
    _rightScrollPosition =
        GUI::BeginScrollView(_rightSide, _rightScrollPosition, _rightTextContentRect);
    GUI::Label(_rightTextContentRect, _secondColumnDebugInfo, manager->_infoTextStyle);
    GUI::EndScrollView();
}
