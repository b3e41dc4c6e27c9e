#include "platform/modules/moduleLoader.h"

#include <dlfcn.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/modules/executablePath.h"
#include "platform/modules/handOverMarker.h"

// This program opens its modules itself. Started in the static program's
// place, it takes that program's name in the process list, and the marker goes
// no further; a stray marker is dropped as well, without effect.
void rememberProgramArguments(int, char**) {
    const char* const marker = std::getenv(handedOverVariable);
    if (marker == nullptr) return;
    const char* const handedOverFrom = handedOverName(marker, static_cast<long>(getpid()));
    if (handedOverFrom != nullptr && handedOverFrom[0] != '\0') prctl(PR_SET_NAME, handedOverFrom);
    unsetenv(handedOverVariable);
}

// Nothing to hand over: this is the program that opens the modules.
void handRunToModuleProgram() {}

void* openModule(const char* fileName) {
    const std::string here = executableFolder();
    // Beside the executable in the build tree; relative to it, and then at the
    // configured place, when installed.
    const std::string candidates[] = {here + "/" + fileName, here + "/" NOCTA_RELATIVE_MODULE_DIR "/" + fileName,
                                      std::string(NOCTA_MODULE_DIR) + "/" + fileName};
    for (const auto& path : candidates) {
        if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
    }
    return nullptr;
}

void* moduleSymbol(void* module, const char* name) {
    return module == nullptr ? nullptr : dlsym(module, name);
}
