/*
 * Draws a chart sheet as a PDF or as a grey image through a painter that comes from a separately
 * loaded module. Both drawing functions fetch the shared painter themselves, so openSheetPainter
 * is a way to ask beforehand and not a required first call. The sheet crosses to the module as
 * Flattened, a set of pointers and counts over the sheet's own arrays and a few rebuilt ones.
 * Results come back through FileBytes for the PDF and straight into the pixel buffer for the
 * image, and a failure comes back as text in a fixed buffer.
 */
#include "platform/modules/sheetModule.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string_view>

#include "display/font.h"
#include "display/picture.h"
#include "platform/modules/cairo/cairoEntry.h"
#include "platform/modules/moduleLoader.h"

namespace {
// Opened once and never closed: the painter it makes runs its code.
SheetPainter* painter() {
    // The static keeps a failure too: once this has come out null, later calls return null without
    // trying the module again.
    static SheetPainter* const made = [] {
        void* const module = openModule(cairoModuleFile);
        const auto open = reinterpret_cast<OpenSheetPainterFunction>(moduleSymbol(module, openSheetPainterEntry));
        return open != nullptr ? open() : nullptr;
    }();
    return made;
}

// Text cairo can take: well-formed UTF-8 with no control characters.
std::string wellFormed(std::string_view text) {
    std::string out;
    // The loop has no step of its own; nextCodePoint moves at past what it has read.
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = nextCodePoint(text, at);
        // Tabs and line breaks are dropped as well, not turned into spaces, so "a", tab, "b"
        // becomes "ab".
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) continue;
        appendUtf8(out, c);
    }
    return out;
}

// The sheet as plain views of its arrays, for the module; the texts made
// well-formed are kept here while the views are in use.
class Flattened {
public:
    // The views point into sheet and into this object's own members, so both must stay alive and
    // in place until the painter has returned.
    explicit Flattened(const ChartSheet& sheet) {
        title_ = wellFormed(sheet.title);
        description_ = wellFormed(sheet.description);
        // The title strings have their final value before c_str() is taken, since a later
        // assignment could move their characters. The two empty groups are filled in just below.
        flat_ = {sheet.width,     sheet.height,   sheet.page,     sheet.mapLeft, sheet.mapTop,
                 sheet.mapWidth,  sheet.mapHeight, {},             {},            title_.c_str(),
                 description_.c_str()};
        flat_.map = group(sheet.map, parts_[0]);
        flat_.around = group(sheet.around, parts_[1]);
    }
    const FlatSheet& sheet() const { return flat_; }

private:
    struct Parts {
        std::vector<FlatRing> rings;
        std::vector<FlatArea> areas;
        std::vector<FlatLine> lines;
        std::vector<FlatCells> cellsUnder;
        std::vector<FlatCells> cells;
        std::vector<FlatText> texts;
        std::vector<std::string> words;
    };

    static FlatCells flatCells(const SheetCells& cells) {
        return {cells.centres.data(), cells.centres.size(), cells.cellWidth, cells.cellHeight,
                cells.fill,           cells.at,             cells.backingRadius, cells.backing};
    }

    static FlatGroup group(const SheetGroup& group, Parts& parts) {
        // The rings first, all of them, so that the areas' views of them stay put.
        std::size_t ringCount = 0;
        for (const SheetArea& area : group.areas) ringCount += area.rings.size();
        // With room for the full count, push_back never reallocates, so the pointers into rings
        // handed to the areas remain valid.
        parts.rings.reserve(ringCount);
        for (const SheetArea& area : group.areas)
            for (const std::vector<SheetPoint>& ring : area.rings) parts.rings.push_back({ring.data(), ring.size()});
        // Index of the current area's first ring in the joined array: areas with 2 and 1 rings
        // start at 0 and 2.
        std::size_t first = 0;
        for (const SheetArea& area : group.areas) {
            parts.areas.push_back({parts.rings.data() + first, area.rings.size(), area.fill});
            first += area.rings.size();
        }
        for (const SheetLine& line : group.lines)
            parts.lines.push_back({line.points.data(), line.points.size(), line.width, line.colour, line.dashed});
        for (const SheetCells& cells : group.cellsUnder) parts.cellsUnder.push_back(flatCells(cells));
        for (const SheetCells& cells : group.cells) parts.cells.push_back(flatCells(cells));
        parts.words.reserve(group.texts.size());
        for (const SheetText& text : group.texts) parts.words.push_back(wellFormed(text.text));
        // A second loop, because c_str() may be taken only when words has stopped changing: a
        // short string can hold its characters inside the string object, which moves if the vector
        // grows.
        for (std::size_t i = 0; i < group.texts.size(); ++i) {
            const SheetText& text = group.texts[i];
            parts.texts.push_back({parts.words[i].c_str(), text.x, text.baseline, text.size, text.colour, text.anchor,
                                   text.weight, text.fitWidth});
        }
        return {group.rects.data(),      group.rects.size(),      parts.areas.data(), parts.areas.size(),
                parts.lines.data(),      parts.lines.size(),      parts.cellsUnder.data(), parts.cellsUnder.size(),
                group.discs.data(),      group.discs.size(),      parts.cells.data(), parts.cells.size(),
                parts.texts.data(),      parts.texts.size()};
    }

    std::string title_;
    std::string description_;
    Parts parts_[2];
    FlatSheet flat_{};
};

// Appends the painter's output to the caller's vector, which it refers to and does not own.
class FileBytes final : public ByteSink {
public:
    explicit FileBytes(std::vector<unsigned char>& file) : file_(file) {}
    // Memory that runs out ends the file, which cairo then reports.
    bool append(const unsigned char* data, std::size_t length) override {
        try {
            file_.insert(file_.end(), data, data + length);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }

private:
    std::vector<unsigned char>& file_;
};

constexpr std::size_t errorRoom = 128;
const char* const notLoaded = "its module cannot be loaded";
}  // namespace

bool openSheetPainter(std::string& whyNot) {
    if (painter() != nullptr) return true;
    whyNot = std::string("its module ") + cairoModuleFile + " cannot be loaded";
    return false;
}

bool sheetPdf(const ChartSheet& sheet, const PageLayout& page, std::vector<unsigned char>& file, std::string& error) {
    // Output is appended, so earlier contents must go first. After a failed drawing the vector may
    // hold part of a PDF; only a true result makes it a file.
    file.clear();
    SheetPainter* const drawer = painter();
    if (drawer == nullptr) {
        error = notLoaded;
        return false;
    }
    const Flattened flat(sheet);
    FileBytes bytes(file);
    // Starts as an empty C string, so that copying it to error is well defined even if the painter
    // writes no reason.
    char reason[errorRoom] = "";
    if (drawer->drawPdf(flat.sheet(), page.width, page.height, page.scale, page.left, page.top, bytes, reason,
                        sizeof reason))
        return true;
    error = reason;
    return false;
}

bool sheetGreyImage(const ChartSheet& sheet, int scale, GreyImage& image, std::string& error) {
    SheetPainter* const drawer = painter();
    if (drawer == nullptr) {
        error = notLoaded;
        return false;
    }
    const int pixels = std::clamp(scale, 1, largestPictureScale);
    // Rounded up so that a partly covered last column or row is kept: 100.3 units at scale 3 are
    // 300.9 pixels, so 301.
    const double width = std::ceil(sheet.width * pixels), height = std::ceil(sheet.height * pixels);
    // A sheet is a few hundred units each way; anything else is no chart.
    constexpr double largest = 1 << 15;
    // Written as a negated range so that NaN, which fails every comparison, is refused too. It
    // also keeps the conversions to int below in range; at scale 8 the longest side allowed is
    // 4096 units.
    if (!(width >= 1 && width <= largest && height >= 1 && height <= largest)) {
        error = "the chart has no usable size";
        return false;
    }
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    // One element for each pixel, with no padding between rows. The size is already stored in
    // image when this fails, so image is usable only after a true result.
    if (!image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0xFF)) {
        error = "out of memory";
        return false;
    }
    const Flattened flat(sheet);
    char reason[errorRoom] = "";
    if (drawer->drawGrey(flat.sheet(), pixels, image.pixels.data(), image.width, image.height, reason, sizeof reason))
        return true;
    error = reason;
    return false;
}
