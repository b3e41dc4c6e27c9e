#pragma once
// The page's words for what its address cannot give: the address names the
// command line's options without "--" (center=Orion, no-frame), so its messages
// name them so too.

#include <string>
#include <string_view>

// Why the argument the page made of an address parameter ("--lat=5") names no
// option: "the address has an unknown option 'lat'", with the nearest names;
// empty when it names one, in full or shortened as on the command line.
std::string unknownAddressOption(std::string_view argument);

// The command line's one-line message in the address's words: each option
// named as the address names it ("--width: cannot read ..." is "width: cannot
// read ..."). The value quoted in it is left as it is.
std::string inAddressWords(std::string_view message);
