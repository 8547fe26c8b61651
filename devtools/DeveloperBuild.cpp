#include "devtools/DeveloperBuild.h"

#include "devtools/ZarvikDebugMenuManager.h"
#include "platform/core/GameObject.h"

ZarvikDebugMenuManager* DeveloperBuild::Install() {
    ZarvikDebugMenuManager::_pDeveloperHooks(true);
    if (ZarvikDebugMenuManager* existing = ZarvikDebugMenuManager::_pInstance()) return existing;
    // The manager keeps its object across scene loads from its creation hook.
    return platform::GameObject::Create(OBJECT_NAME)->AddComponent<ZarvikDebugMenuManager>();
}
