#pragma once

#include <array>
#include <cmath>
#include <sstream>
#include <string>

// Checks shared by the tests that run the game binary and read its log and its last frame.

// Warning and error lines of a run, one per line. The internet clock warns about its time
// source, a closed local port here; any other warning is a fault.
inline std::string Faults(const std::string& output) {
    std::istringstream lines(output);
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        const bool warning = line.rfind("[W] ", 0) == 0 && line.rfind("[W] [InternetTime]", 0) != 0;
        if (warning || line.rfind("[E] ", 0) == 0 ||
            line.find("runtime error") != std::string::npos)
            out += line + "\n";
    }
    return out;
}

// Where a world point lands on a width x height frame (x from the left, y from the top), with
// the follow camera settled on the player at (playerX, playerZ): pitched 55 degrees, 15.6
// units away, a vertical field of view of fov degrees (the scene's 70, which the tent's rope
// widens up to 80) and the player framed at 0.45 of the height.
inline std::array<int, 2> ProjectOnFollowCamera(float wx, float wy, float wz, float playerX,
                                                float playerZ, int width, int height,
                                                float fov = 70.0f) {
    constexpr float distance = 15.6f, degrees = 3.14159265f / 180.0f;
    const float pitch = 55.0f * degrees;
    const float tanHalf = std::tan(fov * 0.5f * degrees);
    const float aspect = static_cast<float>(width) / height;
    const float dx = wx - playerX, dy = wy, dz = wz - playerZ;
    const float frameHeight = 2.0f * distance * tanHalf;
    const float lx = dx;
    const float ly = dy * std::cos(pitch) + dz * std::sin(pitch) + (0.45f - 0.5f) * frameHeight;
    const float lz = -dy * std::sin(pitch) + dz * std::cos(pitch) + distance;
    const float nx = lx / (lz * tanHalf * aspect), ny = ly / (lz * tanHalf);
    return {static_cast<int>((nx + 1.0f) * 0.5f * width),
            static_cast<int>((1.0f - ny) * 0.5f * height)};
}
