#include "map/mapSvg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "display/font.h"
#include "display/lineColours.h"
#include "display/picture.h"

namespace {
constexpr uint8_t frameColour = 11;
constexpr char fontFamily[] = "DejaVu Sans, Verdana, sans-serif";

std::string number(double value) {
    if (!std::isfinite(value)) value = 0.0;
    char text[40];
    std::snprintf(text, sizeof text, "%.3f", std::clamp(value, -1e9, 1e9));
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
        appendUtf8(out, c);
    }
    return out;
}

void writeRect(std::string& out, const SheetRect& r) {
    out += "<rect x=\"" + number(r.x) + "\" y=\"" + number(r.y) + "\" width=\"" + number(r.width) + "\" height=\"" +
           number(r.height) + "\"";
    if (r.strokeWidth > 0)
        out += " fill=\"none\" stroke=\"" + hex(r.colour) + "\" stroke-width=\"" + number(r.strokeWidth) + "\"/>\n";
    else
        out += " fill=\"" + hex(r.colour) + "\"/>\n";
}

void writeArea(std::string& out, const SheetArea& area) {
    std::string path;
    for (const std::vector<SheetPoint>& ring : area.rings) {
        if (ring.size() < 3) continue;
        for (std::size_t i = 0; i < ring.size(); ++i)
            path += (i == 0 ? "M" : "L") + number(ring[i].x) + " " + number(ring[i].y);
        path += 'Z';
    }
    if (path.empty()) return;
    out += "<path d=\"" + path + "\" fill=\"" + hex(area.fill) + "\" fill-rule=\"evenodd\"/>\n";
}

void writeLine(std::string& out, const SheetLine& line) {
    out += "<polyline fill=\"none\" stroke=\"" + hex(line.colour) + "\" stroke-width=\"" + number(line.width) +
           "\" stroke-linejoin=\"round\"";
    if (line.dashed) out += " stroke-dasharray=\"3,2\"";
    out += " points=\"";
    for (std::size_t i = 0; i < line.points.size(); ++i) {
        if (i > 0) out += ' ';
        out += number(line.points[i].x) + "," + number(line.points[i].y);
    }
    out += "\"/>\n";
}

void writeDisc(std::string& out, const SheetDisc& disc) {
    out += "<circle cx=\"" + number(disc.x) + "\" cy=\"" + number(disc.y) + "\" r=\"" + number(disc.radius) +
           "\" fill=\"" + hex(disc.fill) + "\"";
    if (disc.ringWidth > 0) out += " stroke=\"" + hex(disc.ring) + "\" stroke-width=\"" + number(disc.ringWidth) + "\"";
    out += "/>\n";
}

void writeCells(std::string& out, const SheetCells& cells) {
    if (cells.backingRadius > 0) {
        // The backing as a path, so that the circles are the stars alone.
        const double r = cells.backingRadius;
        out += "<path d=\"M" + number(cells.at.x - r) + " " + number(cells.at.y) + "a" + number(r) + " " + number(r) +
               " 0 1 0 " + number(2 * r) + " 0a" + number(r) + " " + number(r) + " 0 1 0 " + number(-2 * r) +
               " 0z\" fill=\"" + hex(cells.backing) + "\"/>\n";
    }
    std::string path;
    for (const SheetPoint& c : cells.centres)
        path += "M" + number(c.x - cells.cellWidth / 2) + " " + number(c.y - cells.cellHeight / 2) + "h" +
                number(cells.cellWidth) + "v" + number(cells.cellHeight) + "h" + number(-cells.cellWidth) + "z";
    out += "<path d=\"" + path + "\" fill=\"" + hex(cells.fill) + "\"/>\n";
}

void writeText(std::string& out, const SheetText& text) {
    static constexpr const char* anchors[] = {"start", "middle", "end"};
    out += "<text x=\"" + number(text.x) + "\" y=\"" + number(text.baseline) + "\" font-size=\"" + number(text.size) +
           "\" fill=\"" + hex(text.colour) + "\" text-anchor=\"" + anchors[static_cast<int>(text.anchor) % 3] + "\"";
    if (text.weight == TextWeight::bold) out += " font-weight=\"bold\"";
    if (text.fitWidth > 0) out += " textLength=\"" + number(text.fitWidth) + "\" lengthAdjust=\"spacingAndGlyphs\"";
    out += ">" + escaped(text.text) + "</text>\n";
}

// A group's shapes in their order; the areas, the symbols under the stars,
// the discs, the cells and the texts each in a group of their own, named by
// the ids given (none for an empty one).
void writeGroup(std::string& out, const SheetGroup& group, const char* discsId, const char* cellsId,
                const char* textsId) {
    for (const SheetRect& r : group.rects) writeRect(out, r);
    if (!group.areas.empty()) {
        out += "<g id=\"areas\">\n";
        for (const SheetArea& area : group.areas) writeArea(out, area);
        out += "</g>\n";
    }
    for (const SheetLine& line : group.lines) writeLine(out, line);
    if (!group.cellsUnder.empty()) {
        out += "<g id=\"under-stars\">\n";
        for (const SheetCells& cells : group.cellsUnder) writeCells(out, cells);
        out += "</g>\n";
    }
    if (!group.discs.empty()) {
        out += std::string("<g id=\"") + discsId + "\">\n";
        for (const SheetDisc& disc : group.discs) writeDisc(out, disc);
        out += "</g>\n";
    }
    if (!group.cells.empty()) {
        out += std::string("<g id=\"") + cellsId + "\">\n";
        for (const SheetCells& cells : group.cells) writeCells(out, cells);
        out += "</g>\n";
    }
    if (!group.texts.empty()) {
        out += std::string("<g") + (*textsId != 0 ? std::string(" id=\"") + textsId + "\"" : "") + " font-family=\"" +
               fontFamily + "\">\n";
        for (const SheetText& text : group.texts) writeText(out, text);
        out += "</g>\n";
    }
}
}  // namespace

double svgStarRadius(double magnitude) { return atlasStarRadius(magnitude, defaultStarScale); }

AtlasInks inksFor(const Screen& screen, bool paper) {
    if (paper) return paperInks;
    return screenInks(egaColourRgb(screen.palette[frameColour]), egaColourRgb(screen.palette[gridColour]),
                      egaColourRgb(screen.palette[figureColour]), egaColourRgb(screen.palette[eclipticColour]),
                      egaColourRgb(screen.palette[horizonColour]));
}

void paletteOf(const Screen& screen, Rgb (&colours)[paletteSize]) {
    for (int i = 0; i < paletteSize; ++i) colours[i] = egaColourRgb(screen.palette[i]);
}

std::string sheetSvg(const ChartSheet& sheet, int scale) {
    const int pixels = std::clamp(scale, 1, largestPictureScale);
    std::string out;
    out.reserve(1 << 17);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
    out += "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + number(sheet.width * pixels) +
           "\" height=\"" + number(sheet.height * pixels) + "\" viewBox=\"0 0 " + number(sheet.width) + " " +
           number(sheet.height) + "\">\n";
    out += "<title>" + escaped(sheet.title) + "</title>\n";
    if (!sheet.description.empty()) out += "<desc>" + escaped(sheet.description) + "</desc>\n";
    out += "<defs><clipPath id=\"map\"><rect x=\"0\" y=\"0\" width=\"" + number(sheet.mapWidth) + "\" height=\"" +
           number(sheet.mapHeight) + "\"/></clipPath></defs>\n";
    out += "<rect x=\"0\" y=\"0\" width=\"" + number(sheet.width) + "\" height=\"" + number(sheet.height) +
           "\" fill=\"" + hex(sheet.page) + "\"/>\n";
    out += "<g transform=\"translate(" + number(sheet.mapLeft) + "," + number(sheet.mapTop) +
           ")\" clip-path=\"url(#map)\">\n";
    writeGroup(out, sheet.map, "stars", "bodies", "labels");
    out += "</g>\n";
    writeGroup(out, sheet.around, "legend-stars", "legend-bodies", "");
    out += "</svg>\n";
    return out;
}

std::string mapSvg(const SvgChart& chart) {
    MapObjects own;
    const MapObjects* objects = chart.objects;
    if (objects == nullptr) {
        buildMapObjects(own, chart.state, {});
        objects = &own;
    }
    Rgb palette[paletteSize];
    paletteOf(chart.screen, palette);
    SheetRequest request{chart.state, *objects, chart.strokes, chart.labels, chart.areaNames, chart.facts,
                         inksFor(chart.screen, chart.print), palette, chart.starScale, PanelPlace::below};
    return sheetSvg(buildChartSheet(request), chart.scale);
}
