// NOCTA in a web page: the chart's own driver with the page's console, canvas
// and catalogue. The page's script starts it once the catalogue has been
// fetched, and is told of every finished map and of the end.

#include <emscripten.h>

#include <cstring>
#include <memory>
#include <string>

#include "catalogue/CatalogueFile.h"
#include "display/Screen.h"
#include "driver/runChart.h"
#include "web/WebConsole.h"
#include "web/WebPresenter.h"

namespace {
// The catalogue fetched by the page: -1 when it could not be had, with the reason.
EM_JS(int, pageCatalogueSize, (const char* name), { return NoctaPage.catalogue.size(UTF8ToString(name)); });
EM_JS(int, pageCatalogueRead, (int offset, char* buffer, int size), {
    return NoctaPage.catalogue.read(offset, HEAPU8.subarray(buffer, buffer + size));
});
EM_JS(int, pageCatalogueReason, (char* buffer, int size), {
    return stringToUTF8(NoctaPage.catalogue.reason(), buffer, size);
});
EM_JS(void, pageMapFinished, (const uint8_t* pixels, const uint8_t* rgb, const double* values), {
    NoctaPage.mapFinished(HEAPU8.slice(pixels, pixels + 640 * 350), HEAPU8.slice(rgb, rgb + 48),
                          HEAPF64.slice(values >> 3, (values >> 3) + 8));
});
EM_JS(void, pageEnded, (int code), { NoctaPage.ended(code); });

class PageCatalogue final : public CatalogueFile {
public:
    bool open(const char* name, std::string& reason) override {
        size_ = pageCatalogueSize(name);
        offset_ = 0;
        if (size_ >= 0) return true;
        char text[200];
        pageCatalogueReason(text, sizeof text);
        reason = text;
        return false;
    }
    long read(char* buffer, std::size_t size, std::string&) override {
        if (offset_ >= size_) return 0;
        const int chunk = size < static_cast<std::size_t>(size_ - offset_) ? static_cast<int>(size) : size_ - offset_;
        const int got = pageCatalogueRead(offset_, buffer, chunk);
        offset_ += got;
        return got;
    }
    void close() override { size_ = -1; }

private:
    int size_ = -1;
    int offset_ = 0;
};

// The page keeps the last finished map for saving, and puts its values in the
// address.
class PageMapObserver final : public MapObserver {
public:
    explicit PageMapObserver(const ChartState& state) : state_(state) {}
    void mapFinished(const Screen& screen) override {
        uint8_t rgb[paletteSize * 3];
        for (int c = 0; c < paletteSize; ++c) {
            const Rgb colour = egaColourRgb(screen.palette[c]);
            rgb[3 * c] = colour.red;
            rgb[3 * c + 1] = colour.green;
            rgb[3 * c + 2] = colour.blue;
        }
        const double values[8] = {state_.date.year, state_.date.month, state_.date.day,
                                  state_.field.centreRaHours, state_.field.centreDecDegrees, state_.field.widthDegrees,
                                  state_.options.frameLine ? 1.0 : 0.0, state_.options.beepPerStar ? 1.0 : 0.0};
        pageMapFinished(&screen.pixel[0][0], rgb, values);
    }

private:
    const ChartState& state_;
};
}  // namespace

int main() {
    auto presenter = std::make_unique<WebPresenter>();
    WebConsole console(presenter.get());
    PageCatalogue catalogue;
    auto state = std::make_unique<ChartState>();
    auto display = std::make_unique<Display>();
    display->presenter = presenter.get();
    PageMapObserver observer(*state);
    ChartServices services{console, *display, catalogue, &observer};
    const int code = runChart(*state, services);
    pageEnded(code);
    return code;
}
