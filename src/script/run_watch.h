#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace vorax {

// Watches a running script from a thread of its own. When the run passes its time or memory
// budget it raises a flag, which the interpreter reads on every tick and long-running routines
// read as they go, so a budget holds whatever a loop's body does.
class TRunWatch {
public:
    enum TReason : std::uint8_t { None, Time, Memory };

    TRunWatch() = default;
    ~TRunWatch();
    TRunWatch(const TRunWatch&) = delete;
    TRunWatch& operator=(const TRunWatch&) = delete;

    // Memory is counted as the growth of the process's resident size from here on.
    void Start(std::chrono::milliseconds time, std::size_t memoryBytes);
    void Stop();

    TReason Reason() const { return FReason.load(std::memory_order_relaxed); }
    // Throws TScriptAbort when the flag is up.
    void Check() const;
    // Raises the memory flag and throws when `bytes` more would pass the budget.
    void Reserve(std::size_t bytes);
    std::string Message() const;

private:
    void Loop();
    std::size_t Used() const;

    std::atomic<TReason> FReason{None};
    std::mutex FMutex;
    std::condition_variable FWake;
    std::thread FThread;
    bool FRunning = false;
    bool FIdle = false;
    bool FQuit = false;
    std::chrono::steady_clock::time_point FDeadline;
    std::chrono::milliseconds FTime{0};
    std::size_t FMemory = 0;
    std::size_t FBaseline = 0;
};

// The resident size of this process in bytes (0 when unknown).
std::size_t ResidentBytes();

// For routines that may run long or allocate much, wherever the script runs: stop when the
// running script's budget is spent, or refuse `bytes` more memory. Without a running script
// the budget is the default one. ReserveScriptMemory asks for `count` items of `each` bytes.
void CheckScriptStop();
void ReserveScriptMemory(std::uint64_t count, std::size_t each = 1);

// Makes `watch` the one CheckScriptStop and ReserveScriptMemory use on this thread while it lives.
class TCurrentRunWatch {
public:
    explicit TCurrentRunWatch(TRunWatch* watch);
    ~TCurrentRunWatch();
    TCurrentRunWatch(const TCurrentRunWatch&) = delete;
    TCurrentRunWatch& operator=(const TCurrentRunWatch&) = delete;

private:
    TRunWatch* FPrevious;
};

constexpr std::size_t kDefaultScriptMemory = std::size_t{256} << 20;

} // namespace vorax
