#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Delegate.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

// The debug tools' page and button; only CreateDebugMenu uses them.
class ZarvikDebugMenu;
class ZarvikDebugMenuButton;

// One boolean setting that many sources request with priorities. The first request at the
// highest priority sets the state; a disagreeing request at that priority hands the choice
// to ResolveConflict; with no request the default applies. The owner's setting is read and
// written through its functions, and written only when it differs from the result.
class BooleanStateRequests {
public:
    using DSetState = platform::Delegate<void(bool)>;
    using DGetState = platform::Delegate<bool()>;

    static constexpr const char* LOG_TAG = "[BooleanStateRequests] ";
    static constexpr int DEFAULT_PRIORITY = 0;

    enum class ERequestField : int {
        NULL_ = 0,
        SOURCE = 1,
        PRIORITY = 2,
        STATE = 4,
        DEFAULT_ID_FIELDS = SOURCE,
    };

    // A named source for callers with no object of their own to pass.
    class Context {
    public:
        Context() : _name("Anon") {}
        explicit Context(std::string name) : _name(std::move(name)) {}
        const std::string& ToString() const { return _name; }

    private:
        std::string _name;
    };

    // Who made a request, compared by identity. An engine object is known by its life, so a
    // new object at a freed one's address is another source, and any base pointer to it is
    // the same source; a destroyed source keeps its request until it is removed.
    class Source {
    public:
        Source() = default;
        Source(std::nullptr_t) {}
        template <typename T>
        Source(const T* source) {
            if (!source) return;
            if constexpr (std::is_base_of_v<platform::Object, T>) {
                const platform::Object* object = source;
                address_ = object;
                object_ = platform::Ref<const platform::Object>(object);
            } else {
                address_ = static_cast<const void*>(source);
                if constexpr (std::is_base_of_v<Context, T>) text_ = source->ToString();
            }
        }

        explicit operator bool() const { return address_ != nullptr; }
        const void* address() const { return address_; }
        // The text form shown on the debug page.
        std::string ToString() const;

        friend bool operator==(const Source& a, const Source& b) {
            if (a.object_.assigned() || b.object_.assigned()) return a.object_ == b.object_;
            return a.address_ == b.address_;
        }

    private:
        const void* address_ = nullptr;
        platform::Ref<const platform::Object> object_;
        std::optional<std::string> text_;
    };

    struct Request {
        Source _source;
        int _priority = DEFAULT_PRIORITY;
        bool _state = false;
    };

    using DRequestAction = platform::Delegate<void(const Source&, int, bool)>;

    BooleanStateRequests(DSetState setState, DGetState getState, bool defaultState,
                         ERequestField requestIdFields = ERequestField::DEFAULT_ID_FIELDS);
    virtual ~BooleanStateRequests() = default;

    // With wantRequest, adds or updates the source's request; without, removes it.
    void RequestState(bool wantRequest, const Source& source, int priority, bool wantState);
    void SetDefaultState(bool defaultState);
    void Clear() { ResetState(); }
    void ResetState();
    // The next request is taken before the action runs, so the action may remove the
    // current one.
    void ForEachStateRequest(const DRequestAction& action) const;

    // A debug-tools page: the applied and desired state with every request, and a
    // "Reset State" button. Instantiated where the debug tools' types are complete.
    template <typename Menu = ZarvikDebugMenu, typename Button = ZarvikDebugMenuButton>
    std::shared_ptr<Menu> CreateDebugMenu(const std::string& menuName);
    // The page's info text.
    std::string DebugInfoText();

protected:
    // For derived classes that set the fields themselves.
    BooleanStateRequests() = default;

    // Called with the top priority when the requests there disagree.
    virtual bool ResolveConflict(int priority);

    void AddStateRequest(const Source& source, int priority, bool state);
    void RemoveStateRequest(const Source& source, int priority, bool state);
    Request* FindRequest(const Source& source, int priority, bool state);
    bool GetDesiredState(bool isRefreshing);
    bool CheckState();
    void RefreshState();

    DSetState _setState;
    DGetState _getState;
    bool _defaultState = false;
    ERequestField _requestIdFields = ERequestField::DEFAULT_ID_FIELDS;
    // Requests are shared so that a walk keeps the one it is on while an action removes it.
    std::vector<std::shared_ptr<Request>> _requests;
};

constexpr BooleanStateRequests::ERequestField operator|(BooleanStateRequests::ERequestField a,
                                                        BooleanStateRequests::ERequestField b) {
    return static_cast<BooleanStateRequests::ERequestField>(static_cast<int>(a) |
                                                            static_cast<int>(b));
}
constexpr BooleanStateRequests::ERequestField operator&(BooleanStateRequests::ERequestField a,
                                                        BooleanStateRequests::ERequestField b) {
    return static_cast<BooleanStateRequests::ERequestField>(static_cast<int>(a) &
                                                            static_cast<int>(b));
}

// "NULL", "SOURCE", ..., or the flag names joined with ", " ("SOURCE, PRIORITY").
std::string ToString(BooleanStateRequests::ERequestField fields);
bool TryParse(std::string_view text, BooleanStateRequests::ERequestField& out);

template <typename Menu, typename Button>
std::shared_ptr<Menu> BooleanStateRequests::CreateDebugMenu(const std::string& menuName) {
    auto menu = std::make_shared<Menu>(menuName, true);
    menu->AddInfoTextFunction([this] { return DebugInfoText(); }, false);
    menu->AddButton(std::make_shared<Button>(menu.get(), "Reset State", [this] { ResetState(); }));
    return menu;
}
