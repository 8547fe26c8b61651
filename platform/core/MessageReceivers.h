#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {

class Component;
class GameObject;

// Named messages with one object argument, sent to an object and its parents: components
// add handlers by name, and a handler goes with its component. A message nobody handles is
// not an error.
class MessageReceivers {
public:
    using Handler = std::function<void(GameObject* argument)>;

    static void Add(Component* owner, std::string message, Handler handler);
    static void RemoveAll(const Component* owner);
    // Every live handler of the message on the object, then on each parent upwards.
    static void SendMessageUpwards(GameObject* from, std::string_view message,
                                   GameObject* argument);

private:
    struct Entry {
        Ref<Component> owner;
        std::string message;
        Handler handler;
    };
    static std::vector<Entry>& Entries();
};

}  // namespace platform
