/*
 * Inspects a value by stepping down through its fields and elements. Path, type and target sit on
 * three stacks that grow and shrink together: SetTarget pushes, SetTargetPrevious pops and Reset
 * empties them. Each change ends in Refresh, which rebuilds the title, buttons, text and sizes
 * from the top entries. A field or element button calls SetTarget with the value captured when the
 * button was made. Targets are locked on use, and one that has gone shows as null.
 */
#include "devtools/ZarvikDebugMenu_SystemObject.h"

#include <cstdint>
#include <typeindex>

#include "devtools/ZarvikDebugMenuButton.h"
#include "foundation/ExtensionsReflection.h"
#include "platform/core/Debug.h"

using platform::Boxed;
using platform::TypeInfo;

namespace {

// Compares the exact type, so strings and enums do not count as primitive and go on to the field
// listing. A null type gives false as well, and AddFieldButtons then returns at once.
bool IsPrimitive(const TypeInfo* type) {
    if (!type) return false;
    static const std::type_index primitives[] = {
        typeid(bool),  typeid(char),           typeid(signed char), typeid(unsigned char),
        typeid(short), typeid(unsigned short), typeid(int),         typeid(unsigned int),
        typeid(long),  typeid(unsigned long),  typeid(long long),   typeid(unsigned long long),
        typeid(float), typeid(double),         typeid(char16_t)};
    for (const auto& p : primitives)
        if (type->type == p) return true;
    return false;
}

}  // namespace

ZarvikDebugMenu_SystemObject::WeakTarget ZarvikDebugMenu_SystemObject::WeakTarget::Of(
    const Boxed& value, platform::Ref<platform::Object> owner) {
    WeakTarget weak;
    // Read before the move below, which may leave owner empty. Lock needs the flag to tell an
    // owner that has gone from one that was never given.
    weak.hasOwner = owner.assigned();
    weak.owner = std::move(owner);
    weak.type = value.type();
    weak.address = value.address();
    if (const auto& holder = value.holder()) {
        // A value only this box holds is a copy made by the read; keeping it keeps nothing
        // else alive.
        if (holder.use_count() == 1)
            weak.copy = holder;
        else
            weak.holder = holder;
        // An expired weak pointer and one never set both lock to null, so this flag tells Lock
        // whether to expect a holder.
        weak.hasHolder = true;
    }
    return weak;
}

Boxed ZarvikDebugMenu_SystemObject::WeakTarget::Lock() const {
    if (!address) return Boxed();
    if (hasOwner && !owner) return Boxed();
    // Without a holder there is only the address, which is rebuilt as it stands; the owner test
    // above is the one check made on its lifetime.
    if (!hasHolder) return Boxed::Rebuild(nullptr, type, address);
    // Only a value that was shared at capture can expire here; a copy is held by this target
    // itself.
    std::shared_ptr<void> held = copy ? copy : holder.lock();
    if (!held) return Boxed();
    return Boxed::Rebuild(std::move(held), type, address);
}

ZarvikDebugMenu_SystemObject::ZarvikDebugMenu_SystemObject(std::string name)
    : ZarvikDebugMenu(std::move(name)) {
    // The target is locked anew for each text, so the page turns to "null" once the object has
    // gone.
    AddInfoTextFunction(DTextFunction([this] { return TargetText(_pCurrentTarget()); }));
}

std::string ZarvikDebugMenu_SystemObject::TargetText(const Boxed& target) {
    return target ? target.ToString() : std::string("null");
}

// The reference points into the stack and is good only until the next push, pop or Reset. Code
// that must keep the path, such as a button's action, takes a copy.
const std::string& ZarvikDebugMenu_SystemObject::_pCurrentPath() const {
    static const std::string empty;
    return _pathStack.empty() ? empty : _pathStack.back();
}

const TypeInfo* ZarvikDebugMenu_SystemObject::_pCurrentType() const {
    return _typeStack.empty() ? nullptr : _typeStack.back();
}

Boxed ZarvikDebugMenu_SystemObject::_pCurrentTarget() const {
    return _targetStack.empty() ? Boxed() : _targetStack.back().Lock();
}

void ZarvikDebugMenu_SystemObject::Reset() {
    _pathStack.clear();
    _typeStack.clear();
    _targetStack.clear();
    Refresh();
}

void ZarvikDebugMenu_SystemObject::SetTarget(const std::string& path, const TypeInfo* type,
                                             const Boxed& target,
                                             platform::Ref<platform::Object> owner) {
    // Setting the path already on top adds no second step. An empty stack reads as an empty path,
    // so an empty path cannot start one.
    if (path == _pCurrentPath()) return;
    _pathStack.push_back(path);
    _typeStack.push_back(type);
    _targetStack.push_back(WeakTarget::Of(target, std::move(owner)));
    Refresh();
}

void ZarvikDebugMenu_SystemObject::SetTargetPrevious() {
    if (_pathStack.empty()) return;
    _pathStack.pop_back();
    _typeStack.pop_back();
    _targetStack.pop_back();
    Refresh();
}

void ZarvikDebugMenu_SystemObject::Refresh() {
    const std::string& path = _pCurrentPath();
    const TypeInfo* type = _pCurrentType();
    // A path "/Root/Foo" with type Foo gives the title "/Root/Foo (Foo)"; without a type the path
    // stands alone.
    _debugMenuName = path.empty() ? std::string() : type ? path + " (" + type->name + ")" : path;
    RefreshButtons();
    RefreshText();
    RecalculateSizes();
}

void ZarvikDebugMenu_SystemObject::AddOwnButton(
    const std::shared_ptr<ZarvikDebugMenuButton>& button) {
    AddButton(button);
    _myButtons.push_back(button);
}

void ZarvikDebugMenu_SystemObject::RefreshButtons() {
    for (const auto& button : _myButtons) RemoveButton(button);
    _myButtons.clear();
    // Added before the target is looked at, so the way back remains when the target has gone. The
    // first entry has nothing to go back to.
    if (_pathStack.size() > 1)
        AddOwnButton(std::make_shared<ZarvikDebugMenuButton>(
            this, "<--", DAction([this] { SetTargetPrevious(); })));
    Boxed target = _pCurrentTarget();
    if (!target) return;
    const std::string path = _pCurrentPath();
    // The declared type wins; the box's own type stands in when none was given.
    const TypeInfo* type = _pCurrentType() ? _pCurrentType() : target.type();
    // A non-empty target means the stack has an entry, so back() is valid here.
    const platform::Ref<platform::Object> owner = _targetStack.back().owner;
    if (Extensions::IsArrayOrList(target)) {
        const TypeInfo* elementType = Extensions::GetArrayOrListElementType(type);
        const int count = Extensions::GetArrayOrListSize(target);
        for (int i = 0; i < count; ++i) {
            Boxed element;
            try {
                // An element that throws leaves an empty box, and its button leads to a view
                // reading "null".
                element = Extensions::GetArrayOrListElement(target, i);
            } catch (const std::exception& e) {
                platform::Debug::LogWarning(std::string(LOG_TAG) + "Element " + std::to_string(i) +
                                            " of " + path + " cannot be read: " + e.what());
            }
            WeakTarget weak = WeakTarget::Of(element, owner);
            // Element 2 of "/Root/Foo.items" gets the path "/Root/Foo.items[2]".
            std::string elementPath = path + "[" + std::to_string(i) + "]";
            AddOwnButton(std::make_shared<ZarvikDebugMenuButton>(
                this, "Element " + std::to_string(i),
                DAction([this, weak, elementPath, elementType, owner] {
                    SetTarget(elementPath, elementType, weak.Lock(), owner);
                })));
        }
    } else if (!IsPrimitive(type)) {
        AddFieldButtons(type, target);
    }
    // An engine object that is the target itself may add buttons of its own.
    platform::Object* object = owner.get();
    // Fields and elements inherit the owner, so without the address test the owner's extra buttons
    // would appear on their views too. The cast to void* gives the start of the complete object,
    // whichever base the pointer refers to.
    if (object && dynamic_cast<void*>(object) == target.address())
        if (auto* own = dynamic_cast<ITarget*>(object))
            own->OnRefreshButtons(
                DAddButton([this](const std::shared_ptr<ZarvikDebugMenuButton>& button) {
                    // Going through AddOwnButton means the next refresh removes these buttons as
                    // well.
                    AddOwnButton(button);
                }),
                this);
}

void ZarvikDebugMenu_SystemObject::AddFieldButtons(const TypeInfo* type, const Boxed& target) {
    if (!type) return;
    std::vector<const TypeInfo*> chain;
    // Inserting at the front puts the base first: Derived, Middle, Base becomes Base, Middle,
    // Derived, so inherited fields are listed before a type's own.
    for (const TypeInfo* t = type; t; t = t->base()) chain.insert(chain.begin(), t);
    const std::string path = _pCurrentPath();
    const platform::Ref<platform::Object> owner = _targetStack.back().owner;
    for (const TypeInfo* t : chain) {
        for (const platform::MemberInfo& member : t->members) {
            // Properties are left out, as are members with no getter, which could not be read.
            if (member.isProperty || !member.get) continue;
            // A read that fails still gets its button, which inspects none.
            Boxed value;
            try {
                value = member.get(target);
            } catch (const std::exception& e) {
                platform::Debug::LogWarning(std::string(LOG_TAG) + "Field " + member.name + " of " +
                                            path + " cannot be read: " + e.what());
            } catch (...) {
                platform::Debug::LogWarning(std::string(LOG_TAG) + "Field " + member.name + " of " +
                                            path + " cannot be read");
            }
            // When the read made a copy, the button keeps that copy and shows the value as it was
            // at this refresh, not at the press.
            WeakTarget weak = WeakTarget::Of(value, owner);
            std::string fieldPath = path + "." + member.name;
            const TypeInfo* fieldType = member.ValueType();
            AddOwnButton(std::make_shared<ZarvikDebugMenuButton>(
                this, member.name, DAction([this, weak, fieldPath, fieldType, owner] {
                    SetTarget(fieldPath, fieldType, weak.Lock(), owner);
                })));
        }
    }
}
