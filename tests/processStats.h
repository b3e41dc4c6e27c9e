#pragma once
// What another process uses, from /proc: its CPU time over all its threads,
// how often it went to sleep, its thread count and its resident memory.

#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <string>

// CPU time of every thread of pid so far, in nanoseconds (the first field of
// each thread's schedstat, kept by the scheduler to the nanosecond).
inline long long processCpuNs(pid_t pid) {
    long long total = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream stat(task.path() / "schedstat");
        long long ns = 0;
        if (stat >> ns) total += ns;
    }
    return total;
}

// A number field of /proc/PID/status ("Threads", "VmRSS" in kB, ...); -1 when absent.
inline long long processStatus(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::stoll(line.substr(field.size() + 1));
    }
    return -1;
}

// How many times the threads of pid have gone to sleep of their own accord.
inline long long processSleeps(pid_t pid) {
    long long total = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream status(task.path() / "status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::stoll(line.substr(24));
        }
    }
    return total;
}

// A key wait that blocks: over a few seconds the process neither runs nor
// wakes (a wait that polls 64 times a second took some 200 wake-ups and 7 ms
// in 3 s). Measured as CPU time, not as elapsed time.
struct IdleUse {
    long long cpuNs = 0;
    long long wakeUps = 0;
};
template <typename Sleep>
IdleUse idleUse(pid_t pid, Sleep sleepFor) {
    const long long cpu = processCpuNs(pid);
    const long long sleeps = processSleeps(pid);
    sleepFor();
    return {processCpuNs(pid) - cpu, processSleeps(pid) - sleeps};
}
