#pragma once
// The terminal's reports of the mouse pointer, in the SGR form that a picture
// asks for: ESC [ < button ; column ; row M (or m when a button is let go).

#include <string>
#include <string_view>

// The cell of a report given without its ESC ("[<35;12;7M"); false for any
// other sequence or a cell below 1.
bool mouseReportCell(std::string_view sequence, int& column, int& row);
// Removes every whole report (with its ESC) from text.
void removeMouseReports(std::string& text);
