// The statically linked program's side of the modules: its C library cannot load
// a shared object, so a run that needs a module (a window, a picture in the
// terminal, sound) is started over, from its first step, in the dynamically
// linked program: the same arguments and environment, and the standard streams
// as this program found them. Nothing has been read from standard input or
// written to the terminal by then: the modules are asked for before the dialogue.
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/modules/executablePath.h"
#include "platform/modules/moduleLoader.h"
#include "platform/standardStreams.h"

namespace {
// A copy of main's argument list: the command-line reader reorders main's own.
std::vector<char*> programArguments;

// Starts the run over in the dynamic program; returns only when no candidate
// could be started, with this program's set-up as it was.
void startOverWithModules() {
    if (programArguments.empty() || std::getenv(handedOverVariable) != nullptr) return;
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
    if (setenv(handedOverVariable, name, 1) != 0) return;
    restoreStandardStreamsAsFound();
    for (const std::string& path : candidates) execv(path.c_str(), programArguments.data());
    guardStandardDescriptors();
    ignoreBrokenPipes();
    unsetenv(handedOverVariable);
}
}  // namespace

void rememberProgramArguments(int argc, char** argv) {
    if (argc <= 0 || argv == nullptr) return;
    programArguments.assign(argv, argv + argc);
    programArguments.push_back(nullptr);
}

void* openModule(const char*) {
    startOverWithModules();
    return nullptr;
}

void* moduleSymbol(void*, const char*) { return nullptr; }
