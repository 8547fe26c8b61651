#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"

// The tail of the log on the screen: every line but warnings, the last kChars characters,
// in a text area over the top of a 600 x 800 virtual screen. Space shows and hides it.
class ConsoleToGUI : public platform::Behaviour {
public:
    // The handler of the log-message event.
    void Log(const std::string& message, const std::string& stackTrace, platform::LogType type);

    std::string myLog = "*begin log";
    std::string filename;
    bool doShow = true;
    int kChars = 700;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnGUI() override;
};
