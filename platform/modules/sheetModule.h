#pragma once
// What the program takes from the chart-drawing module (cairo): the PDF of a
// chart's sheet, and its pixels in grey for the PNG for paper. The module is
// opened only when a run saves one of them, so that no other run loads cairo;
// the statically linked program starts such a run over in the dynamic one.

#include <string>
#include <vector>

#include "map/chartSheet.h"
#include "map/pageLayout.h"
#include "platform/files/pngEncoder.h"

// Opens the module, once; false with the reason in a few words when it cannot
// be used. In the static program, returns only when the dynamic one cannot be
// started.
bool openSheetPainter(std::string& whyNot);

// The PDF of the sheet laid out on page: the bytes of the whole file, or false
// with the reason in a few words. The file carries no date, so that the same
// chart is the same file.
bool sheetPdf(const ChartSheet& sheet, const PageLayout& page, std::vector<unsigned char>& file, std::string& error);

// The sheet drawn at scale pixels to its unit (1 to 8), in grey. False with the
// reason when it cannot be.
bool sheetGreyImage(const ChartSheet& sheet, int scale, GreyImage& image, std::string& error);
