/*
 * Runs the show-and-hide loop as a coroutine that lives while the component is enabled. OnDisable
 * only stops it, so the object then showing stays active until the next Run hides them all.
 */
#include "app/ObjectSequence.h"

#include "platform/core/TypeRegistry.h"

void ObjectSequence::OnEnable() {
    StartCoroutine(Run());
}

void ObjectSequence::OnDisable() {
    StopAllCoroutines();
}

platform::Routine ObjectSequence::Run() {
    for (const auto& obj : _objects)
        if (platform::GameObject* go = obj.get()) go->SetActive(false);
    // Nothing to show: the routine ends.
    if (_objects.empty()) co_return;
    std::size_t i = 0;
    while (true) {
        if (platform::GameObject* go = _objects[i].get()) go->SetActive(true);
        co_await platform::WaitForSeconds{_delay};
        co_await platform::WaitForEndOfFrame{};
        // The list may have shrunk during the waits, so the index is checked again.
        if (i < _objects.size())
            if (platform::GameObject* go = _objects[i].get()) go->SetActive(false);
        if (_objects.empty()) co_return;
        // The empty test above keeps this from dividing by zero. With three objects, i goes 0, 1,
        // 2, 0.
        i = (i + 1) % _objects.size();
    }
}

VEMLAK_REGISTER_TYPE(ObjectSequence, "ObjectSequence", "ObjectSequence") {
    type.Base<platform::Behaviour>()
        .Field("_objects", &ObjectSequence::_objects)
        .Field("_delay", &ObjectSequence::_delay);
}
