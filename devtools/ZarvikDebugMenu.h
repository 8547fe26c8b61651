#pragma once

// A developer-menu page of the debug tools. Only declared so far: the save facade keeps a
// reference of this type and nothing else.
class ZarvikDebugMenu;
