#pragma once
// How far the bodies are from the Earth's centre, which the precise places
// leave out and the parallax of a place needs.

// The geometric distance of the body in slot 0..9 (the Sun, Mercury to
// Pluto, the Moon) from the Earth's centre in astronomical units at the UT
// instant dayCount (days since 1980 January 0.0), light time aside; not a
// number for another slot or an instant that is not finite.
double preciseDistanceAu(int slot, double dayCount);
