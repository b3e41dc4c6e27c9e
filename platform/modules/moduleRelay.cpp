// The statically linked program's side of the modules: its C library cannot load
// a shared object, so a run that needs a module (a window, a picture in the
// terminal, sound) is started over, from its first step, in the dynamically
// linked program: the same arguments and environment, and the standard streams
// as this program found them. main hands the run over before it reads a file,
// guards a stream or writes anything.
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/modules/executablePath.h"
#include "platform/modules/handOverMarker.h"
#include "platform/modules/moduleLoader.h"

namespace {
// A copy of main's argument list: the command-line reader reorders main's own.
std::vector<char*> programArguments;
}  // namespace

void rememberProgramArguments(int argc, char** argv) {
    if (argc <= 0 || argv == nullptr) return;
    programArguments.assign(argv, argv + argc);
    programArguments.push_back(nullptr);
}

void handRunToModuleProgram() {
    const long pid = static_cast<long>(getpid());
    // Started by a hand-over itself: this program stands where the dynamic one belongs.
    if (programArguments.empty() || handedOverName(std::getenv(handedOverVariable), pid) != nullptr) return;
    const std::string here = executableFolder();
    std::vector<std::string> candidates;
    // Beside this program in the build tree; relative to it, and then at the
    // configured place, when installed. Nothing relative to an unknown folder.
    if (!here.empty()) {
        candidates.push_back(here + "/" NOCTA_DISPLAY_PROGRAM);
        candidates.push_back(here + "/" NOCTA_RELATIVE_LIBEXEC_DIR "/" NOCTA_DISPLAY_PROGRAM);
    }
    candidates.push_back(NOCTA_LIBEXEC_DIR "/" NOCTA_DISPLAY_PROGRAM);
    char name[16] = "nocta";  // what PR_GET_NAME fills: at most 15 characters and the end
    prctl(PR_GET_NAME, name);
    name[sizeof name - 1] = '\0';
    // A stray marker from the environment is replaced by this one.
    if (setenv(handedOverVariable, handOverMarker(pid, name).c_str(), 1) != 0) return;
    for (const std::string& path : candidates) execv(path.c_str(), programArguments.data());
    unsetenv(handedOverVariable);
}

// The run was handed over at its start if it needed a module; a module asked
// for now is simply missing.
void* openModule(const char*) { return nullptr; }

void* moduleSymbol(void*, const char*) { return nullptr; }
