/*
 * Backs the run watch: a background thread wakes every 5 ms while a run is active. It sets a time
 * flag once the deadline passes, or a memory flag once the process's resident size has grown past
 * the budget since `Start`. Script code reads the flag through `Check`, and large allocations are
 * checked up front by `Reserve`. A thread-local pointer, set by `TCurrentRunWatch`, lets free
 * functions reach the watch of the script running on this thread. All watch state except the flag
 * is guarded by `FMutex`.
 */
#include "script/run_watch.h"

#include "script/script_error.h"

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace vorax {

namespace {

constexpr auto kPollPeriod = std::chrono::milliseconds(5);
// A watch keeps polling this long after a run ends, so that a burst of short runs wakes no one.
constexpr auto kLinger = std::chrono::seconds(2);
// Requests below this size are left to the sampling; it keeps the checks off the common path.
constexpr std::size_t kBigRequest = std::size_t{1} << 20;

thread_local TRunWatch* tCurrentWatch = nullptr;

} // namespace

std::size_t ResidentBytes() {
    // The file is opened once per process and read with `pread` at offset 0, so every call rereads
    // it from the start without any seek state. The second field is the resident size in pages,
    // which is multiplied by the page size.
    static const int statm = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    char text[128];
    ssize_t n = statm < 0 ? -1 : ::pread(statm, text, sizeof text - 1, 0);
    if (n <= 0)
        return 0;
    text[n] = '\0';
    unsigned long long size = 0, resident = 0;
    if (std::sscanf(text, "%llu %llu", &size, &resident) != 2)
        return 0;
    return static_cast<std::size_t>(resident) * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

TRunWatch::~TRunWatch() {
    {
        std::lock_guard lock(FMutex);
        // `FQuit` is set under the lock so the thread's wait predicate cannot miss it; then the
        // thread is joined.
        FQuit = true;
    }
    FWake.notify_all();
    if (FThread.joinable())
        FThread.join();
}

void TRunWatch::Start(std::chrono::milliseconds time, std::size_t memoryBytes) {
    // The baseline is read before taking the lock, which keeps the file read out of the locked
    // section.
    std::size_t baseline = ResidentBytes();
    bool wake = false;
    {
        std::lock_guard lock(FMutex);
        FReason.store(None, std::memory_order_relaxed);
        FTime = time;
        FDeadline = std::chrono::steady_clock::now() + time;
        FMemory = memoryBytes;
        FBaseline = baseline;
        FRunning = true;
        wake = FIdle;
        // The thread is started on the first `Start` and reused by every later run.
        if (!FThread.joinable())
            FThread = std::thread([this] { Loop(); });
    }
    // Only a thread sleeping in its idle wait needs a notification; a polling thread picks up the
    // new run within one poll period.
    if (wake)
        FWake.notify_one();
}

void TRunWatch::Stop() {
    std::lock_guard lock(FMutex);
    // The thread is not stopped. It keeps polling for `kLinger` after the run ends, then sleeps
    // until the next `Start`.
    FRunning = false;
}

void TRunWatch::Loop() {
    std::unique_lock lock(FMutex);
    auto lastRun = std::chrono::steady_clock::now();
    while (!FQuit) {
        if (!FRunning && std::chrono::steady_clock::now() - lastRun > kLinger) {
            FIdle = true;
            FWake.wait(lock, [this] { return FRunning || FQuit; });
            FIdle = false;
            continue;
        }
        FWake.wait_for(lock, kPollPeriod);
        // Once a flag is up nothing more is measured, until `Start` resets it for the next run.
        if (!FRunning || FReason.load(std::memory_order_relaxed) != None)
            continue;
        // Each poll during a run refreshes `lastRun`, so the linger time counts from the run's
        // last poll.
        lastRun = std::chrono::steady_clock::now();
        if (lastRun >= FDeadline)
            FReason.store(Time, std::memory_order_relaxed);
        else if (Used() > FMemory)
            FReason.store(Memory, std::memory_order_relaxed);
    }
}

std::size_t TRunWatch::Used() const {
    std::size_t now = ResidentBytes();
    // Resident size may fall below the baseline; that counts as no growth, not as a wrapped value.
    return now > FBaseline ? now - FBaseline : 0;
}

void TRunWatch::Check() const {
    if (Reason() != None)
        throw TScriptAbort{Message(), {}};
}

void TRunWatch::Reserve(std::size_t bytes) {
    if (bytes < kBigRequest)
        return;
    // `bytes` is compared with the budget alone first, so a huge request such as `SIZE_MAX` cannot
    // overflow the sum. The flag stays up, so the interpreter's next tick also stops the run.
    // `Check` then throws for either reason.
    if (bytes > FMemory || Used() + bytes > FMemory)
        FReason.store(Memory, std::memory_order_relaxed);
    Check();
}

std::string TRunWatch::Message() const {
    if (Reason() == Memory)
        return "Script stopped: it needed more than " + std::to_string(FMemory >> 20) +
               " MB of memory for its strings, arrays and lists";
    return "Script stopped: it ran longer than " + std::to_string(FTime.count()) + " ms (endless loop?)";
}

void CheckScriptStop() {
    if (tCurrentWatch)
        tCurrentWatch->Check();
}

void ReserveScriptMemory(std::uint64_t count, std::size_t each) {
    // The product saturates at `SIZE_MAX` when it would overflow, so an oversized count is always
    // refused. For example, 3 items of 8 bytes make 24, which is below `kBigRequest` and is not
    // checked.
    const std::size_t bytes = count > SIZE_MAX / each ? SIZE_MAX : static_cast<std::size_t>(count) * each;
    if (tCurrentWatch)
        tCurrentWatch->Reserve(bytes);
    else if (bytes > kDefaultScriptMemory)
        throw TScriptRuntimeError("Out of memory: " + std::to_string(bytes >> 20) + " MB requested");
}

// Watches nest like a stack on each thread: the previous one is saved here and restored by the
// destructor.
TCurrentRunWatch::TCurrentRunWatch(TRunWatch* watch) : FPrevious(tCurrentWatch) {
    tCurrentWatch = watch;
}

TCurrentRunWatch::~TCurrentRunWatch() {
    tCurrentWatch = FPrevious;
}

} // namespace vorax
