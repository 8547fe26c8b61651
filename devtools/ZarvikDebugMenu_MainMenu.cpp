/*
 * Sets up a page with two columns of info text and adds no buttons itself.
 */
#include "devtools/ZarvikDebugMenu_MainMenu.h"

ZarvikDebugMenu_MainMenu::ZarvikDebugMenu_MainMenu(std::string name)
    : ZarvikDebugMenu_TwoInfoColumns(std::move(name)) {
    AddInfoTextFunction(DTextFunction([] { return std::string(); }),
                        DTextFunction([] { return std::string(); }), false);
}
