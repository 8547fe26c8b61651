/*
 * Walks the loaded scenes one object at a time by rebuilding the page's buttons. OnPreShow
 * refreshes the root list, which all pages of this type share, and then the buttons: with no
 * current object they list the roots, otherwise the current object's state, parent, children and
 * components. Pressing an object goes through SetCurrentObject, which renames the page, rebuilds
 * the buttons and recalculates the sizes. Pressing a component hands it to one reused inspector
 * page and navigates there.
 */
#include "devtools/ZarvikDebugMenu_SceneHierarchy.h"

#include <algorithm>
#include <cctype>

#include "devtools/ZarvikDebugMenuButton.h"
#include "devtools/ZarvikDebugMenuManager.h"
#include "devtools/ZarvikDebugMenu_SystemObject.h"
#include "foundation/StaticResets.h"
#include "platform/core/Boxed.h"
#include "platform/core/LoadedObjects.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"

using platform::GameObject;
using platform::Ref;
using platform::Transform;

namespace {

struct HierarchyStatics {
    std::vector<Ref<GameObject>> rootObjects;
};

HierarchyStatics& S() {
    return ResettableStatic<HierarchyStatics>();
}

std::string Lower(const std::string& text) {
    std::string out = text;
    // std::tolower is undefined for negative values other than EOF, so each char goes through
    // unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

ZarvikDebugMenu_SceneHierarchy::ZarvikDebugMenu_SceneHierarchy(std::string name,
                                                               GameObject* rootObject)
    : ZarvikDebugMenu(name), _menuName(std::move(name)) {
    // With no root object both references start empty, so the page opens on the list of scene
    // roots.
    Transform* root = rootObject ? rootObject->transform() : nullptr;
    _rootObj = Ref(root);
    _currObj = Ref(root);
    _componentMenu = std::make_shared<ZarvikDebugMenu_SystemObject>("COMPONENT");
}

ZarvikDebugMenu_SceneHierarchy::~ZarvikDebugMenu_SceneHierarchy() = default;

const std::vector<Ref<GameObject>>& ZarvikDebugMenu_SceneHierarchy::_rootObjects() {
    return S().rootObjects;
}

std::string ZarvikDebugMenu_SceneHierarchy::FullPath(const Transform* object) {
    std::string path;
    // Climbing from the object to the top, each name goes in front: for Arm under Root the path is
    // "/Arm", then "/Root/Arm". Null gives an empty path.
    for (const Transform* t = object; t; t = t->parent()) path = "/" + t->name() + path;
    return path;
}

void ZarvikDebugMenu_SceneHierarchy::OnPreShow() {
    RefreshRootObjects();
    RefreshButtons();
}

void ZarvikDebugMenu_SceneHierarchy::RefreshRootObjects() {
    std::vector<Ref<GameObject>> roots;
    for (GameObject* go : platform::LoadedObjects::OfType<GameObject>()) {
        const platform::HideFlags flags = go->hideFlags();
        if (flags == platform::HideFlags::NotEditable ||
            flags == platform::HideFlags::HideAndDontSave)
            continue;
        const platform::SceneData* scene = go->sceneData();
        // Assets and objects outside a scene are skipped, and so is an object with a parent, which
        // is reached through that parent's buttons instead.
        if (!scene || scene->isAsset || go->transform()->parent()) continue;
        roots.push_back(Ref(go));
    }
    // Being stable, the sort keeps names that differ only in case, such as "Arm" and "arm", in the
    // order they were found.
    std::stable_sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) {
        return Lower(a->name()) < Lower(b->name());
    });
    S().rootObjects = std::move(roots);
}

void ZarvikDebugMenu_SceneHierarchy::AddOwnButton(
    const std::shared_ptr<ZarvikDebugMenuButton>& button) {
    AddButton(button);
    // The record lets RefreshButtons take away just these buttons and leave alone others added
    // straight through AddButton.
    _myButtons.push_back(button);
}

std::string ZarvikDebugMenu_SceneHierarchy::GetActiveStateButtonLabel(const GameObject* object) {
    return object && object->activeSelf() ? BUTTON_LABEL_ON : BUTTON_LABEL_OFF;
}

void ZarvikDebugMenu_SceneHierarchy::RefreshButtons() {
    for (const auto& button : _myButtons) RemoveButton(button);
    _myButtons.clear();
    Transform* current = _pCurrObj();
    if (!current) {
        auto roots = S().rootObjects;
        for (const Ref<GameObject>& root : roots) {
            // The list is as old as the last refresh, so a root may have gone since.
            if (!root) continue;
            Ref<Transform> target(root->transform());
            AddOwnButton(
                std::make_shared<ZarvikDebugMenuButton>(this, root->name(), DAction([this, target] {
                                                            if (target)
                                                                SetCurrentObject(target.get());
                                                        })));
        }
        return;
    }
    // The actions capture weak references and test them when pressed, because the object can be
    // destroyed while its buttons are still on the page.
    Ref<Transform> self(current);
    AddOwnButton(std::make_shared<ZarvikDebugMenuButton>(
        this, DTextFunction([self] {
            // Worked out at each call, so the label follows the toggle without the buttons being
            // rebuilt.
            return GetActiveStateButtonLabel(self ? self->gameObject() : nullptr);
        }),
        DAction([self] {
            if (self) self->gameObject()->SetActive(!self->gameObject()->activeSelf());
        })));
    AddOwnButton(std::make_shared<ZarvikDebugMenuButton>(
        this, PARENT_BUTTON_LABEL, DAction([this] {
            Transform* now = _pCurrObj();
            // At the page's own root object the button closes the page instead of climbing above
            // it. Otherwise it climbs, and above a top object the parent is null, which brings
            // back the list of roots.
            if (_pRootObj() && now == _pRootObj())
                ZarvikDebugMenuManager::NavigateBack();
            else
                SetCurrentObject(now ? now->parent() : nullptr);
        })));
    for (Transform* child : current->children()) {
        Ref<Transform> target(child);
        AddOwnButton(
            std::make_shared<ZarvikDebugMenuButton>(this, child->name(), DAction([this, target] {
                                                        if (target) SetCurrentObject(target.get());
                                                    })));
    }
    for (const auto& component : current->gameObject()->components()) {
        Ref<platform::Component> target(component.get());
        AddOwnButton(std::make_shared<ZarvikDebugMenuButton>(this, "# " + component->TypeName(),
                                                             DAction([this, target] {
                                                                 if (target)
                                                                     ViewComponent(target.get());
                                                             })));
    }
}

void ZarvikDebugMenu_SceneHierarchy::RefreshMenuName() {
    Transform* current = _pCurrObj();
    _debugMenuName = current ? _menuName + ": " + FullPath(current) : _menuName;
}

void ZarvikDebugMenu_SceneHierarchy::SetCurrentObject(Transform* object) {
    if (object == _pCurrObj()) return;
    _pCurrObj(object);
    OnCurrentObjectChanged();
}

void ZarvikDebugMenu_SceneHierarchy::OnCurrentObjectChanged() {
    RefreshMenuName();
    RefreshButtons();
    RecalculateSizes();
}

void ZarvikDebugMenu_SceneHierarchy::ViewComponent(platform::Component* component) {
    if (!component) return;
    // SetTarget ignores a path equal to the current one, and two components of one type on an
    // object share a path. Emptying the inspector first makes sure the second is shown, and starts
    // it with no way back to the earlier one.
    _componentMenu->Reset();
    // The component is also passed as the owner, which lets the inspector tell when it has gone.
    _componentMenu->SetTarget(FullPath(_pCurrObj()) + "/" + component->TypeName(),
                              platform::TypeRegistry::OfObject(*component),
                              platform::Boxed::Borrow(component), Ref<platform::Object>(component));
    if (ZarvikDebugMenuManager* manager = ZarvikDebugMenuManager::_pInstance())
        manager->NavigateTo(_componentMenu);
}
