#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/SoundFacadePooledElement.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// A fixed set of pooled audio elements, children of the sound facade's object: a stack of
// free elements (last returned, first handed out) and the elements in use in the order they
// were taken. When none is free, a request may take over the playing element of lowest
// priority below its own.
class SoundFacadePool {
public:
    using SourceList = std::vector<platform::Ref<platform::AudioSource>>;

    // Elements named nameIdentifier + "SFXPool" + index, under the facade's object.
    SoundFacadePool(int size, const std::string& nameIdentifier);

    SoundFacadePooledElement* GetFreeElement(int priority);
    void ReturnToPool(SoundFacadePooledElement* elem);
    SoundFacadePooledElement* GetExistingElementByGroupName(const std::string& soundGroupName);

    void UpdateUsedElements();
    void LateUpdateUsedElements();

    void StopAll();
    void StopAllByGroupName(const std::string& groupName);
    void StopAllByClipName(const std::string& clipName);
    void StopAllByTag(const std::optional<std::string>& tagName);
    void StopAllByTransform(platform::Transform* trackedTransform);

    platform::AudioSource* FindActiveAudioSourceByTag(const std::optional<std::string>& tagName);
    platform::AudioSource* FindActiveAudioSource(const std::string& clipName);
    // Nothing when no element is in use; otherwise clears the list when shouldFlush, then adds
    // the source of every element in use with the tag.
    void FindActiveAudioSourcesByTag(const std::optional<std::string>& tagName, SourceList& list,
                                     bool shouldFlush);
    // The same by clip name.
    void FindActiveAudioSources(const std::string& clipName, SourceList& list,
                                bool shouldFlush = true);
    SoundFacadePooledElement* FindActiveAudioElementByTransform(platform::Transform* tf);
    // The element in use that owns the source, or none.
    SoundFacadePooledElement* FindActiveAudioElementBySource(const platform::AudioSource* source);

    // "Unused Elements\n", the free elements' names from the bottom of the stack, then
    // "\n\nUsed Elements\n" and the names of those in use, each name followed by "\n".
    std::string ReportPools() const;

    int _pUsedCount() const { return _usedElementHead + 1; }
    // The element at a position of the in-use list, or of the whole pool.
    SoundFacadePooledElement* UsedElementAt(int position) const;
    SoundFacadePooledElement* ElementAt(int index) const;

private:
    template <typename Match>
    void StopMatching(Match match);
    template <typename Match>
    platform::AudioSource* FirstMatching(Match match);

    std::vector<platform::Ref<SoundFacadePooledElement>> _poolElements;
    std::vector<int> _unusedElements;
    int _unusedElementHead = -1;
    std::vector<int> _usedElements;
    int _usedElementHead = -1;
    int _poolSize = 0;
};
