/*
 * Keeps one process-wide list of named handlers, each tied to its component by a Ref, and walks up
 * the parents to call the matching ones. Entries whose owner is gone are purged on removal and
 * before each send.
 */
#include "platform/core/MessageReceivers.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace platform {

std::vector<MessageReceivers::Entry>& MessageReceivers::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

void MessageReceivers::Add(Component* owner, std::string message, Handler handler) {
    if (!owner || !handler) return;
    Entries().push_back(Entry{Ref<Component>(owner), std::move(message), std::move(handler)});
}

void MessageReceivers::RemoveAll(const Component* owner) {
    auto& entries = Entries();
    std::erase_if(entries, [owner](const Entry& e) { return !e.owner || e.owner.get() == owner; });
}

void MessageReceivers::SendMessageUpwards(GameObject* from, std::string_view message,
                                          GameObject* argument) {
    auto& entries = Entries();
    std::erase_if(entries, [](const Entry& e) { return !e.owner; });
    // Held as a Ref and read again for each call, because a handler may destroy the argument.
    const Ref<GameObject> arg(argument);
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        // Handlers may add or remove entries: collect this object's first.
        std::vector<Handler> due;
        for (const Entry& e : entries)
            if (e.owner && e.owner->gameObject() == go && e.message == message)
                due.push_back(e.handler);
        for (const Handler& h : due) h(arg.get());
    }
}

}  // namespace platform
