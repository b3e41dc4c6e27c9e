#include "platform/modules/handOverMarker.h"

#include <charconv>
#include <cstring>

std::string handOverMarker(long pid, const char* name) { return std::to_string(pid) + " " + name; }

const char* handedOverName(const char* marker, long pid) {
    if (marker == nullptr) return nullptr;
    const char* const end = marker + std::strlen(marker);
    long markedPid = 0;
    const auto [rest, error] = std::from_chars(marker, end, markedPid);
    if (error != std::errc{} || rest == marker || rest == end || *rest != ' ' || markedPid != pid) return nullptr;
    return rest + 1;
}
