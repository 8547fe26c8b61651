/*
 * Runs the debug menu: it keeps the navigation stack, watches for a launch input, computes the
 * screen layout and draws the page on top of the stack. Awake claims the single instance, Start
 * builds the built-in pages, and Update times how long a launch input is held before OnShow
 * rebuilds the main page and pushes it. A UI input block is requested at that point and released
 * when the stack is empty again. Root pages live in static storage apart from the instance, so
 * they can be registered before a manager exists.
 */
#include "devtools/ZarvikDebugMenuManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "app/UiInputBlocker.h"
#include "devtools/AssetLogger.h"
#include "devtools/MainProfiler.h"
#include "devtools/ZarvikDebugMenu.h"
#include "devtools/ZarvikDebugMenuButton.h"
#include "devtools/ZarvikDebugMenu_BuildInfo.h"
#include "devtools/ZarvikDebugMenu_MainMenu.h"
#include "devtools/ZarvikDebugMenu_SceneHierarchy.h"
#include "devtools/ZarvikDebugMenu_SystemInfo.h"
#include "foundation/FileHelper.h"
#include "foundation/StaticResets.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/LoadedObjects.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/gui/GUI.h"
#include "platform/gui/ImmediateGui.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/text/DateTime.h"

using platform::Rect;

VEMLAK_REGISTER_TYPE(ZarvikDebugMenuManager, "ZarvikDebugMenuManager", "ZarvikDebugMenuManager") {
    type.Base<platform::Behaviour>()
        .Field("_virtualScreenHeight", &ZarvikDebugMenuManager::_virtualScreenHeight)
        .Field("_buttonColoumns", &ZarvikDebugMenuManager::_buttonColoumns)
        .Field("_buttonRows", &ZarvikDebugMenuManager::_buttonRows)
        .Field("_holdTimeToShowMenu", &ZarvikDebugMenuManager::_holdTimeToShowMenu)
        .Field("_buttonSpacing", &ZarvikDebugMenuManager::_buttonSpacing)
        .Field("_scrollBarWidth", &ZarvikDebugMenuManager::_scrollBarWidth);
}

namespace {

struct ManagerStatics {
    platform::Ref<ZarvikDebugMenuManager> instance;
    std::vector<std::shared_ptr<ZarvikDebugMenu>> rootMenus;
    bool developerHooks = false;
};

ManagerStatics& S() {
    return ResettableStatic<ManagerStatics>();
}

// "asset_report_{0:dd-MM-yy_HH.mm.ss}.txt" with the local time.
std::string AssetReportFileName() {
    return fmt::format("asset_report_{}.txt",
                       platform::DateTime::Now().ToString("dd-MM-yy_HH.mm.ss"));
}

// The file holds exactly the text, so a report that did not reach the disk is not shown as
// saved.
bool WrittenWhole(const std::string& path, const std::string& text) {
    // The error_code overload reports a missing file through ec instead of throwing, and that
    // counts as not written. The comparison is in bytes, so it needs WriteTextFile to store the
    // text unchanged, without converted line ends.
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    return !ec && size == text.size();
}

}  // namespace

ZarvikDebugMenuManager::ZarvikDebugMenuManager() {
    // The values a designer would set on the scene object.
    _titleTextStyle.fontSize = 24;
    _titleTextStyle.alignment = platform::TextAnchor::MiddleCenter;
    _infoTextStyle.fontSize = 12;
    _infoTextStyle.richText = true;
    _infoTextStyle.clipping = true;
    _buttonTextStyle.fontSize = 12;
    _buttonTextStyle.alignment = platform::TextAnchor::MiddleCenter;
    _buttonTextStyle.wordWrap = true;
    _buttonTextStyle.padding = {3.0f, 3.0f, 3.0f, 3.0f};
    // A separate copy: RecalculateMenuSizes writes scroll bar and slider sizes into this skin, and
    // the default one keeps its own.
    _debugMenuSkin = std::make_shared<platform::GUISkin>(platform::GUISkin::Default());
}

ZarvikDebugMenuManager::~ZarvikDebugMenuManager() = default;

ZarvikDebugMenuManager* ZarvikDebugMenuManager::_pInstance() {
    return S().instance.get();
}

const std::vector<std::shared_ptr<ZarvikDebugMenu>>& ZarvikDebugMenuManager::_rootMenus() {
    return S().rootMenus;
}

// Duplicates are judged by pointer, so two distinct pages may share a name; removal by name then
// takes the first one registered. A page registered while the menu is open gets its main-menu
// button the next time OnShow rebuilds the main page.
void ZarvikDebugMenuManager::RegisterRootDebugMenu(const std::shared_ptr<ZarvikDebugMenu>& page) {
    if (!page) return;
    auto& roots = S().rootMenus;
    if (std::find(roots.begin(), roots.end(), page) == roots.end()) roots.push_back(page);
}

void ZarvikDebugMenuManager::UnregisterRootDebugMenu(const std::string& pageName) {
    auto& roots = S().rootMenus;
    auto it = std::find_if(roots.begin(), roots.end(),
                           [&](const auto& page) { return page->debugMenuName() == pageName; });
    if (it != roots.end()) roots.erase(it);
}

void ZarvikDebugMenuManager::UnregisterRootDebugMenu(const std::shared_ptr<ZarvikDebugMenu>& page) {
    auto& roots = S().rootMenus;
    auto it = std::find(roots.begin(), roots.end(), page);
    if (it != roots.end()) roots.erase(it);
}

bool ZarvikDebugMenuManager::HasRootDebugMenu(const std::string& pageName) {
    const auto& roots = S().rootMenus;
    return std::any_of(roots.begin(), roots.end(),
                       [&](const auto& page) { return page->debugMenuName() == pageName; });
}

void ZarvikDebugMenuManager::NavigateBack() {
    if (ZarvikDebugMenuManager* manager = _pInstance()) manager->NavigateToPrevious();
}

bool ZarvikDebugMenuManager::_pDeveloperHooks() {
    return S().developerHooks;
}

void ZarvikDebugMenuManager::_pDeveloperHooks(bool value) {
    S().developerHooks = value;
}

// Goes through NavigateToPrevious for each level, so the pages get their hide events and the last
// step releases the input block. The page beneath a closed one is shown again before it is closed
// in turn.
void ZarvikDebugMenuManager::ExitAllMenus() {
    while (!_navigationStack.empty()) NavigateToPrevious();
}

void ZarvikDebugMenuManager::NavigateTo(const std::shared_ptr<ZarvikDebugMenu>& page) {
    if (!page) return;
    // The page below is not hidden; it stays marked as showing while the new one covers it. The
    // push comes before ShowMenu because the depth is the page's index on the stack: 0 for the
    // main page, 1 for a root page opened from it.
    _navigationStack.push_back(page);
    ShowMenu(page, false);
}

void ZarvikDebugMenuManager::NavigateToPrevious() {
    if (_navigationStack.empty()) return;
    // Copied so that the page outlives the pop even if the stack held its last reference. The page
    // below is then shown again, which refreshes its text and captions, as these may have changed
    // while it was covered.
    std::shared_ptr<ZarvikDebugMenu> top = _navigationStack.back();
    top->Hide();
    _navigationStack.pop_back();
    if (_navigationStack.empty())
        UiInputBlocker::RequestInputBlocked(false, this, 0);
    else
        ShowMenu(_navigationStack.back(), true);
}

void ZarvikDebugMenuManager::ShowMenu(const std::shared_ptr<ZarvikDebugMenu>& page,
                                      bool /*isNavigateBack*/) {
    if (!page) return;
    auto it = std::find(_navigationStack.begin(), _navigationStack.end(), page);
    page->Show(static_cast<int>(it - _navigationStack.begin()));
}

void ZarvikDebugMenuManager::HideMenu(const std::shared_ptr<ZarvikDebugMenu>& page,
                                      bool isNavigateBack) {
    if (page && isNavigateBack) page->Hide();
}

// c columns have c + 1 gaps, counting both outer edges. An area 670 wide with spacing 10 and 6
// columns gives (670 - 70) / 6 = 100 for each button.
float ZarvikDebugMenuManager::GetButtonWidth(const ZarvikDebugMenu* page) const {
    const float c = static_cast<float>(page ? page->_pColumnCount() : _buttonColoumns);
    return (menuButtonArea_.width() - _buttonSpacing * (c + 1.0f)) / c;
}

float ZarvikDebugMenuManager::GetButtonHeight(const ZarvikDebugMenu* page) const {
    const float r = static_cast<float>(page ? page->_pRowCount() : _buttonRows);
    return (menuButtonArea_.height() - _buttonSpacing * (r + 1.0f)) / r;
}

// Fills rows from left to right, relative to the button area, since the result is used inside its
// scroll view. With buttons of 100 by 50, spacing 10 and 6 columns, index 7 is column 1 of row 1,
// at x 10 + 110 = 120 and y 10 + 60 = 70. An index past the last row lands below the area and is
// reached by scrolling.
Rect ZarvikDebugMenuManager::GetButtonPosition(int index, const ZarvikDebugMenu* page) const {
    const int c = page ? page->_pColumnCount() : _buttonColoumns;
    const float w = GetButtonWidth(page);
    const float h = GetButtonHeight(page);
    const float p = _buttonSpacing;
    return Rect(p + (w + p) * static_cast<float>(index % c),
                p + (h + p) * static_cast<float>(index / c), w, h);
}

Rect ZarvikDebugMenuManager::DecimaltoScreenRect(const Rect& rect) const {
    const float w = static_cast<float>(platform::Screen::width());
    const float h = static_cast<float>(platform::Screen::height());
    return Rect(rect.x() * w, rect.y() * h, rect.width() * w, rect.height() * h);
}

float ZarvikDebugMenuManager::_pVirtualSizeScale() const {
    return static_cast<float>(platform::Screen::height()) / _virtualScreenHeight;
}

int ZarvikDebugMenuManager::_pScrollBarWidth() const {
    return static_cast<int>(std::floor(_pVirtualSizeScale() * _scrollBarWidth));
}

void ZarvikDebugMenuManager::RecalculateMenuSizes() {
    menuTitleArea_ = DecimaltoScreenRect(_titleArea);
    menuInfoDisplayArea_ = DecimaltoScreenRect(_infoDisplayArea);
    menuButtonArea_ = DecimaltoScreenRect(_buttonArea);
    const float pad = TEXT_AREA_PADDING;
    _infoTextDisplayArea =
        Rect(menuInfoDisplayArea_.x() + pad, menuInfoDisplayArea_.y() + pad,
             menuInfoDisplayArea_.width() - 2 * pad, menuInfoDisplayArea_.height() - 2 * pad);
    const float s = _pVirtualSizeScale();
    // The authored sizes are captured at initialisation; before it the styles stay.
    auto scale = [s](platform::GUIStyle& style, float authored) {
        if (authored >= 0.0f) style.fontSize = static_cast<int>(std::floor(s * authored));
    };
    scale(_titleTextStyle, _titleTextFontHeight);
    scale(_infoTextStyle, _infoTextFontHeight);
    scale(_buttonTextStyle, _buttonTextFont);
    if (_debugMenuSkin) {
        const float t = static_cast<float>(_pScrollBarWidth());
        platform::GUISkin& skin = *_debugMenuSkin;
        skin.horizontalScrollbar.fixedHeight = t;
        skin.horizontalScrollbarThumb.fixedHeight = t;
        skin.verticalScrollbar.fixedWidth = t;
        skin.verticalScrollbarThumb.fixedWidth = t;
        skin.horizontalSlider.fixedHeight = t;
        skin.horizontalSliderThumb.fixedHeight = t;
        skin.verticalSlider.fixedWidth = t;
        skin.verticalSliderThumb.fixedWidth = t;
    }
    // Refreshing a page runs its text function, which may navigate and so alter the stack; the
    // loop therefore walks a copy.
    auto stack = _navigationStack;
    for (const auto& page : stack) page->RecalculateSizes();
    _lastScreenWidth = static_cast<float>(platform::Screen::width());
    _lastScreenHeight = static_cast<float>(platform::Screen::height());
}

// Builds the font and the pages once; the flag is set first, so a second call returns at once. The
// main page is kept out of the root list, because OnShow gives it a button for each root. The
// roots added here follow those registered earlier.
void ZarvikDebugMenuManager::Initialise() {
    if (_initialised) return;
    _initialised = true;
    // Outside the GUI frame, so the faces are in the atlas before the first measurement.
    platform::ImmediateGui::EnsureExtraFonts();
    _monoSpaceFont = platform::GUIFont::CreateDynamicFontFromOSFont(MONOSPACE_FONT_NAME,
                                                                    _infoTextStyle.fontSize);
    _infoTextStyle.font = _monoSpaceFont;

    _mainMenu = std::make_shared<ZarvikDebugMenu_MainMenu>("MAIN DEBUG MENU");
    RegisterRootDebugMenu(std::make_shared<ZarvikDebugMenu_SystemInfo>("SYSTEM INFO"));
    RegisterRootDebugMenu(std::make_shared<ZarvikDebugMenu_BuildInfo>("BUILD INFO"));
    RegisterRootDebugMenu(std::make_shared<ZarvikDebugMenu_SceneHierarchy>("SCENE HIERARCHY"));

    // The build index is captured by value, since the loop variable is gone by the time of a
    // press. The caption is the file name without folder and extension: "Scenes/Town.scene"
    // becomes "Town".
    auto loader = std::make_shared<ZarvikDebugMenu>("SCENE LOADER");
    for (int i = 0; i < platform::SceneManager::sceneCountInBuildSettings(); ++i) {
        std::string path = platform::SceneManager::GetScenePathByBuildIndex(i);
        loader->AddButton(std::make_shared<ZarvikDebugMenuButton>(
            loader.get(), std::filesystem::path(path).stem().string(),
            ZarvikDebugMenu::DAction(
                [i] { platform::SceneManager::LoadScene(i, platform::LoadSceneMode::Single); })));
    }
    RegisterRootDebugMenu(loader);
    AddAssetLoggerMenu();

    platform::Texture2D* black = platform::Texture2D::Create(1, 1, "DebugMenuBlackPixel");
    black->SetPixel(0, 0, platform::Color::black());
    black->Apply();
    _blackPixel = platform::Ref(black);

    // These captures must precede RecalculateMenuSizes, which skips a style whose captured size is
    // negative and overwrites the style's own size otherwise.
    _titleTextFontHeight = static_cast<float>(_titleTextStyle.fontSize);
    _infoTextFontHeight = static_cast<float>(_infoTextStyle.fontSize);
    _buttonTextFont = static_cast<float>(_buttonTextStyle.fontSize);
    RecalculateMenuSizes();
}

// Rebuilds the main page at each opening, so that it reflects the current root list: the back
// button first, then the profiler switch, then the roots in registration order. Does nothing until
// Initialise has made the main page.
void ZarvikDebugMenuManager::OnShow() {
    if (!_mainMenu) return;
    _mainMenu->RemoveAllButtons();
    _mainMenu->AddButton(std::make_shared<ZarvikDebugMenuButton>(
        _mainMenu.get(), ZarvikDebugMenu::DTextFunction([] {
            return std::string(ZarvikEngine::MainProfiler::_pInstance()->_pIsEnabled()
                                   ? "PROFILER [X]"
                                   : "PROFILER [ ]");
        }),
        ZarvikDebugMenu::DAction([] {
            auto* profiler = ZarvikEngine::MainProfiler::_pInstance();
            profiler->_pIsEnabled(!profiler->_pIsEnabled());
        })));
    auto roots = S().rootMenus;
    for (const auto& root : roots)
        _mainMenu->AddButton(std::make_shared<ZarvikDebugMenuButton>(_mainMenu.get(), root));
    NavigateTo(_mainMenu);
    UiInputBlocker::RequestInputBlocked(true, this, 0);
}

void ZarvikDebugMenuManager::AddAssetLoggerMenu() {
    auto page = std::make_shared<ZarvikDebugMenu>("ASSET REPORT");
    // The actions hold a raw pointer because the page owns its buttons; a shared pointer here
    // would form a cycle and keep the page alive for good.
    ZarvikDebugMenu* p = page.get();
    using DAction = ZarvikDebugMenu::DAction;
    using DTextFunction = ZarvikDebugMenu::DTextFunction;
    page->AddButton(std::make_shared<ZarvikDebugMenuButton>(
        p, "Show asset report",
        DAction([p] { p->_pInfoText(AssetLogger::CreateSnapshot()->ToString(false)); })));
    page->AddButton(std::make_shared<ZarvikDebugMenuButton>(
        p, "Save asset report to file", DAction([p] {
            std::string text = AssetLogger::CreateSnapshot()->ToString(false);
            std::string path = (std::filesystem::path(platform::Application::persistentDataPath()) /
                                AssetReportFileName())
                                   .string();
            FileHelper::WriteTextFile(path, text);
            p->_pInfoText(WrittenWhole(path, text) ? fmt::format("File saved to \"{}\"", path)
                                                   : fmt::format("File not saved to \"{}\"", path));
        })));
    page->AddButton(std::make_shared<ZarvikDebugMenuButton>(
        p, "Unload unused assets", DAction([p] {
            const int before = platform::LoadedObjects::CountAll();
            platform::Resources::UnloadUnusedAssets();
            const int after = platform::LoadedObjects::CountAll();
            p->_pInfoText(fmt::format("Assets unloaded: {}", before - after));
        })));
    // Slots run from 0 to 2 and are captioned 1 to 3. The save caption is a function, so the
    // refresh that follows a press picks up the newly saved snapshot. When there is no diff, an
    // empty text replaces whatever was shown.
    for (int slot = 0; slot < 3; ++slot) {
        page->AddButton(std::make_shared<ZarvikDebugMenuButton>(
            p, DTextFunction([slot] {
                auto saved = AssetLogger::GetSavedSnapshot(slot);
                return saved ? fmt::format("Save snapshot {}\n{}", slot + 1,
                                           saved->_timeStamp().ToString())
                             : fmt::format("Save snapshot {}", slot + 1);
            }),
            DAction([slot] { AssetLogger::SaveSnapshot(slot); })));
        page->AddButton(std::make_shared<ZarvikDebugMenuButton>(
            p, fmt::format("Diff with snapshot {}", slot + 1), DAction([p, slot] {
                auto diff = AssetLogger::GetDiffWithSavedSnapshot(slot);
                p->_pInfoText(diff ? diff->ToString(true) : std::string());
            })));
    }
    RegisterRootDebugMenu(page);
}

bool ZarvikDebugMenuManager::IsMenuLaunchInputHeld_Keyboard() const {
    return platform::Input::GetKey(platform::KeyCode::F12);
}

bool ZarvikDebugMenuManager::IsMenuLaunchInputHeld_TouchScreen() const {
    return platform::Input::touchCount() == 3;
}

bool ZarvikDebugMenuManager::IsMenuLaunchInputHeld_AppleTV() const {
    const platform::Gyroscope& gyro = platform::Input::gyro();
    return gyro.enabled && gyro.gravity.z > 0.866f;
}

// The first manager keeps the slot. A later one logs an error, asks to be destroyed and returns
// before it touches the shared state; the instance checks in Start and OnDestroy keep it from
// building pages or clearing the slot.
void ZarvikDebugMenuManager::Awake() {
    ZarvikDebugMenuManager* existing = _pInstance();
    if (existing && existing != this) {
        platform::Debug::LogError(fmt::format("{}Singleton instance already exists", LOG_TAG));
        Destroy(this);
        return;
    }
    S().instance = platform::Ref(this);
    DontDestroyOnLoad(gameObject());
}

void ZarvikDebugMenuManager::Start() {
    if (_pInstance() == this) Initialise();
}

// The three inputs share one timer, and a frame with none of them held resets it. Unscaled time
// lets the menu open even at a time scale of zero. With a hold time of 1 and frames of 0.25 the
// menu opens on the fourth.
void ZarvikDebugMenuManager::Update() {
    if (!_pDeveloperHooks() || !_initialised) return;
    if (_pIsShowing()) {
        // Kept at zero while the menu is open, so a key still down when it closes has to be held
        // for the full time again.
        _menuTimer = 0.0f;
        return;
    }
    if (IsMenuLaunchInputHeld_Keyboard() || IsMenuLaunchInputHeld_TouchScreen() ||
        IsMenuLaunchInputHeld_AppleTV()) {
        _menuTimer += platform::Time::unscaledDeltaTime();
        if (_menuTimer >= _holdTimeToShowMenu) {
            _menuTimer = 0.0f;
            OnShow();
        }
    } else {
        _menuTimer = 0.0f;
    }
}

void ZarvikDebugMenuManager::OnGUI() {
    if (!_pDeveloperHooks() || !_pIsShowing()) return;
    if (static_cast<float>(platform::Screen::width()) != _lastScreenWidth ||
        static_cast<float>(platform::Screen::height()) != _lastScreenHeight)
        RecalculateMenuSizes();
    platform::GUI::skin(_debugMenuSkin);
    platform::GUIStyle backdrop;
    platform::Color black = _blackPixel ? _blackPixel->GetPixel(0, 0) : platform::Color::black();
    backdrop.normal.background = platform::Color(black.r, black.g, black.b, 0.85f);
    platform::GUI::Box(Rect(0, 0, static_cast<float>(platform::Screen::width()),
                            static_cast<float>(platform::Screen::height())),
                       "", backdrop);
    // Drawing may run a press that navigates back and pops this page, so the copy keeps it alive
    // until DrawPage returns.
    std::shared_ptr<ZarvikDebugMenu> top = _navigationStack.back();
    top->DrawPage();
    platform::GUI::skin(nullptr);
}

void ZarvikDebugMenuManager::OnDestroy() {
    if (_pInstance() != this) return;
    // A manager that goes while its menu is open does not leave the UI blocked.
    if (_pIsShowing()) UiInputBlocker::RequestInputBlocked(false, this, 0);
    S().instance.reset();
}
