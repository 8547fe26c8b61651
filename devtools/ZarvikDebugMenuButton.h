#pragma once

#include <memory>
#include <string>

#include "devtools/ZarvikDebugMenu.h"
#include "platform/math/Rect.h"

// A button of a debug page: a fixed caption, a caption function, or a navigation to
// another page. Each constructor takes the page's next button id.
class ZarvikDebugMenuButton : public ZarvikDebugMenu::IDpadUIButton,
                              public std::enable_shared_from_this<ZarvikDebugMenuButton> {
public:
    using DTextFunction = ZarvikDebugMenu::DTextFunction;
    using DAction = ZarvikDebugMenu::DAction;

    // A focus element inside a button: the parent's id, "_" and its own id; the parent's
    // page, depth 0, visible, and the rectangle set on it.
    class DpadUINestedButton {
    public:
        DpadUINestedButton(ZarvikDebugMenuButton* parentButton, const std::string& nestedId)
            : _parentButton(parentButton), _buttonId(parentButton->_pButtonId() + "_" + nestedId) {}
        const std::string& _pButtonId() const { return _buttonId; }
        ZarvikDebugMenu* _pMenu() const { return _parentButton->_pMenu(); }
        int _pDepth() const { return 0; }
        bool _pIsVisible() const { return true; }
        const platform::Rect& _pRect() const { return _rect; }
        void SetRect(const platform::Rect& rect) { _rect = rect; }

    private:
        ZarvikDebugMenuButton* _parentButton;
        std::string _buttonId;
        platform::Rect _rect;
    };

    ZarvikDebugMenuButton(ZarvikDebugMenu* page, std::string buttonText, DAction onPress);
    // The caption stays empty until first refreshed.
    ZarvikDebugMenuButton(ZarvikDebugMenu* page, DTextFunction getButtonText, DAction onPress);
    // The caption is the target's name now; pressing opens the target.
    ZarvikDebugMenuButton(ZarvikDebugMenu* page, std::shared_ptr<ZarvikDebugMenu> navigateTo);
    ~ZarvikDebugMenuButton() override = default;

    ZarvikDebugMenu* _pMenu() const override { return _parentMenu; }
    const std::string& _pButtonId() const override { return _buttonId; }
    void SetRect(const platform::Rect& rect) override { _buttonRect = rect; }

    // Refreshes the caption.
    virtual void OnShow() { RefreshText(); }
    // An empty immediate button at the index's grid place, with the caption over it.
    virtual void DrawButton(int index);
    // What a click does: the action, else the navigation; then the caption is refreshed.
    void Press();
    // Runs the caption function when there is one.
    void RefreshText();
    // The id and the button's type name: "{0} [{1}]".
    std::string ToString() const;

    const std::string& buttonText() const { return _buttonText; }
    const std::shared_ptr<ZarvikDebugMenu>& navigateToOnPress() const { return _navigateToOnPress; }
    const platform::Rect& buttonRect() const { return _buttonRect; }

private:
    ZarvikDebugMenu* _parentMenu;
    std::string _buttonId;
    std::string _buttonText;
    DTextFunction _getButtonText;
    DAction _onPress;
    std::shared_ptr<ZarvikDebugMenu> _navigateToOnPress;
    platform::Rect _buttonRect;
};
