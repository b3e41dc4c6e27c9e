#pragma once
// Small catalogues shared by the end-to-end tests.

// Orion and Sirius: bright stars of several colours and magnitudes around
// 5.5 hours, 0 degrees.
inline constexpr char orionCatalogue[] =
    "* Orion and Sirius, a test fixture\r\n"
    "bet Ori05145-0812  0.1 -0.03\r\n"
    "gam Ori05251+0621  1.6 -0.22\r\n"
    "del Ori05320-0018  2.2 -0.22\r\n"
    "eps Ori05362-0112  1.7 -0.18\r\n"
    "zet Ori05407-0157  1.7 -0.21\r\n"
    "kap Ori05478-0940  2.1 -0.17\r\n"
    "alf Ori05552+0724  0.5  1.85\r\n"
    "alf CMa06451-1643 -1.4  0.00\r\n";
