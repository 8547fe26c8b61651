#pragma once

#include <string>

// Input scripts (docs/INPUT.md) that play the shipped level from "PlayerStart" at (0, 0, -4).
// Frames are 1/60 s and play begins well before frame 120; the joystick is dynamic, so a
// touch sets its centre and a move 250 pixels away is a full push. At 17 units a second
// the player covers 0.283 units a frame.
namespace LevelScripts {

// Up to the west path, west until he faces the coin tile at (-14, 0) and on for three
// seconds of paying (he walks onto it once it opens), then east back onto the open tile at
// (-7, 0) and south over the hay at (-8, -2.5). Space is held throughout: a release build
// gives no free soldiers for it.
inline std::string CoinTileAndHay(int quitFrame = 520) {
    return "119 key down Space\n"
           "120 touch down 0 270 300\n"
           "121 touch move 0 270 550\n"  // north: z -4 to 0
           "135 touch move 0 20 300\n"   // west: x 0 to -10.5, three seconds, on to -16.8
           "352 touch move 0 520 300\n"  // east to x -8.3
           "382 touch move 0 270 50\n"   // south over the hay to z -3.4
           "394 touch up 0 270 50\n"
           "480 key up Space\n" +
           std::to_string(quitFrame) + " quit\n";
}

// East along z -4 until he faces the pond plot at (14, -7), and three seconds of paying.
inline std::string PondPlot() {
    return "120 touch down 0 270 300\n"
           "121 touch move 0 520 300\n"
           "338 touch up 0 520 300\n"
           "460 quit\n";
}

}  // namespace LevelScripts
