#include "names/lineStream.h"

#include "catalogue/lineEnds.h"
#include "names/dataLines.h"

bool LineStream::open(const char* name, std::string& reason) {
    close();
    name_ = name;
    at_ = size_ = 0;
    ended_ = afterCr_ = false;
    carried_.clear();
    failure_.clear();
    std::string why;
    if (!file_.open(name, why)) {
        reason = file_.displayName(name) + ": " + why;
        return false;
    }
    open_ = true;
    return true;
}

void LineStream::close() {
    if (open_) file_.close();
    open_ = false;
}

bool LineStream::fill() {
    if (ended_ || !open_) return false;
    std::string why;
    const long got = file_.read(chunk_, sizeof chunk_, why);
    if (got < 0) failure_ = file_.displayName(name_.c_str()) + ": " + why;
    if (got <= 0) {
        ended_ = true;
        return false;
    }
    at_ = 0;
    size_ = static_cast<std::size_t>(got) < sizeof chunk_ ? static_cast<std::size_t>(got) : sizeof chunk_;
    return true;
}

bool LineStream::next(std::string_view& line) {
    carried_.clear();
    bool begun = false;  // a line has begun: it counts even without its end
    for (;;) {
        if (at_ == size_ && !fill()) {
            // A read error loses the line it cut, and so does the read limit
            // (the line is only the start of one); the file's end does not.
            if (begun && !failed() && !file_.cutShort()) {
                line = carried_;
                return true;
            }
            return false;
        }
        const char* const start = chunk_ + at_;
        if (afterCr_ && *start == '\n') {
            afterCr_ = false;
            ++at_;
            continue;
        }
        afterCr_ = false;
        const char* const stop = nextLineEnd(start, chunk_ + size_);
        const auto length = static_cast<std::size_t>(stop - start);
        if (stop == chunk_ + size_) {
            // The line goes on in the next chunk.
            if (carried_.size() < dataLineColumns)
                carried_.append(start, length < dataLineColumns - carried_.size() ? length : dataLineColumns - carried_.size());
            begun = begun || length > 0;
            at_ = size_;
            continue;
        }
        at_ += length + 1;
        if (*stop == endOfDataChar) {
            ended_ = true;
            at_ = size_;
            if (!begun && length == 0) return false;
        }
        afterCr_ = *stop == '\r';
        if (carried_.empty() && length <= dataLineColumns) {
            line = std::string_view(start, length);
        } else {
            if (carried_.size() < dataLineColumns)
                carried_.append(start, length < dataLineColumns - carried_.size() ? length : dataLineColumns - carried_.size());
            line = carried_;
        }
        return true;
    }
}
