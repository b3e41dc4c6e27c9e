#include "map/mapSvg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "display/bodyGlyphs.h"
#include "display/font.h"
#include "display/lineColours.h"
#include "display/picture.h"

namespace {
constexpr uint8_t skyColour = 0;
constexpr uint8_t frameColour = 11;
// The font the text is asked in: a monospaced face whose advance (0.6 em)
// matches the bitmap font's 8-pixel cells, the baseline where the bitmap
// font's lies in its 14-row cell.
constexpr double textSize = 8.0 / 0.6;
constexpr int baselineRow = 11;

std::string number(double value) {
    if (!std::isfinite(value)) value = 0.0;
    char text[40];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string out = text;
    // Trailing zeros say nothing.
    while (!out.empty() && out.back() == '0') out.pop_back();
    if (!out.empty() && out.back() == '.') out.pop_back();
    if (out == "-0") out = "0";
    return out;
}

std::string hex(Rgb colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.red, colour.green, colour.blue);
    return text;
}

// Text as XML character data, well-formed UTF-8 whatever it was given as: a
// byte that starts no character becomes U+FFFD, and control characters (which
// XML 1.0 cannot carry) are left out.
std::string escaped(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = nextCodePoint(text, at);
        switch (c) {
        case '&': out += "&amp;"; continue;
        case '<': out += "&lt;"; continue;
        case '>': out += "&gt;"; continue;
        case '"': out += "&quot;"; continue;
        default: break;
        }
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFFFE || c == 0xFFFF) continue;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

class Writer {
public:
    explicit Writer(const SvgChart& chart) : chart_(chart) {}

    Rgb colourOf(uint8_t number) const {
        number &= 0x0F;
        if (chart_.print) return printPalette[number];
        if (number == captionTextColour) return {0xFF, 0xFF, 0xFF};
        return egaColourRgb(chart_.screen.palette[number]);
    }

    std::string text(const std::string& content, double x, double baseline, uint8_t colour, const char* anchor) const {
        const int cells = textCells(content);
        return "<text x=\"" + number(x) + "\" y=\"" + number(baseline) + "\" fill=\"" + hex(colourOf(colour)) +
               "\" text-anchor=\"" + anchor + "\" textLength=\"" + number(cells * fontCellWidth) +
               "\" lengthAdjust=\"spacingAndGlyphs\">" + escaped(content) + "</text>\n";
    }

private:
    const SvgChart& chart_;
};
}  // namespace

double svgStarRadius(double magnitude) {
    const double m = std::isfinite(magnitude) ? std::clamp(magnitude, -2.0, 7.0) : 7.0;
    return std::max(0.5, 2.6 - 0.45 * m);
}

std::string mapSvg(const SvgChart& chart) {
    const Writer w(chart);
    const ChartState& state = chart.state;
    const int strip = captionStripHeight(static_cast<int>(chart.caption.size()));
    const double height = squareMapHeight + strip;
    const int scale = std::clamp(chart.scale, 1, largestPictureScale);

    std::string out;
    out.reserve(1 << 16);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
    out += "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + number(screenWidth * scale) +
           "\" height=\"" + number(height * scale) + "\" viewBox=\"0 0 " + number(screenWidth) + " " + number(height) +
           "\">\n";
    out += "<title>NOCTA map</title>\n";
    if (!chart.caption.empty()) {
        std::string words;
        for (const std::string& line : chart.caption) {
            std::string plain = line;
            std::replace(plain.begin(), plain.end(), '\t', ' ');
            words += (words.empty() ? "" : " ") + plain;
        }
        out += "<desc>" + escaped(words) + "</desc>\n";
    }
    out += "<defs><clipPath id=\"map\"><rect x=\"0\" y=\"0\" width=\"640\" height=\"480\"/></clipPath></defs>\n";
    out += "<rect x=\"0\" y=\"0\" width=\"640\" height=\"" + number(height) + "\" fill=\"" + hex(w.colourOf(skyColour)) +
           "\"/>\n";
    out += "<g clip-path=\"url(#map)\">\n";

    // The lines, the grid lowest.
    for (const SkyLineKind kind : {SkyLineKind::grid, SkyLineKind::ecliptic, SkyLineKind::figure, SkyLineKind::horizon}) {
        bool any = false;
        for (const MapStroke& stroke : chart.strokes) {
            if (stroke.kind != kind) continue;
            if (!any) {
                out += "<g fill=\"none\" stroke=\"" + hex(w.colourOf(strokeColour(kind))) +
                       "\" stroke-width=\"1\" stroke-linejoin=\"round\">\n";
                any = true;
            }
            out += "<polyline points=\"";
            for (std::size_t i = 0; i < stroke.points.size(); ++i) {
                if (i > 0) out += ' ';
                out += number(stroke.points[i].x) + "," + number(stroke.points[i].y * svgRowHeight);
            }
            out += "\"/>\n";
        }
        if (any) out += "</g>\n";
    }

    if (state.options.frameLine) {
        out += "<rect x=\"0.5\" y=\"" + number(0.5 * svgRowHeight) + "\" width=\"639\" height=\"" +
               number((screenHeight - 1) * svgRowHeight) + "\" fill=\"none\" stroke=\"" + hex(w.colourOf(frameColour)) +
               "\" stroke-width=\"1\"/>\n";
    }

    // The dots, then the patterns over them, as the plotting pass draws the
    // stars and then the bodies on the screen: whatever lands on it.
    MapObjects own;
    const MapObjects* objects = chart.objects;
    if (objects == nullptr) {
        buildMapObjects(own, state, {});
        objects = &own;
    }
    out += "<g id=\"stars\">\n";
    for (const MapObject& object : objects->inDrawingOrder()) {
        if (object.point.place != MapPlace::drawn || object.symbol.shape != SymbolShape::dot) continue;
        out += "<circle cx=\"" + number(object.point.exactX) + "\" cy=\"" + number(object.point.exactY * svgRowHeight) +
               "\" r=\"" + number(svgStarRadius(object.magnitude)) + "\" fill=\"" + hex(w.colourOf(object.symbol.colour)) +
               "\"/>\n";
    }
    out += "</g>\n<g id=\"bodies\">\n";
    for (const MapObject& object : objects->inDrawingOrder()) {
        const int pattern = object.symbol.pattern;
        if (object.point.place != MapPlace::drawn || object.symbol.shape != SymbolShape::pattern || pattern < 0 ||
            pattern >= objects->patternCount)
            continue;
        const BodySymbol& symbol = objects->patterns[pattern];
        if (symbol.count == 0) continue;
        // Each pixel of the symbol a cell of the screen's shape round the
        // exact position.
        std::string path;
        for (int i = 0; i < symbol.count; ++i) {
            const double left = object.point.exactX + symbol.pixels[i].dx - 0.5;
            const double top = (object.point.exactY + symbol.pixels[i].dy - 0.5) * svgRowHeight;
            path += "M" + number(left) + " " + number(top) + "h1v" + number(svgRowHeight) + "h-1z";
        }
        out += "<path d=\"" + path + "\" fill=\"" + hex(w.colourOf(object.symbol.colour)) + "\"/>\n";
    }
    out += "</g>\n";

    if (chart.labels != nullptr) {
        const MapLabels& plan = *chart.labels;
        out += "<g font-family=\"DejaVu Sans Mono, monospace\" font-size=\"" + number(textSize) + "\">\n";
        for (std::size_t i = 0; i < plan.labels.size() && i < plan.placements.size(); ++i) {
            const LabelPlacement& at = plan.placements[i];
            if (!at.placed) continue;
            const uint8_t colour = chart.print ? printLabelColour : plan.labels[i].colour;
            out += w.text(plan.labels[i].text, at.textLeft, (at.textTop + baselineRow) * svgRowHeight, colour, "start");
        }
        out += "</g>\n";
    }
    out += "</g>\n";

    if (!chart.caption.empty()) {
        out += "<g font-family=\"DejaVu Sans Mono, monospace\" font-size=\"" + number(textSize) + "\">\n";
        for (const CaptionText& line : captionLayout(chart.caption)) {
            const double baseline =
                squareMapHeight + captionPadding + line.line * (fontCellHeight + captionLineGap) + baselineRow;
            out += w.text(line.text, line.left, baseline, captionTextColour, "start");
        }
        out += "</g>\n";
    }
    out += "</svg>\n";
    return out;
}
