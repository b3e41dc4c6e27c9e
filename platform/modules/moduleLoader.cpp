#include "platform/modules/moduleLoader.h"

#include <dlfcn.h>
#include <sys/prctl.h>

#include <cstdlib>
#include <string>

#include "platform/modules/executablePath.h"

// This program opens its modules itself. Started in the static program's
// place, it takes that program's name in the process list (for ps -C, pidof
// and killall), and the marker goes no further.
void rememberProgramArguments(int, char**) {
    const char* const handedOverFrom = std::getenv(handedOverVariable);
    if (handedOverFrom == nullptr) return;
    if (handedOverFrom[0] != '\0') prctl(PR_SET_NAME, handedOverFrom);
    unsetenv(handedOverVariable);
}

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
