#include "observer/tzifFooter.h"

namespace {
constexpr std::string_view magic = "TZif";
constexpr std::size_t versionAt = 4;
}  // namespace

std::string_view tzifFooter(std::string_view file) {
    // Version 2 and later end with "\n" + the TZ string + "\n"; the string
    // itself holds no newline, so the one before it is the last but one.
    if (file.size() <= versionAt || file.substr(0, magic.size()) != magic || file[versionAt] < '2') return {};
    if (file.back() != '\n') return {};
    const std::size_t start = file.rfind('\n', file.size() - 2);
    if (start == std::string_view::npos) return {};
    const std::string_view footer = file.substr(start + 1, file.size() - start - 2);
    for (const char c : footer) {
        if (c < ' ' || c > '~') return {};
    }
    return footer;
}
