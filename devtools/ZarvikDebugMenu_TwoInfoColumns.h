#pragma once

#include <string>

#include "devtools/ZarvikDebugMenu.h"

// A page whose information area holds two texts side by side, each in its own scroll view.
class ZarvikDebugMenu_TwoInfoColumns : public ZarvikDebugMenu {
public:
    using ZarvikDebugMenu::AddInfoTextFunction;
    using ZarvikDebugMenu::ZarvikDebugMenu;

    // Both columns' functions; with addTextRefreshButton a "Refresh Info" button.
    void AddInfoTextFunction(DTextFunction leftFunction, DTextFunction rightFunction,
                             bool addTextRefreshButton = true);

    // Halves the padded information area into the two sides.
    void OnPreShow() override;
    void RefreshText() override;
    void DrawInfoText() override;

    const std::string& secondColumnDebugInfo() const { return _secondColumnDebugInfo; }
    bool hasDefinedSecondColumn() const { return _hasDefinedSecondColoumn; }
    const platform::Rect& leftSide() const { return _leftSide; }
    const platform::Rect& rightSide() const { return _rightSide; }
    const platform::Rect& leftTextContentRect() const { return _leftTextContentRect; }
    const platform::Rect& rightTextContentRect() const { return _rightTextContentRect; }

protected:
    DTextFunction _secondColoumTextFunction;
    std::string _secondColumnDebugInfo;
    bool _hasDefinedSecondColoumn = false;
    platform::Rect _leftSide;
    platform::Rect _rightSide;
    platform::Vector2 _leftScrollPosition;
    platform::Rect _leftTextContentRect;
    platform::Vector2 _rightScrollPosition;
    platform::Rect _rightTextContentRect;
};
