// The data files in the web page: the catalogue and the names data, fetched
// by the page from beside it before the chart starts, and the others when the
// chart first opens them. The same finder as the
// program's on disk, so that the command line's name lookup reads them alike.

#include <emscripten.h>

#include <memory>
#include <string>

#include "platform/files/diskCatalogue.h"

namespace {
// Fetches the file of that name from beside the page, unless it is there
// already or could not be had: the files beyond the first download come when
// the chart first opens them, as an option asks for them.
EM_ASYNC_JS(void, pageFileFetch, (const char* name), { await NoctaPage.files.fetchOnce(UTF8ToString(name)); });
// Whether the file of that name was fetched or could not be had: a wait for
// it (which unwinds and rewinds the whole chart) is needed only when not.
EM_JS(int, pageFileKnown, (const char* name), { return NoctaPage.files.known(UTF8ToString(name)) ? 1 : 0; });
// The size of the fetched file of that name, or -1 when it could not be had.
EM_JS(int, pageFileSize, (const char* name), { return NoctaPage.files.size(UTF8ToString(name)); });
EM_JS(int, pageFileRead, (const char* name, int offset, char* buffer, int size), {
    return NoctaPage.files.read(UTF8ToString(name), offset, HEAPU8.subarray(buffer, buffer + size));
});
// Why the file of that name could not be had.
EM_JS(void, pageFileProblem, (const char* name, char* buffer, int size), {
    stringToUTF8(NoctaPage.files.problem(UTF8ToString(name)), buffer, size);
});

class PageFile final : public DataFile {
public:
    bool open(const char* name, std::string& reason) override {
        name_ = name;
        offset_ = 0;
        if (pageFileKnown(name) == 0) pageFileFetch(name);
        size_ = pageFileSize(name);
        if (size_ >= 0) return true;
        char text[200] = "";
        pageFileProblem(name, text, sizeof text);
        reason = text;
        return false;
    }
    long read(char* buffer, std::size_t size, std::string&) override {
        if (size_ < 0 || offset_ >= size_) return 0;
        const int left = size_ - offset_;
        const int chunk = size < static_cast<std::size_t>(left) ? static_cast<int>(size) : left;
        const int got = pageFileRead(name_.c_str(), offset_, buffer, chunk);
        offset_ += got;
        return got;
    }
    void close() override { size_ = -1; }

private:
    std::string name_;
    int size_ = -1;
    int offset_ = 0;
};
}  // namespace

std::unique_ptr<DataFile> makeDataFile() { return std::make_unique<PageFile>(); }

// The page has one folder, its own.
std::unique_ptr<DataFile> makeDataFile(std::vector<std::string>) { return std::make_unique<PageFile>(); }
