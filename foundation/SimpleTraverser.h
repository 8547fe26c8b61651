#pragma once

#include <optional>
#include <string_view>

#include "foundation/SimplePath.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Delegate.h"
#include "platform/core/Ref.h"

// Moves and turns its object along a SimplePath every frame while playing.
class SimpleTraverser : public platform::Behaviour {
public:
    // What happens when a frame's move ends at an end of the path.
    enum class PlaybackMode {
        Manual = 0,
        Single = 1,
        Reverse = 2,
        Loop = 3,
        PingPong = 4,
        PingPongLoop = 5
    };

    static const char* PlaybackModeName(PlaybackMode value);
    static std::optional<PlaybackMode> ParsePlaybackMode(std::string_view name);

    void Play() { isPlaying = true; }
    void Stop() { isPlaying = false; }
    void WarpToStart();
    void WarpToEnd();

    // One step along the path by speed and the frame time.
    void Traverse();

    PlaybackMode mode = PlaybackMode::Single;
    platform::Ref<SimplePath> path;
    int pathIndex = 0;
    float pathDist = 0.0f;
    float speed = 1.0f;
    float rotationSpeed = 0.0f;
    bool autoPlay = false;
    // Raised whenever a frame's move ends at an end of the path.
    platform::Delegate<void()> onComplete;
    bool isPlaying = false;
    bool reverse = false;

protected:
    void Awake() override;
    void Update() override;

private:
    // The path to walk, or none (with the error logged) when it is missing or empty.
    SimplePath* UsablePath(const char* method) const;
};
