// The chart's sheet drawn by cairo: as one page of a PDF whose text is real
// text in DejaVu Sans, embedded in the file, or as grey pixels for a PNG.
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <numbers>

#include "platform/modules/cairo/cairoEntry.h"

namespace {
// DejaVu Sans, as fonts-dejavu-core installs it, regular and bold.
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
constexpr double fullTurn = 2 * std::numbers::pi;
// Beyond this a coordinate means nothing to a sheet, and cairo's fixed point could overflow.
constexpr double farthest = 1e6;

void source(cairo_t* cr, Rgb colour) {
    cairo_set_source_rgb(cr, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
}

// A number cairo can draw with: finite and within reach.
double usable(double value) { return std::isfinite(value) ? std::clamp(value, -farthest, farthest) : 0.0; }

class CairoPainter final : public SheetPainter {
public:
    CairoPainter() {
        const bool freetype = FT_Init_FreeType(&library_) == 0;
        // A file that cannot be opened is asked of fontconfig by its family's name.
        for (int weight = 0; weight < weightCount; ++weight) {
            FT_Face face = nullptr;
            if (freetype && FT_New_Face(library_, fontFiles[weight], 0, &face) == 0)
                faces_[weight] = cairo_ft_font_face_create_for_ft_face(face, 0);
            else
                faces_[weight] = cairo_toy_font_face_create(
                    fontFamily, CAIRO_FONT_SLANT_NORMAL, weight == 0 ? CAIRO_FONT_WEIGHT_NORMAL : CAIRO_FONT_WEIGHT_BOLD);
        }
    }
    // Never destroyed: made once for the run, and cairo keeps the faces in its caches.

    bool drawPdf(const FlatSheet& sheet, double width, double height, double scale, double left, double top,
                 ByteSink& out, char* error, std::size_t errorSize) override {
        cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(append, &out, usable(width), usable(height));
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, sheet.title);
        if (sheet.description[0] != '\0')
            cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_SUBJECT, sheet.description);
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "NOCTA");
        // No date: the same chart makes the same file.
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, "");
        cairo_t* cr = cairo_create(surface);
        cairo_translate(cr, usable(left), usable(top));
        cairo_scale(cr, usable(scale), usable(scale));
        drawSheet(cr, sheet);
        cairo_show_page(cr);
        const cairo_status_t drawn = cairo_status(cr);
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        const cairo_status_t written = cairo_surface_status(surface);
        cairo_surface_destroy(surface);
        return !failed(drawn, error, errorSize) && !failed(written, error, errorSize);
    }

    bool drawGrey(const FlatSheet& sheet, double scale, uint8_t* grey, int width, int height, char* error,
                  std::size_t errorSize) override {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, usable(scale), usable(scale));
        drawSheet(cr, sheet);
        const cairo_status_t drawn = cairo_status(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        const bool ok = !failed(drawn, error, errorSize) && !failed(cairo_surface_status(surface), error, errorSize);
        if (ok) {
            // Each pixel's grey by its luma (Rec. 601), from cairo's 32-bit words.
            const unsigned char* data = cairo_image_surface_get_data(surface);
            const int stride = cairo_image_surface_get_stride(surface);
            for (int y = 0; y < height; ++y) {
                const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
                uint8_t* to = grey + static_cast<std::ptrdiff_t>(y) * width;
                for (int x = 0; x < width; ++x) {
                    const uint32_t p = row[x];
                    const unsigned red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF, blue = p & 0xFF;
                    to[x] = static_cast<uint8_t>((299 * red + 587 * green + 114 * blue + 500) / 1000);
                }
            }
        }
        cairo_surface_destroy(surface);
        return ok;
    }

private:
    static cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
        return static_cast<ByteSink*>(closure)->append(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
    }

    static bool failed(cairo_status_t status, char* error, std::size_t errorSize) {
        if (status == CAIRO_STATUS_SUCCESS) return false;
        if (errorSize > 0) std::snprintf(error, errorSize, "%s", cairo_status_to_string(status));
        return true;
    }

    static void drawRect(cairo_t* cr, const SheetRect& r) {
        source(cr, r.colour);
        cairo_rectangle(cr, usable(r.x), usable(r.y), usable(r.width), usable(r.height));
        if (r.strokeWidth > 0) {
            cairo_set_line_width(cr, usable(r.strokeWidth));
            cairo_stroke(cr);
        } else {
            cairo_fill(cr);
        }
    }

    static void drawArea(cairo_t* cr, const FlatArea& area) {
        for (std::size_t r = 0; r < area.ringCount; ++r) {
            const FlatRing& ring = area.rings[r];
            if (ring.count < 3) continue;
            cairo_move_to(cr, usable(ring.points[0].x), usable(ring.points[0].y));
            for (std::size_t i = 1; i < ring.count; ++i)
                cairo_line_to(cr, usable(ring.points[i].x), usable(ring.points[i].y));
            cairo_close_path(cr);
        }
        source(cr, area.fill);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }

    static void drawLine(cairo_t* cr, const FlatLine& line) {
        if (line.count < 2) return;
        source(cr, line.colour);
        cairo_set_line_width(cr, usable(line.width));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_dash(cr, dash, line.dashed ? 2 : 0, 0);
        cairo_move_to(cr, usable(line.points[0].x), usable(line.points[0].y));
        for (std::size_t i = 1; i < line.count; ++i) cairo_line_to(cr, usable(line.points[i].x), usable(line.points[i].y));
        cairo_stroke(cr);
        cairo_set_dash(cr, dash, 0, 0);
    }

    static void drawDisc(cairo_t* cr, const SheetDisc& disc) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, usable(disc.x), usable(disc.y), std::max(usable(disc.radius), 0.0), 0, fullTurn);
        source(cr, disc.fill);
        if (disc.ringWidth > 0) {
            cairo_fill_preserve(cr);
            source(cr, disc.ring);
            cairo_set_line_width(cr, usable(disc.ringWidth));
            cairo_stroke(cr);
        } else {
            cairo_fill(cr);
        }
    }

    static void drawCells(cairo_t* cr, const FlatCells& cells) {
        if (cells.backingRadius > 0) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, usable(cells.at.x), usable(cells.at.y), usable(cells.backingRadius), 0, fullTurn);
            source(cr, cells.backing);
            cairo_fill(cr);
        }
        for (std::size_t i = 0; i < cells.count; ++i) {
            const SheetPoint& c = cells.centres[i];
            cairo_rectangle(cr, usable(c.x - cells.cellWidth / 2), usable(c.y - cells.cellHeight / 2),
                            usable(cells.cellWidth), usable(cells.cellHeight));
        }
        source(cr, cells.fill);
        cairo_fill(cr);
    }

    void drawText(cairo_t* cr, const FlatText& text) const {
        if (text.text[0] == '\0' || !(text.size > 0)) return;
        cairo_set_font_face(cr, faces_[text.weight == TextWeight::bold ? 1 : 0]);
        cairo_set_font_size(cr, usable(text.size));
        cairo_text_extents_t extents;
        cairo_text_extents(cr, text.text, &extents);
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
        cairo_show_text(cr, text.text);
        cairo_restore(cr);
    }

    void drawGroup(cairo_t* cr, const FlatGroup& group) const {
        for (std::size_t i = 0; i < group.rectCount; ++i) drawRect(cr, group.rects[i]);
        for (std::size_t i = 0; i < group.areaCount; ++i) drawArea(cr, group.areas[i]);
        for (std::size_t i = 0; i < group.lineCount; ++i) drawLine(cr, group.lines[i]);
        for (std::size_t i = 0; i < group.cellUnderCount; ++i) drawCells(cr, group.cellsUnder[i]);
        for (std::size_t i = 0; i < group.discCount; ++i) drawDisc(cr, group.discs[i]);
        for (std::size_t i = 0; i < group.cellCount; ++i) drawCells(cr, group.cells[i]);
        for (std::size_t i = 0; i < group.textCount; ++i) drawText(cr, group.texts[i]);
    }

    // The whole sheet, in its own units, at the context's origin: the page,
    // the map within its clip, then what is round it.
    void drawSheet(cairo_t* cr, const FlatSheet& sheet) const {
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

    FT_Library library_ = nullptr;
    cairo_font_face_t* faces_[weightCount] = {};
};
}  // namespace

extern "C" __attribute__((visibility("default"))) SheetPainter* noctaOpenSheetPainter() {
    static CairoPainter* const painter = new (std::nothrow) CairoPainter;
    return painter;
}
