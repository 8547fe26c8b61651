/*
 * Turns log messages into popups, one at a time, and folds repeats together by a hash of their
 * stack trace. A message gets a pooled record, which is hashed on a worker; UpdateGetHashCodeJob
 * has to be called repeatedly to collect the hash and start the next one. The record is then
 * discarded as silenced, merged into the newest popup record, queued or shown. Closing a popup
 * frees its record and brings up the next. A record in use sits in one place at a time: being
 * hashed, on screen or in one of the two queues.
 */
#include "devtools/DebugLogPopupController.h"

#include <deque>
#include <set>
#include <stdexcept>

#include "foundation/ObjectPool.h"
#include "foundation/StaticResets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Resources.h"
#include "platform/core/WorkerJob.h"
#include "platform/text/Utf16.h"

namespace ZarvikEngine::DebugTools {
namespace {

using Job = DebugLogPopupController::LogMessageJob;

// The records vector owns the jobs; the pool, the queues and the current pointers only borrow
// them. It must stay declared before the pool, whose allocation callback writes to it. That
// callback captures this, so the state must not be copied or moved.
struct ControllerState {
    std::vector<std::unique_ptr<Job>> records;
    ObjectPool<Job*> pool{DebugLogPopupController::POOL_SIZE,
                          ObjectPool<Job*>::DInternalAlloc([this] {
                              // Each job has its own allocation, so its address holds when the
                              // vector grows.
                              records.push_back(std::make_unique<Job>());
                              return records.back().get();
                          })};
    std::deque<Job*> hashQueue;
    std::deque<Job*> popupQueue;
    Job* currentForHash = nullptr;
    Job* currentForPopup = nullptr;
    // The worker job's data: its input bytes and its one result, released after it ends.
    std::shared_ptr<const std::vector<std::uint8_t>> bytesIn;
    std::shared_ptr<int> hashCodeOut;
    platform::WorkerJob handle;
    // Holds stack trace hashes, so silencing one message also silences others with the same trace,
    // whatever their condition text.
    std::set<int> silenced;
    bool silenceAll = false;
    DebugLogPopupController::IPopup* popup = nullptr;
};

struct Statics {
    std::unique_ptr<ControllerState> state;
};

ControllerState& S() {
    auto& state = ResettableStatic<Statics>().state;
    // Made on first use, and again whenever the static is found empty.
    if (!state) state = std::make_unique<ControllerState>();
    return *state;
}

}  // namespace

// ---------------------------------------------------------------- hash

std::vector<std::uint8_t> DebugLogPopupController::ToAscii(std::string_view text) {
    std::u16string units = platform::Utf16::ToUtf16(text);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(units.size());
    for (char16_t u : units) bytes.push_back(u < 0x80 ? static_cast<std::uint8_t>(u) : '?');
    return bytes;
}

int DebugLogPopupController::HashBytes(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t fnv = 2166136261u;
    for (std::uint8_t b : bytes) {
        // The xor comes before the multiplication, as in FNV-1a; swapping them would change the
        // hashes.
        fnv ^= b;
        fnv *= 16777619u;
    }
    // Additions and left shifts wrap as unsigned; right shifts are arithmetic on the signed
    // value.
    std::uint32_t h = fnv;
    // The signed cast makes the shift copy the sign bit: 0x80000000 shifted by 7 gives 0xFF000000,
    // where an unsigned shift would give 0x01000000.
    auto sar = [](std::uint32_t v, int n) {
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(v) >> n);
    };
    h += h << 13;
    h ^= sar(h, 7);
    h += h << 3;
    h ^= sar(h, 17);
    h += h << 5;
    return static_cast<std::int32_t>(h);
}

// The condition text takes no part, so messages that share a trace count as the same one.
int DebugLogPopupController::GetHashCode(std::string_view stackTrace) {
    return HashBytes(ToAscii(stackTrace));
}

// ---------------------------------------------------------------- messages

void DebugLogPopupController::OnLogMessageReceived(const std::string& condition,
                                                   const std::string& stackTrace,
                                                   platform::LogType logType) {
    switch (logType) {
        case platform::LogType::Error:
        case platform::LogType::Assert:
        case platform::LogType::Warning:
        case platform::LogType::Exception:
            OnSupportedLogMessageReceived(condition, stackTrace, logType);
            break;
        default:
            break;
    }
}

void DebugLogPopupController::OnSupportedLogMessageReceived(const std::string& condition,
                                                            const std::string& stackTrace,
                                                            platform::LogType logType) {
    ControllerState& s = S();
    // Tested before a record is taken, so messages refused here use nothing from the pool.
    if (s.silenceAll) return;
    Job* job = CreateLogMessageJob(condition, stackTrace, logType);
    // If the pool gives no record, the message is dropped.
    if (!job) return;
    if (s.currentForHash)
        EnqueueGetHashCodeJob(job);
    else
        BeginGetHashCodeJob(job);
}

DebugLogPopupController::LogMessageJob* DebugLogPopupController::CreateLogMessageJob(
    const std::string& condition, const std::string& stackTrace, platform::LogType logType) {
    Job* job = S().pool.Allocate();
    if (!job) return nullptr;
    // A pooled record may still carry an earlier message, so its fields are set afresh. The hash
    // stays 0 until the worker's result is read.
    job->_condition = condition;
    job->_stackTrace = stackTrace;
    job->_logType = logType;
    job->_logHash = 0;
    job->_count = 1;
    return job;
}

void DebugLogPopupController::DestroyLogMessageJob(LogMessageJob* job) {
    // Only hands the record back for reuse; the caller must have taken it out of its queue and
    // must drop its pointer.
    S().pool.Free(job);
}

void DebugLogPopupController::BeginGetHashCodeJob(LogMessageJob* job) {
    ControllerState& s = S();
    // One hash runs at a time, because the state has room for a single handle, input and result.
    if (s.currentForHash) throw std::logic_error("Last get hash code job not ended");
    if (!s.handle.IsCompleted()) throw std::logic_error("Last get hash code job not completed");
    s.currentForHash = job;
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(ToAscii(job->_stackTrace));
    auto result = std::make_shared<int>(0);
    s.bytesIn = bytes;
    s.hashCodeOut = result;
    // The work holds its own copies of the arrays and nothing of the engine.
    s.handle = platform::WorkerJob::Schedule([bytes, result] { *result = HashBytes(*bytes); });
}

DebugLogPopupController::LogMessageJob* DebugLogPopupController::EndCurrentGetHashCodeJob() {
    ControllerState& s = S();
    // Must come before the result is read, so that the worker has finished writing it. Call this
    // only while a record is being hashed.
    s.handle.Complete();
    Job* job = s.currentForHash;
    job->_logHash = *s.hashCodeOut;
    s.bytesIn.reset();
    s.hashCodeOut.reset();
    s.currentForHash = nullptr;
    return job;
}

void DebugLogPopupController::EnqueueGetHashCodeJob(LogMessageJob* job) {
    S().hashQueue.push_back(job);
}

DebugLogPopupController::LogMessageJob* DebugLogPopupController::DequeueGetHashCodeJob() {
    ControllerState& s = S();
    if (s.hashQueue.empty()) return nullptr;
    Job* job = s.hashQueue.front();
    s.hashQueue.pop_front();
    return job;
}

void DebugLogPopupController::UpdateGetHashCodeJob() {
    ControllerState& s = S();
    // An unfinished hash is left for a later call, so this never waits for the worker.
    if (s.currentForHash && s.handle.IsCompleted()) {
        Job* job = EndCurrentGetHashCodeJob();
        if (s.silenced.count(job->_logHash)) {
            DestroyLogMessageJob(job);
        } else if (s.currentForPopup) {
            // Only the newest record is compared: traces A, A, B, A give A with count 2, then B,
            // then A again as a popup of its own. The pointer can't be null here, as a popup is
            // current.
            Job* last = _pLastLogMessageForPopup();
            if (job->_logHash != last->_logHash) {
                EnqueueShowPopupJob(job);
            } else {
                last->_count += job->_count;
                // A queued record needs no update of the view, since Show will pass on its count.
                if (last == s.currentForPopup && s.popup) s.popup->UpdateLogCount(last->_count);
                DestroyLogMessageJob(job);
            }
        } else {
            ShowPopup(job);
        }
    }
    // Tested again because the step above may just have freed the slot; the next hash then starts
    // in the same call.
    if (!s.currentForHash)
        if (Job* next = DequeueGetHashCodeJob()) BeginGetHashCodeJob(next);
}

DebugLogPopupController::LogMessageJob* DebugLogPopupController::_pLastLogMessageForPopup() {
    ControllerState& s = S();
    return s.popupQueue.empty() ? s.currentForPopup : s.popupQueue.back();
}

// ---------------------------------------------------------------- popups

void DebugLogPopupController::ShowPopup(LogMessageJob* job) {
    ControllerState& s = S();
    // Without a view the message is discarded and its record goes back to the pool.
    if (!s.popup) {
        DestroyLogMessageJob(job);
        return;
    }
    if (s.currentForPopup) throw std::logic_error("Last popup job not ended");
    if (s.popup->_pIsShowing()) throw std::logic_error("Last popup is still showing");
    // Set before Show, so that a callback arriving during that call finds its record.
    s.currentForPopup = job;
    s.popup->Show(job->_condition, job->_stackTrace, job->_logType, job->_count,
                  DOnPopupResult(&OnPopupResult), DAction(&OnPopupClosed));
}

void DebugLogPopupController::EnqueueShowPopupJob(LogMessageJob* job) {
    S().popupQueue.push_back(job);
}

DebugLogPopupController::LogMessageJob* DebugLogPopupController::DequeueShowPopupJob() {
    ControllerState& s = S();
    if (s.popupQueue.empty()) return nullptr;
    Job* job = s.popupQueue.front();
    s.popupQueue.pop_front();
    return job;
}

void DebugLogPopupController::TryShowNextPopup() {
    ControllerState& s = S();
    // Showing a popup sets currentForPopup and ends the loop. Silenced records, or those discarded
    // for lack of a view, let it go on to the next.
    while (!s.currentForPopup) {
        Job* job = DequeueShowPopupJob();
        if (!job) return;
        // A record may have been silenced while it waited. With A on screen and B, A queued,
        // silencing A shows B next and later discards the second A.
        if (s.silenceAll || s.silenced.count(job->_logHash))
            DestroyLogMessageJob(job);
        else
            ShowPopup(job);
    }
}

void DebugLogPopupController::OnPopupResult(EPopupResult result) {
    ControllerState& s = S();
    // The choice applies to the record on screen, so this must run before OnPopupClosed.
    // DO_SHOWING_THIS changes nothing.
    if (!s.currentForPopup) return;
    if (result == EPopupResult::DONT_SHOWING_ANY)
        s.silenceAll = true;
    else if (result == EPopupResult::DONT_SHOWING_THIS)
        s.silenced.insert(s.currentForPopup->_logHash);
}

void DebugLogPopupController::OnPopupClosed() {
    ControllerState& s = S();
    if (!s.currentForPopup) return;
    DestroyLogMessageJob(s.currentForPopup);
    // Must be cleared before TryShowNextPopup, which does nothing while a popup is current.
    s.currentForPopup = nullptr;
    TryShowNextPopup();
}

void DebugLogPopupController::InitPopup() {
    platform::Ref<platform::GameObject> source =
        platform::Resources::Load<platform::GameObject>("DebugLogPopup");
    // Without the resource no view is made, and ShowPopup discards the messages.
    if (!source) return;
    platform::GameObject* instance = platform::Instantiate(source.get());
    // The new popup registers itself with the controller in its Awake; here it is only kept alive
    // across scene loads.
    if (instance) platform::Object::DontDestroyOnLoad(instance);
}

DebugLogPopupController::IPopup* DebugLogPopupController::_pPopup() {
    return S().popup;
}

void DebugLogPopupController::_pPopup(IPopup* popup) {
    // The view is borrowed, not owned, so it has to pass null here before it goes away.
    S().popup = popup;
}

const DebugLogPopupController::LogMessageJob* DebugLogPopupController::currentPopupJob() {
    return S().currentForPopup;
}

const DebugLogPopupController::LogMessageJob* DebugLogPopupController::currentHashJob() {
    return S().currentForHash;
}

int DebugLogPopupController::popupQueueCount() {
    // Leaves out the record on screen, just as hashQueueCount leaves out the one being hashed.
    return static_cast<int>(S().popupQueue.size());
}

int DebugLogPopupController::hashQueueCount() {
    return static_cast<int>(S().hashQueue.size());
}

int DebugLogPopupController::freeRecordCount() {
    return S().pool.FreeCount();
}

bool DebugLogPopupController::isSilenced(int hash) {
    return S().silenced.count(hash) != 0;
}

bool DebugLogPopupController::silenceAll() {
    return S().silenceAll;
}

}  // namespace ZarvikEngine::DebugTools
