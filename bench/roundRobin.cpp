// Round-robin timing of whole processes: each round starts every command once,
// in turn, so that the machine's drift falls on all of them alike, and the
// median over many rounds is reported for each.
//
// Usage: roundRobin ROUNDS WARMUP COMMANDS_FILE
// Each line of COMMANDS_FILE is one command, its fields separated by tabs:
//   NAME  INPUT  CLEAR  PROGRAM  ARGUMENT...
// INPUT is the file given as standard input ("-" for /dev/null); CLEAR is a
// file removed, or a folder emptied, before each start, outside the timing ("-"
// for none). Standard
// output and error go to /dev/null. The commands run in the current folder.
// Prints, for each command: NAME, the median, the 25th and 75th percentiles of
// the wall time, and the median CPU time (user and system) of the process, in
// nanoseconds, tab-separated. The CPU time is the steadier figure on a machine
// that is busy with other work. A command that fails (exit status other than 0)
// is reported on standard error and ends the run with status 1.
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/wholeRunTiming.h"

extern char** environ;

namespace {
struct Command {
    std::string name, input, clear;
    std::vector<std::string> argv;
    std::vector<long long> times;
    std::vector<long long> cpuTimes;
};

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) fields.push_back(field);
    return fields;
}

// Removes the file at path, or every file in the folder at path.
void clear(const std::string& path) {
    DIR* folder = opendir(path.c_str());
    if (folder == nullptr) {
        unlink(path.c_str());
        return;
    }
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] != '.') unlinkat(dirfd(folder), entry->d_name, 0);
    }
    closedir(folder);
}

// Starts the command once and waits for it; the time from just before the
// start to the end of the wait, or -1 when it failed; cpu receives the process's
// own CPU time.
long long runOnce(const Command& command, long long& cpu) {
    if (command.clear != "-") clear(command.clear);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, command.input == "-" ? "/dev/null" : command.input.c_str(),
                                     O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const auto& argument : command.argv) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const long long start = nowNs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0) {
    }
    const long long end = nowNs();
    cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000000LL +
          (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1000LL;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? end - start : -1;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: roundRobin ROUNDS WARMUP COMMANDS_FILE\n");
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    const int warmup = std::atoi(argv[2]);
    std::ifstream commandsFile(argv[3]);
    std::vector<Command> commands;
    std::string line;
    while (std::getline(commandsFile, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> fields = splitTabs(line);
        if (fields.size() < 4) {
            std::fprintf(stderr, "roundRobin: a line needs NAME, INPUT, CLEAR and PROGRAM: %s\n", line.c_str());
            return 2;
        }
        Command command{fields[0], fields[1], fields[2], {fields.begin() + 3, fields.end()}, {}, {}};
        commands.push_back(command);
    }
    if (rounds < 1 || commands.empty()) {
        std::fprintf(stderr, "roundRobin: nothing to run\n");
        return 2;
    }
    for (int round = 0; round < warmup + rounds; ++round) {
        for (Command& command : commands) {
            long long cpu = 0;
            const long long time = runOnce(command, cpu);
            if (time < 0) {
                std::fprintf(stderr, "roundRobin: %s failed\n", command.name.c_str());
                return 1;
            }
            if (round >= warmup) {
                command.times.push_back(time);
                command.cpuTimes.push_back(cpu);
            }
        }
    }
    for (const Command& command : commands) {
        std::printf("%s\t%lld\t%lld\t%lld\t%lld\n", command.name.c_str(), percentile(command.times, 0.5),
                    percentile(command.times, 0.25), percentile(command.times, 0.75),
                    percentile(command.cpuTimes, 0.5));
    }
    return 0;
}
