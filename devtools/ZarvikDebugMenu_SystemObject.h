#pragma once

#include <memory>
#include <string>
#include <vector>

#include "devtools/ZarvikDebugMenu.h"
#include "platform/core/Boxed.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

// An inspector that walks the fields of any value by reflection: a stack of paths, types and
// targets, with a button per list element or field and the target's text as the page text.
// Targets are held weakly: an engine object by its reference, any other value through its
// holder, so browsing never keeps a value alive; a value whose engine object is gone reads
// as none.
class ZarvikDebugMenu_SystemObject : public ZarvikDebugMenu {
public:
    static constexpr const char* LOG_TAG = "[ZarvikDebugMenu_SystemObject] ";
    // Instance fields, public and non-public.
    static constexpr int DEFAULT_BINDING_FLAGS = 52;

    using DAddButton = platform::Delegate<void(const std::shared_ptr<ZarvikDebugMenuButton>&)>;

    // An inspected engine object that adds its own buttons.
    class ITarget {
    public:
        virtual ~ITarget() = default;
        virtual void OnRefreshButtons(const DAddButton& addButton,
                                      ZarvikDebugMenu_SystemObject* page) = 0;
    };

    explicit ZarvikDebugMenu_SystemObject(std::string name);

    // Empties the stacks, then refreshes.
    void Reset();
    // Nothing when the path is the current one; else pushes the three and refreshes.
    // `owner` is the engine object the value lives in (the target itself for an engine
    // object); none for a value held by its own holder.
    void SetTarget(const std::string& path, const platform::TypeInfo* type,
                   const platform::Boxed& target,
                   platform::Ref<platform::Object> owner = platform::Ref<platform::Object>());
    void SetTargetPrevious();

    const std::string& _pCurrentPath() const;
    const platform::TypeInfo* _pCurrentType() const;
    // None when the stacks are empty or the target is gone.
    platform::Boxed _pCurrentTarget() const;
    int stackHeight() const { return static_cast<int>(_pathStack.size()); }

    // The target's text form, or "null".
    static std::string TargetText(const platform::Boxed& target);

private:
    // A value held without keeping it alive.
    struct WeakTarget {
        platform::Ref<platform::Object> owner;
        bool hasOwner = false;
        std::weak_ptr<void> holder;
        std::shared_ptr<void> copy;  // a value only the read made
        bool hasHolder = false;
        const platform::TypeInfo* type = nullptr;
        void* address = nullptr;

        static WeakTarget Of(const platform::Boxed& value, platform::Ref<platform::Object> owner);
        platform::Boxed Lock() const;
    };

    void Refresh();
    void RefreshButtons();
    void AddOwnButton(const std::shared_ptr<ZarvikDebugMenuButton>& button);
    // The field buttons of `type` and its bases, the most basic first.
    void AddFieldButtons(const platform::TypeInfo* type, const platform::Boxed& target);

    std::vector<std::string> _pathStack;
    std::vector<const platform::TypeInfo*> _typeStack;
    std::vector<WeakTarget> _targetStack;
    std::vector<std::shared_ptr<ZarvikDebugMenuButton>> _myButtons;
};
