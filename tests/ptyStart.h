#pragma once
// Starts a program in a new pseudo-terminal, as a shell in a terminal would:
// shared by the tests' sessions and the interactive benchmarks.

#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <utmp.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

// Starts program with arguments in folder (the current one when empty), in a
// terminal of rows x columns. Each environment entry "NAME=value" is set and a
// bare "NAME" is removed. Returns the child's pid, with the terminal's master
// side in master and, when initial is given, the terminal's settings as the
// program found them (read before it starts, so that it cannot have changed
// them yet); -1 when no terminal could be had.
inline pid_t startInPty(const std::string& program, const std::vector<std::string>& arguments,
                        const std::string& folder, const std::vector<std::string>& environment, int rows,
                        int columns, int& master, termios* initial = nullptr) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    int slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
        master = -1;
        return -1;
    }
    if (initial != nullptr) tcgetattr(slave, initial);
    const pid_t pid = fork();
    if (pid < 0) {
        close(slave);
        return -1;
    }
    if (pid == 0) {
        close(master);
        if (login_tty(slave) != 0) _exit(127);
        signal(SIGPIPE, SIG_DFL);  // as a shell starts a program, whatever the parent ignores
        if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
        for (const auto& entry : environment) {
            if (entry.find('=') == std::string::npos) unsetenv(entry.c_str());
            else putenv(const_cast<char*>(entry.c_str()));
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(slave);
    return pid;
}
