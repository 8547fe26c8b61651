#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/gui/GUIFont.h"
#include "platform/gui/GUIStyle.h"
#include "platform/math/Rect.h"
#include "platform/render/Texture.h"

class ZarvikDebugMenu;
class ZarvikDebugMenuButton;

// Lays the debug pages out on the screen, keeps the stack of open pages and the static
// list of root pages, and opens and closes the menu with a UI-input block.
//
// The game never opens the menu: the per-frame update and the GUI hook act only while the
// developer hooks are switched on (a developer build of the executable does so). Then a
// launch input held for _holdTimeToShowMenu opens the menu, and the top page of the stack
// is drawn over a dark backdrop. Everything else (pages, buttons, layout, navigation) works
// with the hooks off too.
class ZarvikDebugMenuManager : public platform::Behaviour {
public:
    static constexpr const char* LOG_TAG = "[ZarvikDebugMenuManager] ";
    static constexpr const char* DEBUG_MENU_VERSION = "1.0";
    static constexpr float TEXT_AREA_PADDING = 5.0f;
    static constexpr const char* DPADUI_BUTTON_NAME_DEFAULT = "Submit";
    static constexpr const char* DPADUI_BUTTON_NAME = "Submit";
    static constexpr const char* MONOSPACE_FONT_NAME = "Droid Sans Mono";

    ZarvikDebugMenuManager();
    ~ZarvikDebugMenuManager() override;

    static ZarvikDebugMenuManager* _pInstance();
    // Root pages in registration order; filled whether or not a manager exists.
    static const std::vector<std::shared_ptr<ZarvikDebugMenu>>& _rootMenus();
    // A second registration of the same page changes nothing.
    static void RegisterRootDebugMenu(const std::shared_ptr<ZarvikDebugMenu>& page);
    // Removes the first root page of that name, or that page; nothing when absent.
    static void UnregisterRootDebugMenu(const std::string& pageName);
    static void UnregisterRootDebugMenu(const std::shared_ptr<ZarvikDebugMenu>& page);
    static bool HasRootDebugMenu(const std::string& pageName);
    // Closes the top page when a manager exists.
    static void NavigateBack();

    // Developer builds switch these on: the update runs the launch checks and the GUI hook
    // draws the open page.
    static bool _pDeveloperHooks();
    static void _pDeveloperHooks(bool value);

    void ExitAllMenus();
    // Pushes and shows the page; the page below stays showing.
    void NavigateTo(const std::shared_ptr<ZarvikDebugMenu>& page);
    // Hides and pops the top page; the page below is shown again, or, with none left, the
    // UI input block is withdrawn.
    void NavigateToPrevious();
    void ShowMenu(const std::shared_ptr<ZarvikDebugMenu>& page, bool isNavigateBack);
    // Hides the page only when isNavigateBack is set.
    void HideMenu(const std::shared_ptr<ZarvikDebugMenu>& page, bool isNavigateBack);

    // The grid place of a button index, relative to the button scroll view; a missing page
    // stands for the default counts.
    platform::Rect GetButtonPosition(int index, const ZarvikDebugMenu* page) const;
    float GetButtonWidth(const ZarvikDebugMenu* page) const;
    float GetButtonHeight(const ZarvikDebugMenu* page) const;
    // A rectangle in screen fractions to pixels.
    platform::Rect DecimaltoScreenRect(const platform::Rect& rect) const;
    void RecalculateMenuSizes();
    void Initialise();
    // Opens the menu on the main page, whose buttons are rebuilt, and blocks UI input.
    void OnShow();
    void AddAssetLoggerMenu();

    bool IsMenuLaunchInputHeld_Keyboard() const;
    bool IsMenuLaunchInputHeld_TouchScreen() const;
    bool IsMenuLaunchInputHeld_AppleTV() const;

    // Focus-navigation stubs.
    void OnRenderDpadUIButton(ZarvikDebugMenuButton* /*button*/, const platform::Rect& /*rect*/) {}
    bool IsDpadUIButtonPressed() const { return false; }
    void OnDpadUIButtonsChanged() {}

    float _pVirtualSizeScale() const;
    int _pScrollBarWidth() const;
    bool _pIsShowing() const { return !_navigationStack.empty(); }
    int _pButtonColumnCountDefault() const { return _buttonColoumns; }
    int _pButtonRowCountDefault() const { return _buttonRows; }

    const platform::Rect& _menuTitleArea() const { return menuTitleArea_; }
    const platform::Rect& _menuInfoDisplayArea() const { return menuInfoDisplayArea_; }
    const platform::Rect& _menuButtonArea() const { return menuButtonArea_; }
    const platform::Rect& infoTextDisplayArea() const { return _infoTextDisplayArea; }
    const std::vector<std::shared_ptr<ZarvikDebugMenu>>& navigationStack() const {
        return _navigationStack;
    }
    const std::shared_ptr<ZarvikDebugMenu>& mainMenu() const { return _mainMenu; }
    platform::Texture2D* blackPixel() const { return _blackPixel.get(); }
    bool initialised() const { return _initialised; }

    // Designer-set. The areas are fractions of the screen (x, y, width, height).
    float _virtualScreenHeight = 768.0f;
    platform::Rect _titleArea{0.0f, 0.0f, 1.0f, 0.06f};
    platform::Rect _infoDisplayArea{0.0f, 0.56f, 1.0f, 0.44f};
    platform::Rect _buttonArea{0.0f, 0.06f, 1.0f, 0.5f};
    int _buttonColoumns = 6;
    int _buttonRows = 4;
    float _holdTimeToShowMenu = 0.5f;
    float _buttonSpacing = 5.0f;
    float _scrollBarWidth = 20.0f;
    platform::GUIStyle _titleTextStyle;
    platform::GUIStyle _infoTextStyle;
    std::shared_ptr<platform::GUIFont> _monoSpaceFont;
    platform::GUIStyle _buttonTextStyle;
    std::shared_ptr<platform::GUISkin> _debugMenuSkin;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    platform::Rect _infoTextDisplayArea;
    platform::Rect menuTitleArea_;
    platform::Rect menuInfoDisplayArea_;
    platform::Rect menuButtonArea_;
    float _menuTimer = 0.0f;
    std::shared_ptr<ZarvikDebugMenu> _mainMenu;
    std::vector<std::shared_ptr<ZarvikDebugMenu>> _navigationStack;
    platform::Ref<platform::Texture2D> _blackPixel;
    float _titleTextFontHeight = -1.0f;
    float _infoTextFontHeight = -1.0f;
    float _buttonTextFont = -1.0f;
    float _lastScreenWidth = -1.0f;
    float _lastScreenHeight = -1.0f;
    bool _initialised = false;
};
