#include "platform/moduleLoader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

namespace {
std::string executableFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return {};
    std::string folder(path, static_cast<std::size_t>(length));
    const auto slash = folder.rfind('/');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}
}  // namespace

void* openModule(const char* fileName) {
    const std::string candidates[] = {executableFolder() + "/" + fileName,
                                      std::string(NOCTA_MODULE_DIR) + "/" + fileName};
    for (const auto& path : candidates) {
        if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
    }
    return nullptr;
}

void* moduleSymbol(void* module, const char* name) {
    return module == nullptr ? nullptr : dlsym(module, name);
}
