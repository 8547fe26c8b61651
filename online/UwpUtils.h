#pragma once

// The Windows device family; on this platform it is neither.
class UwpUtils {
public:
    static constexpr const char* LOG_TAG = "[UwpUtils] ";
    static bool _pIsDeviceMobile() { return false; }
    static bool _pIsDeviceDesktop() { return false; }
};
