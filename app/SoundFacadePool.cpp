/*
 * Hands out a fixed set of audio elements and takes them back. Two index arrays say which elements
 * are free and which are in use, each valid up to its head, and the two counts add up to
 * _poolSize. GetFreeElement moves an index to the in-use list or takes over a busy element, and
 * ReturnToPool moves it back. The per-frame updates, stops and searches walk the in-use list from
 * its first entry on. Stopping does not free an element; that comes with its completion in a later
 * update.
 */
#include "app/SoundFacadePool.h"

#include <algorithm>

#include "app/SoundFacade.h"
#include "platform/core/GameObject.h"

namespace {

// The pointer refers to the clip's own name, not to a copy, so it is meant for use on the spot.
// Null means that the element has no source or its source has no clip.
const std::string* ClipName(const SoundFacadePooledElement* e) {
    const platform::AudioSource* source = e->_pAudioSource();
    const platform::AudioClip* clip = source ? source->clip() : nullptr;
    return clip ? &clip->name() : nullptr;
}

}  // namespace

SoundFacadePool::SoundFacadePool(int size, const std::string& nameIdentifier)
    : _poolSize(std::max(0, size)) {
    SoundFacade* facade = SoundFacade::_pInstance();
    platform::Transform* parent = facade ? facade->transform() : nullptr;
    _poolElements.reserve(static_cast<std::size_t>(_poolSize));
    _unusedElements.resize(static_cast<std::size_t>(_poolSize));
    _usedElements.resize(static_cast<std::size_t>(_poolSize));
    for (int i = 0; i < _poolSize; ++i) {
        platform::GameObject* go =
            platform::GameObject::Create(nameIdentifier + "SFXPool" + std::to_string(i));
        if (parent) go->transform()->SetParent(parent, false);
        auto* element = go->AddComponent<SoundFacadePooledElement>();
        element->_pAudioSource(go->AddComponent<platform::AudioSource>());
        _poolElements.emplace_back(element);
        _unusedElements[static_cast<std::size_t>(i)] = i;
        _usedElements[static_cast<std::size_t>(i)] = -1;
    }
    // The stack now holds 0 to _poolSize - 1, so a pool of 3 hands out element 2 first, then 1,
    // then 0. A head of -1 marks a list as empty, which a pool of size 0 has for both.
    _unusedElementHead = _poolSize - 1;
    _usedElementHead = -1;
}

// Returns null for an index outside the pool and also when the stored reference yields no element,
// which is why the loops below test each result.
SoundFacadePooledElement* SoundFacadePool::ElementAt(int index) const {
    if (index < 0 || index >= _poolSize) return nullptr;
    return _poolElements[static_cast<std::size_t>(index)].get();
}

SoundFacadePooledElement* SoundFacadePool::UsedElementAt(int position) const {
    if (position < 0 || position > _usedElementHead) return nullptr;
    return ElementAt(_usedElements[static_cast<std::size_t>(position)]);
}

SoundFacadePooledElement* SoundFacadePool::GetFreeElement(int priority) {
    if (_unusedElementHead >= 0) {
        const int index = _unusedElements[static_cast<std::size_t>(_unusedElementHead--)];
        _usedElements[static_cast<std::size_t>(++_usedElementHead)] = index;
        return ElementAt(index);
    }
    if (_usedElementHead < 0) return nullptr;
    SoundFacadePooledElement* chosen = nullptr;
    for (int i = 0; i <= _usedElementHead; ++i) {
        SoundFacadePooledElement* e = UsedElementAt(i);
        if (!e || e->_pIsCompleting()) continue;
        const int p = e->_pPriority();
        // Only a strictly lower priority qualifies, and a tie keeps the entry met first. With
        // priorities 3, 1, 1 in use, a request of 2 takes the first of the two 1s, while a request
        // of 1 gets null.
        if (p < priority && (!chosen || p < chosen->_pPriority())) chosen = e;
    }
    // The element keeps its place in the in-use list, so neither head moves. OnHijack drops the
    // former caller's callback before the new caller loads its sound.
    if (chosen) chosen->OnHijack();
    return chosen;
}

// Closes the gap by shifting, so the remaining elements keep their order. With 4, 2, 0 in use,
// returning 2 leaves 4, 0, and 2 becomes the next free element handed out.
void SoundFacadePool::ReturnToPool(SoundFacadePooledElement* elem) {
    if (_usedElementHead < 0 || !elem) return;
    int index = -1;
    for (int i = 0; i < _poolSize; ++i) {
        if (_poolElements[static_cast<std::size_t>(i)].get() == elem) {
            index = i;
            break;
        }
    }
    bool found = false;
    for (int i = 0; i <= _usedElementHead; ++i) {
        if (!found && _usedElements[static_cast<std::size_t>(i)] == index) found = true;
        if (found) {
            _usedElements[static_cast<std::size_t>(i)] =
                i + 1 < _poolSize ? _usedElements[static_cast<std::size_t>(i + 1)] : -1;
        }
    }
    // An element that is already free or foreign to the pool is not in the in-use list. Leaving
    // here keeps a second return from pushing the same index twice, and a foreign element from
    // pushing -1.
    if (!found) return;
    --_usedElementHead;
    _unusedElements[static_cast<std::size_t>(++_unusedElementHead)] = index;
}

SoundFacadePooledElement* SoundFacadePool::GetExistingElementByGroupName(
    const std::string& soundGroupName) {
    for (int i = 0; i <= _usedElementHead; ++i) {
        SoundFacadePooledElement* e = UsedElementAt(i);
        // An element inside its own completion is about to be freed; modifying it would
        // leave a playing element on the free stack.
        if (!e || e->_pIsCompleting()) continue;
        if (e->_pSoundEffectInfo() && e->_pSoundEffectInfo()->soundGroupName == soundGroupName)
            return e;
    }
    return nullptr;
}

// If elements 4, 2, 0 are in use and 4 is returned during its update, 2 moves to position 0 while
// the loop goes on to position 1, which now holds 0.
void SoundFacadePool::UpdateUsedElements() {
    // The head is read at every step: an element that completes leaves at once, and the one
    // that moves into its place is updated next frame.
    for (int i = 0; i <= _usedElementHead; ++i)
        if (SoundFacadePooledElement* e = UsedElementAt(i)) e->UpdateElement();
}

void SoundFacadePool::LateUpdateUsedElements() {
    for (int i = 0; i <= _usedElementHead; ++i)
        if (SoundFacadePooledElement* e = UsedElementAt(i)) e->LateUpdateElement();
}

// Stop runs no callbacks and returns nothing to the pool, so positions do not shift during this
// walk. The stopped elements still count as in use until UpdateUsedElements completes them.
template <typename Match>
void SoundFacadePool::StopMatching(Match match) {
    for (int i = 0; i <= _usedElementHead; ++i)
        if (SoundFacadePooledElement* e = UsedElementAt(i); e && match(e)) e->Stop();
}

template <typename Match>
platform::AudioSource* SoundFacadePool::FirstMatching(Match match) {
    for (int i = 0; i <= _usedElementHead; ++i)
        if (SoundFacadePooledElement* e = UsedElementAt(i); e && match(e))
            return e->_pAudioSource();
    return nullptr;
}

void SoundFacadePool::StopAll() {
    StopMatching([](SoundFacadePooledElement*) { return true; });
}

void SoundFacadePool::StopAllByGroupName(const std::string& groupName) {
    StopMatching([&](SoundFacadePooledElement* e) {
        return e->_pSoundEffectInfo() && e->_pSoundEffectInfo()->soundGroupName == groupName;
    });
}

void SoundFacadePool::StopAllByClipName(const std::string& clipName) {
    StopMatching([&](SoundFacadePooledElement* e) {
        const std::string* name = ClipName(e);
        return name && *name == clipName;
    });
}

// Optionals are compared as such: passing no value stops the elements without a tag, not all of
// them, and an empty string differs from no value.
void SoundFacadePool::StopAllByTag(const std::optional<std::string>& tagName) {
    StopMatching([&](SoundFacadePooledElement* e) { return e->_pTag() == tagName; });
}

void SoundFacadePool::StopAllByTransform(platform::Transform* trackedTransform) {
    StopMatching(
        [&](SoundFacadePooledElement* e) { return e->_pTrackableTransform() == trackedTransform; });
}

platform::AudioSource* SoundFacadePool::FindActiveAudioSourceByTag(
    const std::optional<std::string>& tagName) {
    return FirstMatching([&](SoundFacadePooledElement* e) { return e->_pTag() == tagName; });
}

platform::AudioSource* SoundFacadePool::FindActiveAudioSource(const std::string& clipName) {
    return FirstMatching([&](SoundFacadePooledElement* e) {
        const std::string* name = ClipName(e);
        return name && *name == clipName;
    });
}

void SoundFacadePool::FindActiveAudioSourcesByTag(const std::optional<std::string>& tagName,
                                                  SourceList& list, bool shouldFlush) {
    if (_usedElementHead < 0) return;
    if (shouldFlush) list.clear();
    for (int i = 0; i <= _usedElementHead; ++i)
        if (SoundFacadePooledElement* e = UsedElementAt(i); e && e->_pTag() == tagName)
            list.emplace_back(e->_pAudioSource());
}

void SoundFacadePool::FindActiveAudioSources(const std::string& clipName, SourceList& list,
                                             bool shouldFlush) {
    if (_usedElementHead < 0) return;
    if (shouldFlush) list.clear();
    for (int i = 0; i <= _usedElementHead; ++i) {
        SoundFacadePooledElement* e = UsedElementAt(i);
        const std::string* name = e ? ClipName(e) : nullptr;
        if (name && *name == clipName) list.emplace_back(e->_pAudioSource());
    }
}

SoundFacadePooledElement* SoundFacadePool::FindActiveAudioElementByTransform(
    platform::Transform* tf) {
    // Without this check, null would match an element that follows no transform.
    if (!tf) return nullptr;
    for (int i = 0; i <= _usedElementHead; ++i)
        if (SoundFacadePooledElement* e = UsedElementAt(i); e && e->_pTrackableTransform() == tf)
            return e;
    return nullptr;
}

SoundFacadePooledElement* SoundFacadePool::FindActiveAudioElementBySource(
    const platform::AudioSource* source) {
    if (!source) return nullptr;
    for (int i = 0; i <= _usedElementHead; ++i)
        if (SoundFacadePooledElement* e = UsedElementAt(i); e && e->_pAudioSource() == source)
            return e;
    return nullptr;
}

// The last name under the free elements belongs to the one GetFreeElement hands out next.
std::string SoundFacadePool::ReportPools() const {
    std::string text = "Unused Elements\n";
    for (int i = 0; i <= _unusedElementHead; ++i)
        if (auto* e = ElementAt(_unusedElements[static_cast<std::size_t>(i)]))
            text += e->gameObject()->name() + "\n";
    text += "\n\nUsed Elements\n";
    for (int i = 0; i <= _usedElementHead; ++i)
        if (auto* e = UsedElementAt(i)) text += e->gameObject()->name() + "\n";
    return text;
}
