#pragma once
// The keys that reach a terminal program as escape sequences and that the map
// uses: the arrows (normal and application cursor modes, with or without a
// modifier) and the keypad's + - = in application keypad mode.

#include <string_view>

// The key that sequence (the bytes after ESC, "[A", "OA", "[1;2C", "Ok")
// stands for, as readKey reports it (display/MapMove.h, or the character);
// 0 for any other sequence.
int keyOfSequence(std::string_view sequence);
