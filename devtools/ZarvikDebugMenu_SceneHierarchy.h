#pragma once

#include <memory>
#include <string>
#include <vector>

#include "devtools/ZarvikDebugMenu.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class ZarvikDebugMenu_SystemObject;

// Browses the loaded scenes: the root objects sorted by name, then an object's activity,
// its parent ("^"), its children and its components ("# " and the type, opened in the
// inspector). Objects are held weakly, so browsing keeps nothing alive.
class ZarvikDebugMenu_SceneHierarchy : public ZarvikDebugMenu {
public:
    static constexpr const char* LOG_TAG = "[ZarvikDebugMenu_SceneHierarchy] ";
    static constexpr const char* PARENT_BUTTON_LABEL = "^";
    static constexpr const char* BUTTON_LABEL_ON = "[ON]";
    static constexpr const char* BUTTON_LABEL_OFF = "[OFF]";

    explicit ZarvikDebugMenu_SceneHierarchy(std::string name,
                                            platform::GameObject* rootObject = nullptr);
    ~ZarvikDebugMenu_SceneHierarchy() override;

    // The root objects again, then the buttons.
    void OnPreShow() override;

    void SetCurrentObject(platform::Transform* object);
    void ViewComponent(platform::Component* component);
    // Every loaded root object of a scene, active or not, sorted by name ignoring case;
    // objects hidden exactly as not editable, or as hidden and never saved, are left out.
    static void RefreshRootObjects();
    static const std::vector<platform::Ref<platform::GameObject>>& _rootObjects();
    void RefreshButtons();
    void RefreshMenuName();
    void OnCurrentObjectChanged();
    static std::string GetActiveStateButtonLabel(const platform::GameObject* object);

    platform::Transform* _pRootObj() const { return _rootObj.get(); }
    void _pRootObj(platform::Transform* value) { _rootObj = platform::Ref(value); }
    platform::Transform* _pCurrObj() const { return _currObj.get(); }
    void _pCurrObj(platform::Transform* value) { _currObj = platform::Ref(value); }
    const std::shared_ptr<ZarvikDebugMenu_SystemObject>& componentMenu() const {
        return _componentMenu;
    }

    // "/" before every name from the top object down: "/Root/Arm".
    static std::string FullPath(const platform::Transform* object);

private:
    void AddOwnButton(const std::shared_ptr<ZarvikDebugMenuButton>& button);

    std::string _menuName;
    platform::Ref<platform::Transform> _rootObj;
    platform::Ref<platform::Transform> _currObj;
    std::vector<std::shared_ptr<ZarvikDebugMenuButton>> _myButtons;
    std::shared_ptr<ZarvikDebugMenu_SystemObject> _componentMenu;
};
