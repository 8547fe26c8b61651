#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/TileLevelLockedUIElement.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/ui/CanvasGroup.h"

class Tile;

// A level gate that can hold a tile closed, remembered as the tile's key + "_ilvlul"
// (absent: open). Only its lock query is reached in this game; the flag keeps the value
// it was made with.
class TileLevelLocked : public platform::Behaviour {
public:
    using UIElement = TileLevelLockedUIElement;

    static constexpr const char* DEBUG_LOG_PREFIX = "[TileLevelLocked] ";
    static constexpr const char* SAVE_KEY_SUFFIX = "_ilvlul";

    // Designer-set.
    platform::Ref<platform::CanvasGroup> _canvasGroup;
    platform::Ref<platform::Transform> _canvasTrans;
    std::vector<std::shared_ptr<UIElement>> _elements;
    platform::Ref<Tile> _resourceTile;
    // Forced to (0.1, 0, 0.1) at creation.
    platform::Vector3 _punchScale;
    bool _isLevelUnlocked = false;

    void Initialise() { Load(); }
    void Load();
    void UnlockedByLevel();
    void LockedByLevel();
    void ShowLocked();
    void ToggleLockedVisual(bool isActive);
    // Alpha above 0.5 and not unlocked by level.
    bool IsLockShowing() const;
    void SetLevelText(const std::string& txt);
    Tile* GetResourceTile() const { return _resourceTile.get(); }
    bool GetIsUnlocked() const { return _isLevelUnlocked; }
    void DoScalePopAnimation();

protected:
    void Awake() override;

private:
    std::string SaveKey() const;
    std::string LogTail() const;
};
