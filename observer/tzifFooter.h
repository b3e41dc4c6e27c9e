#pragma once
// The rule that a compiled zone file (TZif, RFC 8536) gives for the times
// after the last change it lists: the POSIX TZ string on its last line.

#include <string_view>

// The footer of the file's contents, "CET-1CEST,M3.5.0,M10.5.0/3"; empty for
// a file of version 1, one without a footer, or one that is not TZif.
std::string_view tzifFooter(std::string_view file);
