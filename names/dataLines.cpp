#include "names/dataLines.h"

namespace {
constexpr std::size_t chunkBytes = 4096;
constexpr char endOfData = '\x1a';
}  // namespace

bool readDataLines(CatalogueFile& file, const char* name, const std::function<void(std::string_view)>& take,
                   std::string& reason) {
    std::string failure;
    if (!file.open(name, failure)) {
        reason = file.displayName(name) + ": " + failure;
        return false;
    }
    std::string line;
    bool afterCr = false;
    bool pending = false;  // a line has begun
    char chunk[chunkBytes];
    for (;;) {
        const long got = file.read(chunk, sizeof chunk, failure);
        if (got < 0) {
            reason = file.displayName(name) + ": " + failure;
            file.close();
            return false;
        }
        if (got == 0) break;
        const std::size_t count = static_cast<std::size_t>(got) < sizeof chunk ? static_cast<std::size_t>(got) : sizeof chunk;
        for (std::size_t i = 0; i < count; ++i) {
            const char c = chunk[i];
            if (c == endOfData) {
                if (pending) take(line);
                file.close();
                return true;
            }
            const bool lfOfCrLf = c == '\n' && afterCr;
            afterCr = c == '\r';
            if (lfOfCrLf) continue;
            if (c == '\r' || c == '\n') {
                take(line);
                line.clear();
                pending = false;
                continue;
            }
            pending = true;
            if (line.size() < dataLineColumns) line.push_back(c);
        }
    }
    if (pending) take(line);
    file.close();
    return true;
}
