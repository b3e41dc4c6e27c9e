#pragma once
// A place on the Earth given by its latitude and longitude, as people write
// them: "52.52,13.405", "52.52N, 13.405E", "52°31'N 13°24'E", "-33.87,151.21".

#include <string>
#include <string_view>

struct GroundPoint {
    double latitudeDegrees = 0.0;   // north positive, -90 to 90
    double longitudeDegrees = 0.0;  // east positive, -180 to 180
};

enum class CoordinatesText {
    notCoordinates,  // letters other than N, S, E and W, or no digit: a name
    read,            // point holds the position
    invalid,         // meant as coordinates but wrong: error says why
};

// Reads two angles separated by a comma or by blanks, latitude first unless
// the letters N, S, E, W (after the angle or before it, either case) say
// which is which; S and W, or a minus sign, for south and west. Each angle is
// decimal degrees ("13.405") or degrees with a mark and whole or decimal
// minutes and seconds ("52°31'", "52°31'12.5\"", "52° 31.2′"; ° or º for the
// degrees, ' ′ or ’ for minutes, " ″ ” or '' for seconds); minutes and seconds
// below 60. A latitude beyond ±90 or a longitude beyond ±180 is invalid. The
// message in error begins with option ("--place: ..."); point is set only
// when the text is read.
CoordinatesText readCoordinates(std::string_view text, std::string_view option, GroundPoint& point,
                                std::string& error);
