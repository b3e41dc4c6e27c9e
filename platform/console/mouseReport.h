#pragma once
// The terminal's reports of the mouse pointer, in the SGR form that a picture
// asks for: ESC [ < button ; column ; row M (or m when a button is let go).

#include <string>
#include <string_view>

// A report: the button code as the terminal numbers it (0 the left button,
// +32 while the pointer moves, 64 and 65 the wheel), the 1-based cell, and
// whether it tells of a button let go ("m").
struct MouseReport {
    int button = 0;
    int column = 0;
    int row = 0;
    bool released = false;
};

// The report given without its ESC ("[<35;12;7M"); false for any other
// sequence or a cell below 1.
bool readMouseReport(std::string_view sequence, MouseReport& report);
// The cell of such a report.
bool mouseReportCell(std::string_view sequence, int& column, int& row);
// Removes every whole report (with its ESC) from text.
void removeMouseReports(std::string& text);
