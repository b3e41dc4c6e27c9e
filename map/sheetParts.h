#pragma once
// The parts of a chart's sheet outside the map: the grid's numbers in the
// margins round it, and the panel of the title block, the legend, the compass
// and the scale.

#include <span>
#include <string>

#include "map/buildSheet.h"

// The font sizes of the sheet's own text, in its units.
constexpr double marginTextSize = 7.5;
constexpr double panelTextSize = 8.0;
constexpr double panelHeadingSize = 9.0;
constexpr double titleSize = 12.0;
// An estimate of a line's width in DejaVu Sans, for keeping texts apart: its
// characters at about this much of the size each.
constexpr double averageAdvance = 0.6;
double estimatedWidth(const std::string& text, double size);

// The number of a line of the grid as its margin shows it: hours of right
// ascension ("5h", "5h30m", "5h30m15s"), degrees of declination ("+30°",
// "-7°30′", "+0°0′15″"), or, seen from a place, degrees of altitude ("30°")
// and of azimuth ("135°", from north through east), rounded to the second.
std::string gridNumberText(GridAxis axis, double value);

// The numbers of the grid's lines where they meet the map's edges, outside
// the frame, each left out where it would touch one before it on that side;
// on a map of geometry seen from a place that hides the sky below its
// horizon, the lines of azimuth numbered where they rise from the horizon
// too, on the hidden sky beyond it (or in the margin where that is off the map).
void addGridNumbers(ChartSheet& sheet, std::span<const MapStroke> strokes, const MapGeometry& geometry,
                    const AtlasInks& inks);

// The directions of north and east at the map's centre, as unit vectors in the
// map's units (y down); a direction the map has not (its centre at a pole, a
// geometry that is not finite) is not finite.
struct Compass {
    SheetPoint north;
    SheetPoint east;
};
Compass compassAt(const MapGeometry& geometry);
// The map's units per degree across at its centre; not finite for a geometry that is not.
double unitsPerDegree(const MapGeometry& geometry);

// The scale bar: the largest round angle (whole degrees from 90 down to 1,
// then minutes and seconds of arc) whose bar is at most longest units, and its text.
struct ScaleBar {
    double length;  // units; 0 when there is none
    std::string text;
};
ScaleBar scaleBarFor(double unitsPerDegree, double longest);

// The panel at (left, top) of the sheet, for the request: the title block
// (when it has facts), the magnitude scale, the bodies' symbols, the compass
// and the scale, in a row below the map or a column beside it.
void addPanel(ChartSheet& sheet, const SheetRequest& request, double left, double top);
