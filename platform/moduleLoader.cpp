#include "platform/moduleLoader.h"

#include <dlfcn.h>

#include <string>

#include "platform/executablePath.h"

void rememberProgramArguments(int, char**) {}  // this program opens its modules itself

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
