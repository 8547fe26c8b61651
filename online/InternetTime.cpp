/*
 * Tells the time from a server's answer plus the monotonic time elapsed since. Init or Update
 * starts _GetInternetTime, which sends the request, waits, lets TakeAnswer fill the cached server
 * time and monotonic reading, and rearms the timer that makes Update ask again. The static readers
 * go through GetInstance to GetNowUtc, which works from those cached values. The current clock and
 * the replaceable time sources live in resettable statics, and a clock that is no longer current
 * stops synchronising.
 */
#include "online/InternetTime.h"

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/AppOpenCloseEvents.h"
#include "foundation/StaticResets.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/io/HttpClient.h"
#include "platform/io/HttpRequest.h"
#include "platform/io/HttpTransfer.h"
#include "platform/text/InvariantText.h"
#include "platform/text/LogExcerpt.h"
#include "platform/text/TimeSpan.h"

namespace ZarvikEngine {
namespace {

using platform::DateTime;
using platform::DateTimeKind;
using platform::Debug;

std::string DefaultTimeSourceUrl() {
    const char* fromEnvironment = std::getenv(InternetTime::TIME_SOURCE_URL_ENV);
    // A variable that is set but empty counts as unset.
    if (fromEnvironment && *fromEnvironment) return fromEnvironment;
    return InternetTime::DEFAULT_TIME_SOURCE_URL;
}

// Counts in 100-ns ticks, the unit of DateTime: 2 s and 500 ns become 20,000,000 + 5 = 20,000,005.
std::int64_t BootTimeTicks() {
#ifdef CLOCK_BOOTTIME
    timespec now{};
    if (::clock_gettime(CLOCK_BOOTTIME, &now) == 0)
        return static_cast<std::int64_t>(now.tv_sec) * platform::TimeSpan::TicksPerSecond +
               now.tv_nsec / 100;
#endif
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // Reached where CLOCK_BOOTTIME is not defined or reading it fails. Its starting point may
    // differ, which does not matter because only differences between readings are used.
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Half of a tick count, rounded down (also for a negative count).
std::int64_t FloorHalf(std::int64_t ticks) {
    // Integer division rounds toward zero, so negatives take their own path: -3 gives -((3 + 1) /
    // 2) = -2, where -3 / 2 would give -1. 3 gives 1.
    return ticks >= 0 ? ticks / 2 : -((-ticks + 1) / 2);
}

struct Statics {
    platform::Ref<InternetTime> instance;
    // The environment is read when the statics are built, so a later change to the variable is not
    // noticed until they are built anew.
    std::string timeSourceUrl = DefaultTimeSourceUrl();
    InternetTime::DDeviceUtcNow deviceUtcNow;
    InternetTime::DMonotonicTicks monotonicTicks;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

void WarnNoInstance() {
    Debug::LogWarning(std::string(InternetTime::LOG_TAG) + "No InternetTime instance");
}

}  // namespace

// ---------------------------------------------------------------- settings

const std::string& InternetTime::_pTimeSourceUrl() {
    return S().timeSourceUrl;
}

void InternetTime::_pTimeSourceUrl(std::string url) {
    S().timeSourceUrl = std::move(url);
}

void InternetTime::_pDeviceUtcNowSource(DDeviceUtcNow source) {
    S().deviceUtcNow = std::move(source);
}

void InternetTime::_pMonotonicTicksSource(DMonotonicTicks source) {
    S().monotonicTicks = std::move(source);
}

std::int64_t InternetTime::_pMonotonicTicks() {
    const auto& source = S().monotonicTicks;
    return source ? source() : BootTimeTicks();
}

// ---------------------------------------------------------------- the time

DateTime InternetTime::_pDeviceNowUtc() {
    const auto& source = S().deviceUtcNow;
    if (!source) return DateTime::UtcNow();
    // Marks the source's value as UTC without shifting it, so the source has to deliver UTC
    // already.
    return DateTime::SpecifyKind(source(), DateTimeKind::Utc);
}

DateTime InternetTime::_pDeviceNowLocal() {
    return _pDeviceNowUtc().ToLocalTime();
}

DateTime InternetTime::_pInternetNowUtc() {
    InternetTime* clock = GetInstance();
    if (!clock) {
        WarnNoInstance();
        return DateTime::MinValue;
    }
    return clock->GetNowUtc(false);
}

DateTime InternetTime::_pInternetNowLocal() {
    return _pInternetNowUtc().ToLocalTime();
}

DateTime InternetTime::_pFallbackNowUtc() {
    InternetTime* clock = GetInstance();
    if (!clock) {
        WarnNoInstance();
        return _pDeviceNowUtc();
    }
    return clock->GetNowUtc(true);
}

DateTime InternetTime::_pFallbackNowLocal() {
    InternetTime* clock = GetInstance();
    if (!clock) {
        WarnNoInstance();
        return _pDeviceNowLocal();
    }
    return clock->GetNowUtc(true).ToLocalTime();
}

bool InternetTime::_pHasInternetTime() {
    InternetTime* clock = GetInstance();
    if (!clock) {
        WarnNoInstance();
        return false;
    }
    // True as well after later requests have failed, because an accepted answer stays in use.
    return clock->_useDeviceTime || clock->_hasValidCachedTimeData;
}

// The order decides: the device-time setting wins over a cached answer, and fallback matters only
// when there is neither. With server time 1000 cached at reading 200, a reading of 260 gives 1000
// + 60 = 1060.
DateTime InternetTime::GetNowUtc(bool fallback) const {
    if (_useDeviceTime) return _pDeviceNowUtc();
    if (_hasValidCachedTimeData) {
        // Elapsed time comes from the monotonic clock, so moving the device date moves
        // nothing here.
        std::int64_t elapsed = _pMonotonicTicks() - _cachedMonotonicTicks;
        // The range is tested before adding, because the sum could overflow or leave what DateTime
        // can hold. With base 50 and elapsed -80, 50 < 80 picks MinTicks instead of -30.
        std::int64_t base = _cachedServerTimeUtc.Ticks();
        std::int64_t ticks;
        if (elapsed > 0 && base > DateTime::MaxTicks - elapsed)
            ticks = DateTime::MaxTicks;
        else if (elapsed < 0 && base < -elapsed)
            ticks = DateTime::MinTicks;
        else
            ticks = base + elapsed;
        return DateTime(ticks, DateTimeKind::Utc);
    }
    if (fallback) return _pDeviceNowUtc();
    Debug::LogError(std::string(LOG_TAG) + "GetNowUtc: No valid time data", this);
    return DateTime::MinValue;
}

// ---------------------------------------------------------------- the current clock

InternetTime* InternetTime::_pCurrent() {
    return S().instance.get();
}

InternetTime* InternetTime::GetInstance() {
    if (InternetTime* current = S().instance.get()) return current;
    // Nothing may be made once the engine has begun to take the world apart.
    platform::Engine* engine = platform::Engine::Current();
    if (!engine || engine->shutDown() || !platform::World::CurrentOrNull()) return nullptr;
    auto* clock = platform::GameObject::Create(ON_DEMAND_OBJECT_NAME)->AddComponent<InternetTime>();
    // The creation hook has made it current, unless creation hooks are held back (a scene
    // being built); then it is current from here and its hook finds itself.
    if (!S().instance) S().instance = platform::Ref(clock);
    return S().instance.get();
}

bool InternetTime::IsCurrent() const {
    return S().instance.get() == this;
}

// The newest clock wins. It takes over the static reference before Init runs, so the readers
// already find it while its first request is under way.
void InternetTime::Awake() {
    InternetTime* current = S().instance.get();
    if (current && current != this) {
        Debug::LogWarning(std::string(LOG_TAG) + "Replacing existing singleton", this);
        platform::Object::Destroy(current->gameObject());
    }
    S().instance = platform::Ref(this);
    // Kept across scene loads, so the cached answer and the running timer are not lost with the
    // scene.
    platform::Object::DontDestroyOnLoad(gameObject());
    if (_initType == EInitializeType::ON_CREATE) Init();
}

void InternetTime::Start() {
    // Another clock may have taken over between Awake and Start; a replaced one must not send a
    // request.
    if (_initType == EInitializeType::ON_FIRST_UPDATE && IsCurrent()) Init();
}

void InternetTime::OnDestroy() {
    // A replaced clock can be destroyed after its successor has registered; without this test it
    // would clear the successor's reference.
    if (IsCurrent()) S().instance.reset();
}

// _isInitialised means that the first request has ended, not that it succeeded. Update waits for
// it, so even a failed first request leads on to the periodic retries.
void InternetTime::Init(DOnComplete onComplete) {
    StartCoroutine(_GetInternetTime(DOnComplete([this, onComplete] {
        _isInitialised = true;
        if (onComplete) onComplete();
    })));
}

// ---------------------------------------------------------------- requests

platform::Routine InternetTime::_GetInternetTime(DOnComplete onComplete) {
    // Both clocks are read before sending, as TakeAnswer needs the start of the exchange to find
    // its middle.
    const DateTime requestUtc = _pDeviceNowUtc();
    const std::int64_t requestTicks = _pMonotonicTicks();
    platform::HttpRequest request(_pTimeSourceUrl());
    request.timeoutSeconds = REQUEST_TIMEOUT_SECS;
    request.maxBodyBytes = MAX_ANSWER_BODY_BYTES;
    std::shared_ptr<platform::HttpTransfer> transfer =
        platform::HttpClient::Instance().Send(std::move(request));
    // The frame's shared handle keeps the transfer alive; the wait holds only a plain
    // pointer, as g++ 12 may destroy temporaries of a co_await expression twice.
    const platform::HttpTransfer* pending = transfer.get();
    co_await platform::WaitUntil([pending] { return pending->isDone(); });

    ReportOutcome(TakeAnswer(*transfer, requestUtc, requestTicks));
    // Success or not, the next request comes one period after this one ended.
    _serverTimeSyncTimer = _serverTimeSyncPeriodSecs;
    // Called last, when the answer is cached and the timer is set, so the callback can already
    // read the new time.
    if (onComplete) onComplete();
}

// Returns an empty string on success, otherwise the problem as text. The cached fields are written
// only after all checks have passed, so a failed request leaves the previous answer in use.
std::string InternetTime::TakeAnswer(const platform::HttpTransfer& transfer, DateTime requestUtc,
                                     std::int64_t requestTicks) {
    using platform::LogExcerpt;
    if (transfer.hasError()) return LogExcerpt::Of(transfer.error());
    // Lower status codes, redirects included, are accepted, because only the date header is
    // needed.
    if (transfer.responseCode() >= 400) {
        return transfer.statusLine().empty() ? "HTTP " + std::to_string(transfer.responseCode())
                                             : LogExcerpt::Of(transfer.statusLine());
    }
    std::optional<std::string> header = transfer.GetResponseHeader("date");
    if (!header) return "No date header in the answer";
    // Exact RFC 1123 only; a day name that disagrees with the date is refused too.
    DateTime serverUtc;
    if (!DateTime::TryParseExact(
            *header, DATE_HEADER_FORMAT,
            platform::DateTimeStyles::AssumeUniversal | platform::DateTimeStyles::AdjustToUniversal,
            serverUtc)) {
        return "Unreadable date header: '" + LogExcerpt::Of(*header) + "'";
    }

    // The answer belongs to the middle of the exchange.
    const DateTime responseUtc = _pDeviceNowUtc();
    // Read when the coroutine resumes, so the wait until its next poll counts as part of the
    // exchange.
    const std::int64_t responseTicks = _pMonotonicTicks();
    // Kept for the read-only view; GetNowUtc does not use it. The difference can be negative if
    // the device date was moved back during the exchange, hence FloorHalf.
    _cachedDeviceTimeUtc =
        DateTime(requestUtc.Ticks() + FloorHalf(responseUtc.Ticks() - requestUtc.Ticks()),
                 DateTimeKind::Utc);
    // For a request at tick 1000 and an answer at 1300, the server time is tied to 1000 + 150 =
    // 1150. Tying it to 1300 would leave the clock behind by the time the answer took to travel.
    _cachedMonotonicTicks = requestTicks + FloorHalf(responseTicks - requestTicks);
    // The header carries whole seconds, so the clock can be off by up to a second from this alone.
    _cachedServerTimeUtc = DateTime::SpecifyKind(serverUtc, DateTimeKind::Utc);
    _hasValidCachedTimeData = true;
    return {};
}

// Logs only changes of state: the outcomes fail, fail, success, fail give a warning, nothing, a
// recovery message and a warning.
void InternetTime::ReportOutcome(const std::string& problem) {
    if (!problem.empty()) {
        if (!_isFailing)
            Debug::LogWarning(std::string(LOG_TAG) + "GetInternetTime: Error: " + problem, this);
        _isFailing = true;
    } else if (_isFailing) {
        Debug::Log(std::string(LOG_TAG) + "GetInternetTime: The time source answers again", this);
        _isFailing = false;
    }
}

void InternetTime::Update() {
    // Before the first request has ended there is nothing to repeat, and a replaced clock leaves
    // the asking to its successor.
    if (!IsCurrent() || !_isInitialised) return;
    // Having run out, the timer stays at 0 until a request ends and rearms it. With a period of 0
    // or less this branch is not entered, and only a resume asks again.
    if (_serverTimeSyncTimer > 0.0f) {
        // Unscaled time keeps the period in real seconds when the game is slowed or its time scale
        // is 0.
        _serverTimeSyncTimer -= platform::Time::unscaledDeltaTime();
        if (_serverTimeSyncTimer <= 0.0f) {
            _serverTimeSyncTimer = 0.0f;
            _wantServerTimeSync = true;
        }
    }
    if (_wantServerTimeSync) {
        // Cleared before starting, so that one wish sends one request.
        _wantServerTimeSync = false;
        StartCoroutine(_GetInternetTime(nullptr));
    }
}

// Only notes the wish; the next Update sends the request. A resume without an earlier pause is
// ignored, as is one that comes before the first request has ended.
void InternetTime::OnApplicationPause(bool paused) {
    if (!IsCurrent()) return;
    if (paused)
        _wasPaused = true;
    else if (_wasPaused && _isInitialised)
        _wantServerTimeSync = true;
}

// ---------------------------------------------------------------- start-up job

void InternetTime::OnStartInitialising() {
    _initStartTime = platform::Time::realtimeSinceStartup();
    // Set before Init, so that a completion arriving inside that call is not overwritten and
    // FINISHED stands.
    _initState = InitialisationState::INITIALISING;
    if (_initType == EInitializeType::INIT_FACADE)
        Init(DOnComplete([this] { _initState = InitialisationState::FINISHED; }));
    else
        _initState = InitialisationState::FINISHED;
}

// A timeout ends only the waiting: the request keeps running and its answer is still taken when it
// comes. With a limit of 4 and a start at 10 s, a check at 14 s still waits and one at 14.1 s
// finishes.
InitialisationState InternetTime::OnUpdateInitialising() {
    if (_initState != InitialisationState::FINISHED && _initWaitTimeout > 0.0f &&
        platform::Time::realtimeSinceStartup() - _initStartTime > _initWaitTimeout) {
        Debug::LogWarning(std::string(LOG_TAG) + "Initialization timed out after " +
                              platform::InvariantText::ToString(_initWaitTimeout) + " seconds",
                          this);
        _initState = InitialisationState::FINISHED;
    }
    return _initState;
}

}  // namespace ZarvikEngine

// Only the designer settings are registered; the cached time, timer and flags are run-time state.
VEMLAK_REGISTER_TYPE(ZarvikEngine::InternetTime, "InternetTime", "ZarvikEngine.InternetTime") {
    using T = ZarvikEngine::InternetTime;
    type.Base<platform::Behaviour>()
        .Field("_initType", &T::_initType)
        .Field("_useDeviceTime", &T::_useDeviceTime)
        .Field("_serverTimeSyncPeriodSecs", &T::_serverTimeSyncPeriodSecs)
        .Field("_initWaitTimeout", &T::_initWaitTimeout);
}

// The app shell stamps and measures close times with this clock; it sits below the online
// layer, so the clock is handed to it here.
[[maybe_unused]] static const bool s_clockHandedToAppShell = [] {
    // Runs during static initialisation and passes the function's address without calling it, so
    // no clock is made here. The reader handed over gives local time and falls back to the
    // device's time.
    AppOpenCloseEvents::SetClock(&ZarvikEngine::InternetTime::_pFallbackNow);
    return true;
}();
