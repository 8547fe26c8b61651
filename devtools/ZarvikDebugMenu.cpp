/*
 * Keeps a page's button list and information text, and draws both in immediate mode inside the
 * areas the manager provides. Button places are worked out afresh on each draw, but the scroll
 * views' content rectangles are cached. Show and a change of screen size rebuild them through
 * RecalculateSizes, while adding or removing a button or refreshing the text rebuilds just that
 * part. Layout and drawing return early without a manager instance; the button list itself works
 * before one exists.
 */
#include "devtools/ZarvikDebugMenu.h"

#include <algorithm>

#include "devtools/ZarvikDebugMenuButton.h"
#include "devtools/ZarvikDebugMenuManager.h"
#include "platform/gui/GUI.h"

using platform::GUI;
using platform::Rect;
using platform::Vector2;

ZarvikDebugMenu::ZarvikDebugMenu(std::string name, bool continuouslyRefreshInfoText)
    : _debugMenuName(std::move(name)), _continuouslyRefreshInfoText(continuouslyRefreshInfoText) {
    // Making the button calls GenerateButtonId on this page, which needs the name and the id
    // generator; both are initialised before the body runs.
    AddButton(MakeBackButton());
}

ZarvikDebugMenu::~ZarvikDebugMenu() = default;

std::shared_ptr<ZarvikDebugMenuButton> ZarvikDebugMenu::MakeBackButton() {
    return std::make_shared<ZarvikDebugMenuButton>(
        this, DTextFunction([this] { return _pBackButtonText(); }),
        DAction(&ZarvikDebugMenuManager::NavigateBack));
}

void ZarvikDebugMenu::AddButton(const std::shared_ptr<ZarvikDebugMenuButton>& button) {
    if (!button) return;
    if (std::find(_debugMenuButtons.begin(), _debugMenuButtons.end(), button) !=
        _debugMenuButtons.end())
        return;
    _debugMenuButtons.push_back(button);
    RecalculateButtonRect();
    // Show refreshes the captions of the buttons present at that moment, so one added to a showing
    // page has to be refreshed here, or its caption function would not have run yet.
    if (_isShowing) button->OnShow();
}

void ZarvikDebugMenu::RemoveButton(const std::shared_ptr<ZarvikDebugMenuButton>& button) {
    auto it = std::find(_debugMenuButtons.begin(), _debugMenuButtons.end(), button);
    if (it == _debugMenuButtons.end()) return;
    // The argument may refer to the list's own element, as it does when RemoveAllButtons passes
    // back(). The erase ends that element, so this copy keeps the button alive for the hook below.
    std::shared_ptr<ZarvikDebugMenuButton> removed = *it;
    _debugMenuButtons.erase(it);
    OnRemoveDpadUIButton(removed.get());
    RecalculateButtonRect();
}

void ZarvikDebugMenu::RemoveAllButtons() {
    while (!_debugMenuButtons.empty()) RemoveButton(_debugMenuButtons.back());
    AddButton(MakeBackButton());
}

std::shared_ptr<ZarvikDebugMenuButton> ZarvikDebugMenu::FindButtonByNavigateTo(
    const ZarvikDebugMenu* page) const {
    for (const auto& button : _debugMenuButtons)
        if (button->navigateToOnPress().get() == page) return button;
    return nullptr;
}

void ZarvikDebugMenu::AddInfoTextFunction(DTextFunction function, bool addTextRefreshButton) {
    _refreshTextAreaFunction = std::move(function);
    if (addTextRefreshButton)
        AddButton(std::make_shared<ZarvikDebugMenuButton>(this, "Refresh Info",
                                                          DAction([this] { RefreshText(); })));
}

void ZarvikDebugMenu::AddInfoAreaFunction(DDrawInfoAreaGUI callback) {
    _drawInfoAreaGUI = std::move(callback);
}

std::string ZarvikDebugMenu::GenerateButtonId() {
    return _debugMenuName + "_Button_" + std::to_string(_buttonIdGenerator._pNew());
}

std::optional<std::string> ZarvikDebugMenu::_pInfoText() {
    if (!_refreshTextAreaFunction) return std::nullopt;
    return _refreshTextAreaFunction();
}

void ZarvikDebugMenu::_pInfoText(const std::string& value) {
    // RefreshText both stores and measures text, so the value goes through it as a temporary
    // function. On a page with a text function the value lasts until the next RefreshText. Without
    // one, the restored function is empty, a refresh leaves _debugText alone and the value stays.
    DTextFunction saved = _refreshTextAreaFunction;
    _refreshTextAreaFunction = DTextFunction([value] { return value; });
    RefreshText();
    _refreshTextAreaFunction = saved;
}

std::string ZarvikDebugMenu::_pBackButtonText() const {
    return _overrideBackButtonText.empty() ? std::string("...") : _overrideBackButtonText;
}

int ZarvikDebugMenu::_pColumnCount() const {
    if (_isSingleColumn) return 1;
    ZarvikDebugMenuManager* manager = ZarvikDebugMenuManager::_pInstance();
    return manager ? manager->_pButtonColumnCountDefault() : 6;
}

int ZarvikDebugMenu::_pRowCount() const {
    ZarvikDebugMenuManager* manager = ZarvikDebugMenuManager::_pInstance();
    return manager ? manager->_pButtonRowCountDefault() : 4;
}

void ZarvikDebugMenu::Show(int depth) {
    OnPreShow();
    _isShowing = true;
    // Runs after OnPreShow, so buttons or text that a derived page sets up there are measured too.
    // Going back to a page also passes here, which returns both scroll offsets to zero.
    RecalculateSizes();
    // A caption refresh may change the list (a caption function is user code).
    auto buttons = _debugMenuButtons;
    for (const auto& button : buttons) button->OnShow();
    _menuDepth = depth;
    OnShown();
    _onShown.Invoke(this);
}

void ZarvikDebugMenu::Hide() {
    _isShowing = false;
    _menuDepth = -1;
    OnHidden();
    _onHidden.Invoke(this);
}

void ZarvikDebugMenu::RecalculateSizes() {
    _infoScrollPosition = Vector2(0, 0);
    _buttonScrollPosition = Vector2(0, 0);
    RefreshText();
    RecalculateButtonRect();
}

void ZarvikDebugMenu::RecalculateButtonRect() {
    ZarvikDebugMenuManager* manager = ZarvikDebugMenuManager::_pInstance();
    if (!manager) return;
    Rect all;
    for (int i = 0; i < static_cast<int>(_debugMenuButtons.size()); ++i) {
        Rect r = manager->GetButtonPosition(i, this);
        // The first rectangle starts the union; merging it with the default Rect would let that
        // one's edges into the result. With buttons spanning x 10 to 660, a scroll bar 15 wide
        // leaves 650 - (15 + 5) = 630.
        all = i == 0 ? r
                     : Rect::MinMaxRect(
                           std::min(all.xMin(), r.xMin()), std::min(all.yMin(), r.yMin()),
                           std::max(all.xMax(), r.xMax()), std::max(all.yMax(), r.yMax()));
    }
    all.width(all.width() - (static_cast<float>(manager->_pScrollBarWidth()) + 5.0f));
    _buttonRect = all;
}

Rect ZarvikDebugMenu::TextContentRect(const Rect& area, const std::string* text) {
    ZarvikDebugMenuManager* manager = ZarvikDebugMenuManager::_pInstance();
    if (!manager) return Rect();
    Rect r = area;
    r.width(r.width() - (static_cast<float>(manager->_pScrollBarWidth()) + 5.0f));
    if (text) {
        Vector2 size = manager->_infoTextStyle.CalcSize(*text);
        r.width(size.x + 1.0f);
        r.height(size.y);
    }
    return r;
}

void ZarvikDebugMenu::RefreshText() {
    if (_refreshTextAreaFunction) {
        _debugText = _refreshTextAreaFunction();
        // No code in this class sets this back to false, so once a page has had text, DrawInfoText
        // prefers it to the drawing callback.
        _hasTextDefined = true;
    }
    ZarvikDebugMenuManager* manager = ZarvikDebugMenuManager::_pInstance();
    if (!manager) return;
    _textContentRect =
        TextContentRect(manager->infoTextDisplayArea(), _hasTextDefined ? &_debugText : nullptr);
}

void ZarvikDebugMenu::DrawPage() {
    ZarvikDebugMenuManager* manager = ZarvikDebugMenuManager::_pInstance();
    if (!manager) return;
    GUI::Label(manager->_menuTitleArea(), _debugMenuName, manager->_titleTextStyle);
    DrawButtons();
    DrawInfoText();
    // Refreshed after drawing, so this pass uses a text and a rectangle that belong together, and
    // the new text appears in the next one.
    if (_continuouslyRefreshInfoText) RefreshText();
}

void ZarvikDebugMenu::DrawButtons() {
    ZarvikDebugMenuManager* manager = ZarvikDebugMenuManager::_pInstance();
    if (!manager) return;
    _buttonScrollPosition =
        GUI::BeginScrollView(manager->_menuButtonArea(), _buttonScrollPosition, _buttonRect);
    GUI::enabled(true);
    // A press may change the page's buttons; this pass draws the ones it started with.
    auto buttons = _debugMenuButtons;
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) buttons[i]->DrawButton(i);
    // The free places of the grid are filled with disabled buttons at half alpha. A 6 by 4 grid
    // with 10 buttons draws fillers at indices 10 to 23; with 24 or more buttons the loop does not
    // run, and the extra rows are reached by scrolling.
    GUI::enabled(false);
    platform::Color colour = GUI::color();
    GUI::color(platform::Color(colour.r, colour.g, colour.b, 0.5f));
    const int grid = _pColumnCount() * _pRowCount();
    for (int i = static_cast<int>(buttons.size()); i < grid; ++i)
        GUI::Button(manager->GetButtonPosition(i, this), "");
    GUI::color(colour);
    GUI::enabled(true);
    GUI::EndScrollView();
}

void ZarvikDebugMenu::DrawInfoText() {
    ZarvikDebugMenuManager* manager = ZarvikDebugMenuManager::_pInstance();
    if (!manager) return;
    const Rect& area = manager->infoTextDisplayArea();
    GUI::BeginGroup(area);
    _infoScrollPosition =
        GUI::BeginScrollView(Rect(0, 0, area.width(), area.height()), _infoScrollPosition,
                             Rect(0, 0, _textContentRect.width(), _textContentRect.height()));
    if (_hasTextDefined)
        GUI::Label(Rect(0, 0, _textContentRect.width(), _textContentRect.height()), _debugText,
                   manager->_infoTextStyle);
    else if (_drawInfoAreaGUI)
        _drawInfoAreaGUI(_textContentRect, manager->_infoTextStyle);
    GUI::EndScrollView();
    GUI::EndGroup();
}
