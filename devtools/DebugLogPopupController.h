#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Delegate.h"

namespace ZarvikEngine::DebugTools {

// Turns warnings, errors, failed assertions and exceptions of the log into popups, one at a
// time. Stack traces are hashed on a worker job that the per-frame step polls; a message
// with the trace of the newest one meant for the popup is merged into it as a repeat
// count. A trace, or everything, can be silenced until the process ends. At most 16
// messages are in flight; more are dropped. Everything but the hash runs on the main
// thread, where the log-message event arrives.
class DebugLogPopupController {
public:
    enum class EPopupResult { DO_SHOWING_THIS = 1, DONT_SHOWING_THIS = 2, DONT_SHOWING_ANY = 3 };
    using DOnPopupResult = platform::Delegate<void(EPopupResult)>;
    using DAction = platform::Delegate<void()>;

    struct LogMessageJob {
        std::string _condition;
        std::string _stackTrace;
        platform::LogType _logType = platform::LogType::Error;
        int _logHash = 0;
        int _count = 1;
    };

    // The view.
    class IPopup {
    public:
        virtual ~IPopup() = default;
        virtual bool _pIsShowing() const = 0;
        virtual void Show(const std::string& condition, const std::string& stackTrace,
                          platform::LogType logType, int count, DOnPopupResult onResult,
                          DAction onClosed) = 0;
        virtual void UpdateLogCount(int count) = 0;
    };

    static constexpr int POOL_SIZE = 16;

    // The handler of the log-message event; ordinary log lines are ignored.
    static void OnLogMessageReceived(const std::string& condition, const std::string& stackTrace,
                                     platform::LogType logType);
    // The per-frame step: takes a finished hash, then starts the next one.
    static void UpdateGetHashCodeJob();
    // Makes the view from the resource "DebugLogPopup", kept across scene loads.
    static void InitPopup();
    static IPopup* _pPopup();
    static void _pPopup(IPopup* popup);
    static void OnPopupResult(EPopupResult result);
    static void OnPopupClosed();

    // The worker's hash: ASCII per UTF-16 unit ('?' beyond it), 32-bit FNV-1a, then a
    // final mix in signed 32-bit arithmetic.
    static int GetHashCode(std::string_view stackTrace);
    static std::vector<std::uint8_t> ToAscii(std::string_view text);
    static int HashBytes(const std::vector<std::uint8_t>& bytes);

    // Read access for tests and tools.
    static const LogMessageJob* currentPopupJob();
    static const LogMessageJob* currentHashJob();
    static int popupQueueCount();
    static int hashQueueCount();
    static int freeRecordCount();
    static bool isSilenced(int hash);
    static bool silenceAll();

private:
    static void OnSupportedLogMessageReceived(const std::string& condition,
                                              const std::string& stackTrace,
                                              platform::LogType logType);
    static LogMessageJob* CreateLogMessageJob(const std::string& condition,
                                              const std::string& stackTrace,
                                              platform::LogType logType);
    static void DestroyLogMessageJob(LogMessageJob* job);
    static void BeginGetHashCodeJob(LogMessageJob* job);
    static LogMessageJob* EndCurrentGetHashCodeJob();
    static void EnqueueGetHashCodeJob(LogMessageJob* job);
    static LogMessageJob* DequeueGetHashCodeJob();
    static void ShowPopup(LogMessageJob* job);
    static void EnqueueShowPopupJob(LogMessageJob* job);
    static LogMessageJob* DequeueShowPopupJob();
    static void TryShowNextPopup();
    static LogMessageJob* _pLastLogMessageForPopup();
};

}  // namespace ZarvikEngine::DebugTools
