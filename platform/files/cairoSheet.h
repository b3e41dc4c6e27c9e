#pragma once
// A chart's sheet drawn by cairo: as one page of a PDF, its text real text in
// DejaVu Sans embedded in the file (so that it can be selected and searched),
// or as the grey pixels of a PNG for paper.

#include <string>
#include <vector>

#include "map/chartSheet.h"
#include "map/pageLayout.h"
#include "platform/files/pngEncoder.h"

// The PDF of the sheet laid out on page: the bytes of the whole file, or false
// with the reason in a few words. The file carries no date, so that the same
// chart is the same file.
bool sheetPdf(const ChartSheet& sheet, const PageLayout& page, std::vector<unsigned char>& file, std::string& error);

// The sheet drawn at scale pixels to its unit (1 to 8), in grey. False with the
// reason when it cannot be.
bool sheetGreyImage(const ChartSheet& sheet, int scale, GreyImage& image, std::string& error);
