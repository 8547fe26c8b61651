#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/SimpleIntegerIdGenerator.h"
#include "platform/core/Delegate.h"
#include "platform/core/Event.h"
#include "platform/gui/GUIStyle.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

class ZarvikDebugMenuButton;

// A developer page of the debug menu: a title, a scrolling grid of buttons (the back
// button first) and a scrolling information text. Pages are laid out and shown by the
// ZarvikDebugMenuManager; any subsystem may build one and register it as a root page.
class ZarvikDebugMenu {
public:
    // Page texts end their lines with a line feed followed by a carriage return.
    static constexpr const char* NEW_LINE = "\n\r";
    static constexpr const char* TAB = "\t";
    static constexpr const char* DOUBLE_TAB = "\t\t";

    using DTextFunction = platform::Delegate<std::string()>;
    using DAction = platform::Delegate<void()>;
    // Draws the information area itself when the page has no text: (area, text style).
    using DDrawInfoAreaGUI =
        platform::Delegate<void(const platform::Rect&, const platform::GUIStyle&)>;

    // A button as a focus-navigation element.
    class IDpadUIButton {
    public:
        virtual ~IDpadUIButton() = default;
        virtual ZarvikDebugMenu* _pMenu() const = 0;
        virtual const std::string& _pButtonId() const = 0;
        virtual void SetRect(const platform::Rect& rect) = 0;
    };

    // An empty page with its back button, which navigates back.
    explicit ZarvikDebugMenu(std::string name, bool continuouslyRefreshInfoText = false);
    virtual ~ZarvikDebugMenu();
    ZarvikDebugMenu(const ZarvikDebugMenu&) = delete;
    ZarvikDebugMenu& operator=(const ZarvikDebugMenu&) = delete;

    // Ignored when the page holds the button already; a showing page shows its caption at
    // once.
    void AddButton(const std::shared_ptr<ZarvikDebugMenuButton>& button);
    void RemoveButton(const std::shared_ptr<ZarvikDebugMenuButton>& button);
    // Removes every button, last first, then adds a fresh back button (its id numbering
    // goes on from the last).
    void RemoveAllButtons();
    std::shared_ptr<ZarvikDebugMenuButton> FindButtonByNavigateTo(
        const ZarvikDebugMenu* page) const;
    // With addTextRefreshButton a "Refresh Info" button re-runs the text.
    void AddInfoTextFunction(DTextFunction function, bool addTextRefreshButton = true);
    void AddInfoAreaFunction(DDrawInfoAreaGUI callback);
    // The page name, "_Button_" and the next number of the page's generator.
    std::string GenerateButtonId();

    // The function's text now; none without a function.
    std::optional<std::string> _pInfoText();
    // Shows the value until the next refresh, after which the function's text returns.
    void _pInfoText(const std::string& value);
    // The override when set, else "...".
    std::string _pBackButtonText() const;
    int _pColumnCount() const;
    int _pRowCount() const;
    bool _pIsShowing() const { return _isShowing; }
    bool _pIsSingleColumn() const { return _isSingleColumn; }
    void _pIsSingleColumn(bool value) { _isSingleColumn = value; }
    bool _pContinuouslyRefreshInfoText() const { return _continuouslyRefreshInfoText; }
    void _pContinuouslyRefreshInfoText(bool value) { _continuouslyRefreshInfoText = value; }
    const std::string& _pOverrideBackButtonText() const { return _overrideBackButtonText; }
    void _pOverrideBackButtonText(std::string value) { _overrideBackButtonText = std::move(value); }

    void Show(int depth);
    void Hide();

    // Read access for the manager, the pages built on this one and tests.
    const std::string& debugMenuName() const { return _debugMenuName; }
    const std::vector<std::shared_ptr<ZarvikDebugMenuButton>>& buttons() const {
        return _debugMenuButtons;
    }
    const std::string& debugText() const { return _debugText; }
    bool hasTextDefined() const { return _hasTextDefined; }
    platform::Vector2 infoScrollPosition() const { return _infoScrollPosition; }
    platform::Vector2 buttonScrollPosition() const { return _buttonScrollPosition; }
    void infoScrollPosition(platform::Vector2 value) { _infoScrollPosition = value; }
    void buttonScrollPosition(platform::Vector2 value) { _buttonScrollPosition = value; }
    const platform::Rect& textContentRect() const { return _textContentRect; }
    const platform::Rect& buttonRect() const { return _buttonRect; }
    int menuDepth() const { return _menuDepth; }

    // Raised after show and hide, with the page.
    platform::Event<ZarvikDebugMenu*> _onShown;
    platform::Event<ZarvikDebugMenu*> _onHidden;

    // The draw pass: title, buttons, information text.
    virtual void DrawPage();
    // Scroll offsets back to zero, the text refreshed, the button content rebuilt.
    virtual void RecalculateSizes();
    virtual void OnPreShow() {}
    virtual void OnShown() {}
    virtual void OnHidden() {}
    virtual void RefreshText();
    virtual void DrawButtons();
    virtual void DrawInfoText();
    virtual void OnRenderDpadUIButton(ZarvikDebugMenuButton* /*button*/,
                                      const platform::Rect& /*rect*/) {}
    virtual void OnRemoveDpadUIButton(ZarvikDebugMenuButton* /*button*/) {}

protected:
    // The rectangle that holds every button of the page, made narrower by the scroll bar.
    void RecalculateButtonRect();
    // The text content rectangle for `text` in the information style, started from `area`.
    static platform::Rect TextContentRect(const platform::Rect& area, const std::string* text);

    std::string _debugMenuName;
    std::vector<std::shared_ptr<ZarvikDebugMenuButton>> _debugMenuButtons;
    ZarvikEngine::SimpleIntegerIdGenerator _buttonIdGenerator;
    DTextFunction _refreshTextAreaFunction;
    DDrawInfoAreaGUI _drawInfoAreaGUI;
    std::string _debugText;
    bool _hasTextDefined = false;
    platform::Vector2 _infoScrollPosition;
    platform::Vector2 _buttonScrollPosition;
    platform::Rect _textContentRect;
    platform::Rect _buttonRect;
    bool _isShowing = false;
    bool _isSingleColumn = false;
    bool _continuouslyRefreshInfoText = false;
    std::string _overrideBackButtonText;
    int _menuDepth = -1;

private:
    std::shared_ptr<ZarvikDebugMenuButton> MakeBackButton();
};
