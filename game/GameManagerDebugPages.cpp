// The game's developer pages of the debug menu. The menu opens only in developer builds;
// the pages are registered in every build, like every page.

#include <memory>
#include <string>
#include <utility>

#include "app/MaterialColorManager.h"
#include "devtools/ZarvikDebugMenu.h"
#include "devtools/ZarvikDebugMenuButton.h"
#include "devtools/ZarvikDebugMenuManager.h"
#include "game/CurrencyManager.h"
#include "game/GameManager.h"
#include "game/ResourceManager.h"
#include "platform/core/Ref.h"
#include "platform/ui/Joystick.h"

namespace {

using Page = std::shared_ptr<ZarvikDebugMenu>;
using EResourceType = GlobalDefines::EResourceType;

// The button texts below spell this number out, so a change here needs the same change there.
constexpr int kDebugAmount = 50;

// The button gets its page as a raw pointer. A shared one would make page and button hold each
// other, and neither would be freed.
void AddButton(const Page& page, std::string text, ZarvikDebugMenu::DAction onPress) {
    page->AddButton(
        std::make_shared<ZarvikDebugMenuButton>(page.get(), std::move(text), std::move(onPress)));
}

// A game manager made again by a later scene replaces the earlier pages of the same names,
// so each page is listed once.
void Register(const Page& page) {
    // Removal goes by name, so it has to come before the registration; the other way round it
    // would take out the new page as well.
    ZarvikDebugMenuManager::UnregisterRootDebugMenu(page->debugMenuName());
    ZarvikDebugMenuManager::RegisterRootDebugMenu(page);
}

void LeaveDebugMenus() {
    if (ZarvikDebugMenuManager* menus = ZarvikDebugMenuManager::_pInstance()) menus->ExitAllMenus();
}

// The type is captured by value because the press comes long after this function has returned. One
// press adds the whole amount in a single call.
void AddResourceButton(const Page& page, const char* text, EResourceType type) {
    AddButton(page, text, [type] {
        ResourceManager::AddResource(type, kDebugAmount, platform::Vector3::zero(), true);
    });
}

}  // namespace

// Builds a fresh set of pages for each manager. Most buttons call static functions and capture
// nothing from the manager; a button that needs the manager itself must hold it through a Ref, as
// the FPS one does.
void GameManager::AddDebugPages() {
    auto coins = std::make_shared<ZarvikDebugMenu>("Coins");
    AddButton(coins, "Add 50", [] {
        // The coins go in as fifty calls of one coin each, so whatever AddCoin does per call
        // happens fifty times, unlike the resource buttons.
        for (int i = 0; i < kDebugAmount; ++i)
            CurrencyManager::AddCoin(platform::Vector3::zero(), 1);
    });
    Register(coins);

    auto resources = std::make_shared<ZarvikDebugMenu>("Resources");
    AddResourceButton(resources, "Add 50 Wood", EResourceType::WOOD);
    AddResourceButton(resources, "Add 50 Rope", EResourceType::MEAT);
    AddResourceButton(resources, "Add 50 Metal", EResourceType::HAY);
    Register(resources);

    auto colours = std::make_shared<ZarvikDebugMenu>("Colors");
    AddButton(colours, "Player", [] {
        // The colour changer is opened first and the debug menus are closed after it; the other
        // two colour buttons keep the same order.
        MaterialColorManager::ShowPlayerColorChanger();
        LeaveDebugMenus();
    });
    AddButton(colours, "Zombie", [] {
        MaterialColorManager::ShowZombieColorChanger();
        LeaveDebugMenus();
    });
    AddButton(colours, "Helper", [] {
        MaterialColorManager::ShowHelperColorChanger();
        LeaveDebugMenus();
    });
    Register(colours);

    auto joystick = std::make_shared<ZarvikDebugMenu>("Joystick");
    joystick->AddButton(std::make_shared<ZarvikDebugMenuButton>(
        joystick.get(), ZarvikDebugMenu::DTextFunction([]() -> std::string {
            // The joystick is looked up each time the text or the action runs, so the button
            // follows a joystick replaced by a later scene. With none found the text is "Hide
            // Joystick" and a press does nothing.
            const platform::Joystick* control = platform::Joystick::Find(JOYSTICK_NAME);
            return control && control->hideVisuals() ? "Show Joystick" : "Hide Joystick";
        }),
        ZarvikDebugMenu::DAction([] {
            if (platform::Joystick* control = platform::Joystick::Find(JOYSTICK_NAME))
                control->hideVisuals(!control->hideVisuals());
        })));
    Register(joystick);

    // The pages outlive this manager: a press after it is gone does nothing.
    auto fps = std::make_shared<ZarvikDebugMenu>("FPS");
    AddButton(fps, "Toggle FPS", [manager = platform::Ref<GameManager>(this)] {
        if (GameManager* live = manager.get()) live->ToggleFPSDisplay();
    });
    Register(fps);
}
