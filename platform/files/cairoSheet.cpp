#include "platform/files/cairoSheet.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>

#include "display/font.h"
#include "display/picture.h"

namespace {
// DejaVu Sans, as fonts-dejavu-core installs it.
constexpr const char* fontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};
constexpr char fontFamily[] = "DejaVu Sans";
constexpr int weightCount = 2;
// How far a text set to a width may be squeezed or stretched.
constexpr double leastFit = 0.5;
constexpr double mostFit = 2.0;
constexpr double dash[] = {3.0, 2.0};

// The faces, opened once for the run and kept to its end: cairo holds on to
// them in its caches. A file that cannot be opened is asked of fontconfig by
// name instead.
struct Fonts {
    FT_Library library = nullptr;
    cairo_font_face_t* faces[weightCount] = {};

    Fonts() {
        const bool freetype = FT_Init_FreeType(&library) == 0;
        for (int weight = 0; weight < weightCount; ++weight) {
            FT_Face face = nullptr;
            if (freetype && FT_New_Face(library, fontFiles[weight], 0, &face) == 0) {
                faces[weight] = cairo_ft_font_face_create_for_ft_face(face, 0);
            } else {
                faces[weight] = cairo_toy_font_face_create(
                    fontFamily, CAIRO_FONT_SLANT_NORMAL, weight == 0 ? CAIRO_FONT_WEIGHT_NORMAL : CAIRO_FONT_WEIGHT_BOLD);
            }
        }
    }
};
const Fonts& fonts() {
    static const Fonts opened;  // its faces never freed: cairo may use them until the end
    return opened;
}

// Text cairo can take: well-formed UTF-8 with no control characters.
std::string wellFormed(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = nextCodePoint(text, at);
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) continue;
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

void source(cairo_t* cr, Rgb colour) { cairo_set_source_rgb(cr, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0); }

// A number cairo can draw with: finite and within reach.
double usable(double value) { return std::isfinite(value) ? std::clamp(value, -1e6, 1e6) : 0.0; }

void drawRect(cairo_t* cr, const SheetRect& r) {
    source(cr, r.colour);
    cairo_rectangle(cr, usable(r.x), usable(r.y), usable(r.width), usable(r.height));
    if (r.strokeWidth > 0) {
        cairo_set_line_width(cr, r.strokeWidth);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

void drawLine(cairo_t* cr, const SheetLine& line) {
    if (line.points.size() < 2) return;
    source(cr, line.colour);
    cairo_set_line_width(cr, usable(line.width));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_dash(cr, dash, line.dashed ? 2 : 0, 0);
    cairo_move_to(cr, usable(line.points[0].x), usable(line.points[0].y));
    for (std::size_t i = 1; i < line.points.size(); ++i) cairo_line_to(cr, usable(line.points[i].x), usable(line.points[i].y));
    cairo_stroke(cr);
    cairo_set_dash(cr, dash, 0, 0);
}

void drawDisc(cairo_t* cr, const SheetDisc& disc) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, usable(disc.x), usable(disc.y), std::max(usable(disc.radius), 0.0), 0, 2 * std::numbers::pi);
    source(cr, disc.fill);
    if (disc.ringWidth > 0) {
        cairo_fill_preserve(cr);
        source(cr, disc.ring);
        cairo_set_line_width(cr, disc.ringWidth);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

void drawCells(cairo_t* cr, const SheetCells& cells) {
    if (cells.backingRadius > 0) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, usable(cells.at.x), usable(cells.at.y), usable(cells.backingRadius), 0, 2 * std::numbers::pi);
        source(cr, cells.backing);
        cairo_fill(cr);
    }
    for (const SheetPoint& c : cells.centres)
        cairo_rectangle(cr, usable(c.x - cells.cellWidth / 2), usable(c.y - cells.cellHeight / 2), usable(cells.cellWidth),
                        usable(cells.cellHeight));
    source(cr, cells.fill);
    cairo_fill(cr);
}

void drawText(cairo_t* cr, const SheetText& text) {
    const std::string words = wellFormed(text.text);
    if (words.empty() || !(text.size > 0)) return;
    cairo_set_font_face(cr, fonts().faces[text.weight == TextWeight::bold ? 1 : 0]);
    cairo_set_font_size(cr, usable(text.size));
    cairo_text_extents_t extents;
    cairo_text_extents(cr, words.c_str(), &extents);
    const double natural = extents.x_advance;
    double stretch = 1.0;
    if (text.fitWidth > 0 && natural > 0) stretch = std::clamp(text.fitWidth / natural, leastFit, mostFit);
    const double width = natural * stretch;
    double x = usable(text.x);
    if (text.anchor == TextAnchor::middle) x -= width / 2;
    else if (text.anchor == TextAnchor::end) x -= width;
    source(cr, text.colour);
    cairo_save(cr);
    cairo_translate(cr, x, usable(text.baseline));
    cairo_scale(cr, stretch, 1.0);
    cairo_move_to(cr, 0, 0);
    cairo_show_text(cr, words.c_str());
    cairo_restore(cr);
}

void drawGroup(cairo_t* cr, const SheetGroup& group) {
    for (const SheetRect& r : group.rects) drawRect(cr, r);
    for (const SheetLine& line : group.lines) drawLine(cr, line);
    for (const SheetDisc& disc : group.discs) drawDisc(cr, disc);
    for (const SheetCells& cells : group.cells) drawCells(cr, cells);
    for (const SheetText& text : group.texts) drawText(cr, text);
}

// The whole sheet, in its own units, at the context's origin.
void drawSheet(cairo_t* cr, const ChartSheet& sheet) {
    source(cr, sheet.page);
    cairo_rectangle(cr, 0, 0, usable(sheet.width), usable(sheet.height));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, usable(sheet.mapLeft), usable(sheet.mapTop));
    cairo_rectangle(cr, 0, 0, usable(sheet.mapWidth), usable(sheet.mapHeight));
    cairo_clip(cr);
    drawGroup(cr, sheet.map);
    cairo_restore(cr);
    drawGroup(cr, sheet.around);
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto& file = *static_cast<std::vector<unsigned char>*>(closure);
    file.insert(file.end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

bool failed(cairo_status_t status, std::string& error) {
    if (status == CAIRO_STATUS_SUCCESS) return false;
    error = cairo_status_to_string(status);
    return true;
}
}  // namespace

bool sheetPdf(const ChartSheet& sheet, const PageLayout& page, std::vector<unsigned char>& file, std::string& error) {
    file.clear();
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(appendBytes, &file, page.width, page.height);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, wellFormed(sheet.title).c_str());
    if (!sheet.description.empty())
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_SUBJECT, wellFormed(sheet.description).c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "NOCTA");
    // No date: the same chart makes the same file.
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, "");
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, page.left, page.top);
    cairo_scale(cr, page.scale, page.scale);
    drawSheet(cr, sheet);
    cairo_show_page(cr);
    const cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t written = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    return !failed(drawn, error) && !failed(written, error);
}

bool sheetGreyImage(const ChartSheet& sheet, int scale, GreyImage& image, std::string& error) {
    const int pixels = std::clamp(scale, 1, largestPictureScale);
    const int width = static_cast<int>(std::ceil(usable(sheet.width) * pixels));
    const int height = static_cast<int>(std::ceil(usable(sheet.height) * pixels));
    if (width <= 0 || height <= 0) {
        error = "the chart has no size";
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, pixels, pixels);
    drawSheet(cr, sheet);
    const cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    bool ok = !failed(drawn, error) && !failed(cairo_surface_status(surface), error);
    if (ok) {
        // Each pixel's grey by its luma (Rec. 601), from cairo's 32-bit words.
        image.width = width;
        image.height = height;
        image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            for (int x = 0; x < width; ++x) {
                const uint32_t p = row[x];
                const unsigned red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF, blue = p & 0xFF;
                image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                    static_cast<uint8_t>((299 * red + 587 * green + 114 * blue + 500) / 1000);
            }
        }
    }
    cairo_surface_destroy(surface);
    return ok;
}
