#include "names/figures.h"

#include "ephemeris/decimal.h"
#include "names/dataLines.h"

bool readFigureLine(std::string_view line, FigureLine& figure) {
    if (line.empty() || line.front() == '*') return false;
    std::string_view rest = line;
    const std::string_view abbreviation = takeField(rest);
    if (abbreviation.empty()) return false;
    std::vector<FigurePoint> points;
    for (;;) {
        const std::string_view ra = takeField(rest);
        if (ra.empty()) break;
        FigurePoint point;
        if (!parseDecimal(ra, point.raHours) || !parseDecimal(takeField(rest), point.decDegrees)) return false;
        if (!(point.raHours >= 0 && point.raHours < 24 && point.decDegrees >= -90 && point.decDegrees <= 90))
            return false;
        points.push_back(point);
    }
    if (points.size() < 2) return false;
    figure.abbreviation = std::string(abbreviation);
    figure.points = std::move(points);
    return true;
}

bool readFigures(DataFile& file, const char* name, std::vector<FigureLine>& figures, std::string& reason) {
    figures.clear();
    return readDataLines(
        file, name,
        [&](std::string_view line) {
            FigureLine figure;
            if (readFigureLine(line, figure)) figures.push_back(std::move(figure));
        },
        reason);
}
