#pragma once
// The keys a finished map's line names after its values, with the clock's
// first step, as the window's title, the terminal's last row and the page show it.
constexpr char keysOfAMap[] =
    "Keys: N next map, Q quit, arrows move, + - zoom, [ ] ±1 h, { } step, T now, S save, L F G layers";
