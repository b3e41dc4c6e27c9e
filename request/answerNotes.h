#pragma once
// What to tell someone whose dialogue answer the dialogue's own rules could not
// read: the value the map was then drawn with, the form the dialogue reads, and
// the option that reads what was typed. One line each, without the program's
// name; the answer is quoted as typed (control characters are the caller's to
// make safe).

#include <cstdint>
#include <string>
#include <string_view>

// The date answer that parseDateEntry did not read whole, and the date it gave:
// "the date "2027-03-15" was read as 1/3/1900; the dialogue reads MM/DD/YYYY
// (or use --date=2027-03-15)".
std::string unreadDateNote(std::string_view answer, double month, double day, double year);

enum class FieldQuestion : uint8_t { ra, dec, width };

// The RA, DEC or WIDTH answer that the dialogue did not take, and the value it
// kept: "the RA "5h35m" was not read and stays 0.00; the dialogue reads
// decimal hours such as 5.5833 (or use --ra=5h35m)".
std::string unusedFieldNote(FieldQuestion question, std::string_view answer, double kept);
