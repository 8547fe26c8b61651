#pragma once

#include <cstdint>
#include <string>

#include "app/InitialisationProxy.h"
#include "app/InitialisationState.h"
#include "foundation/EInitializeType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Delegate.h"
#include "platform/core/Routine.h"
#include "platform/text/DateTime.h"

namespace platform {
class HttpTransfer;
}

namespace ZarvikEngine {

// A clock the player cannot move by changing the device's date. It GETs the time source and
// takes the answer's "date" header as the server time at the middle of the exchange; from
// then on it tells that time plus the time elapsed since, measured on a monotonic clock that
// keeps counting while the device sleeps. Until an answer arrives the fallback readers get
// the device's time. It asks again a while after each request ends, and on every resume
// after the first pause. A failing time source is logged once, and again only after it has
// answered in between (its recovery is logged once too), so a device without a network
// writes one warning however long it runs.
//
// One clock is current at a time: a newcomer replaces the old one. Readers make one on
// demand ("InternetTime (on-demand)"), which with the default _initType asks at once. It can
// also run as a start-up job through an InitialisationProxy.
class InternetTime : public platform::Behaviour, public InitialisationProxy::ITarget {
public:
    using DOnComplete = platform::Delegate<void()>;
    // The device's UTC now.
    using DDeviceUtcNow = platform::Delegate<platform::DateTime()>;
    // A monotonic count of 100-ns ticks; only differences matter.
    using DMonotonicTicks = platform::Delegate<std::int64_t()>;

    static constexpr const char* LOG_TAG = "[InternetTime] ";
    static constexpr const char* ON_DEMAND_OBJECT_NAME = "InternetTime (on-demand)";
    // RFC 1123, as HTTP writes its dates.
    static constexpr const char* DATE_HEADER_FORMAT = "ddd, dd MMM yyyy HH:mm:ss 'GMT'";
    // The root page of a large public site that always answers with a "date" header.
    static constexpr const char* DEFAULT_TIME_SOURCE_URL = "https://www.google.com/";
    // The environment variable that overrides the default time source (runs of the
    // executable under test point it at a local server).
    static constexpr const char* TIME_SOURCE_URL_ENV = "VEMLAK_TIME_SOURCE_URL";
    // A request that hangs would otherwise keep the next one from ever being scheduled.
    static constexpr float REQUEST_TIMEOUT_SECS = 30.0f;
    // Only a header of the answer is read; its body is taken up to this and a longer one
    // fails the request. A site's root page is well below it.
    static constexpr std::uint64_t MAX_ANSWER_BODY_BYTES = 1u << 20;

    InternetTime() = default;

    // Designer-set.
    EInitializeType _initType = EInitializeType::ON_CREATE;
    bool _useDeviceTime = false;
    float _serverTimeSyncPeriodSecs = 60.0f;
    // Longest wait of the start-up job in real seconds; 0 or less waits without limit.
    float _initWaitTimeout = 4.0f;

    // ---- the time, all static; every reader but the device ones makes a clock on demand ----
    static platform::DateTime _pDeviceNowUtc();
    static platform::DateTime _pDeviceNowLocal();
    // Without an answer: logs "No valid time data" and gives DateTime::MinValue.
    static platform::DateTime _pInternetNowUtc();
    static platform::DateTime _pInternetNowLocal();
    // Without an answer: the device's time.
    static platform::DateTime _pFallbackNowUtc();
    static platform::DateTime _pFallbackNowLocal();
    static platform::DateTime _pFallbackNow() { return _pFallbackNowLocal(); }
    static platform::DateTime _pInternetTodayUtc() { return _pInternetNowUtc().Date(); }
    static platform::DateTime _pInternetTodayLocal() { return _pInternetNowLocal().Date(); }
    static platform::DateTime _pDeviceTodayUtc() { return _pDeviceNowUtc().Date(); }
    static platform::DateTime _pDeviceTodayLocal() { return _pDeviceNowLocal().Date(); }
    static platform::DateTime _pFallbackTodayUtc() { return _pFallbackNowUtc().Date(); }
    static platform::DateTime _pFallbackTodayLocal() { return _pFallbackNowLocal().Date(); }
    static platform::DateTime _pFallbackToday() { return _pFallbackTodayLocal(); }
    // The clock has an answer, or tells device time by setting.
    static bool _pHasInternetTime();

    // ---- settings (tests swap them; each goes back to its default at a static reset) ----
    // The address asked for the time: $VEMLAK_TIME_SOURCE_URL when set, else the default.
    static const std::string& _pTimeSourceUrl();
    static void _pTimeSourceUrl(std::string url);
    // None restores the device clock (DateTime::UtcNow).
    static void _pDeviceUtcNowSource(DDeviceUtcNow source);
    // None restores the boot-time clock, which counts suspended time too.
    static void _pMonotonicTicksSource(DMonotonicTicks source);
    static std::int64_t _pMonotonicTicks();

    // The current clock, without making one.
    static InternetTime* _pCurrent();

    // Sends the first request; the completion sets _isInitialised, then calls onComplete.
    void Init(DOnComplete onComplete = nullptr);
    // See the readers above; fallback picks device time over the "No valid time data" error.
    platform::DateTime GetNowUtc(bool fallback) const;

    // Read-only views of the synchronisation, for tests and developer pages.
    bool _pIsInitialised() const { return _isInitialised; }
    bool _pHasValidCachedTimeData() const { return _hasValidCachedTimeData; }
    platform::DateTime _pCachedServerTimeUtc() const { return _cachedServerTimeUtc; }
    platform::DateTime _pCachedDeviceTimeUtc() const { return _cachedDeviceTimeUtc; }
    float _pServerTimeSyncTimer() const { return _serverTimeSyncTimer; }
    bool _pWasPaused() const { return _wasPaused; }

    // InitialisationProxy::ITarget
    InitialisationState _pInitialisationState() const override { return _initState; }
    void _pInitialisationState(InitialisationState value) override { _initState = value; }
    void OnStartInitialising() override;
    InitialisationState OnUpdateInitialising() override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    // The current clock, made when there is none and the engine runs; none otherwise.
    static InternetTime* GetInstance();
    bool IsCurrent() const;

    platform::Routine _GetInternetTime(DOnComplete onComplete);
    // Takes the answer of a finished request; otherwise says why it cannot.
    std::string TakeAnswer(const platform::HttpTransfer& transfer, platform::DateTime requestUtc,
                           std::int64_t requestTicks);
    // Logs a failure (problem not empty) when the last request did not fail, and a recovery
    // when it did.
    void ReportOutcome(const std::string& problem);

    bool _isInitialised = false;
    float _serverTimeSyncTimer = 0.0f;
    bool _wantServerTimeSync = false;
    bool _hasValidCachedTimeData = false;
    platform::DateTime _cachedDeviceTimeUtc;
    platform::DateTime _cachedServerTimeUtc;
    // The monotonic reading that the answer belongs to; elapsed time counts from here.
    std::int64_t _cachedMonotonicTicks = 0;
    bool _wasPaused = false;
    // The last request failed; its failure has been logged.
    bool _isFailing = false;
    InitialisationState _initState = InitialisationState::WAITING_TO_START;
    float _initStartTime = 0.0f;
};

}  // namespace ZarvikEngine
