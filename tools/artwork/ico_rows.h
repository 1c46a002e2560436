#pragma once
// The application icon, as data: a yellow question mark on a transparent
// 32 x 32 background, given as the yellow runs of each row (row 0 at the
// top, columns inclusive). Rows not listed are fully transparent. The
// artwork tool draws the icon from this table and the tests check the
// icon against it.
#include <array>

namespace icon {

inline constexpr int size = 32;

struct Run {
    int row;
    int first;
    int last;
};

inline constexpr std::array<Run, 25> yellowRuns{{
    {3, 11, 19},                    // top of the hook
    {4, 8, 20},
    {5, 7, 20},
    {6, 7, 21},
    {7, 7, 11},   {7, 18, 21},
    {8, 8, 9},    {8, 18, 21},      // the hook's left tip
    {9, 18, 21},
    {10, 17, 21},
    {11, 15, 21},
    {12, 14, 20},
    {13, 13, 19},
    {14, 13, 18},
    {15, 13, 16},                   // the stem
    {16, 12, 16},
    {17, 12, 16},
    {18, 12, 15},
    {19, 12, 15},
    {20, 12, 15},
    {21, 13, 14},
    {25, 13, 14},                   // the dot, corners cut
    {26, 12, 15},
    {27, 12, 15},
    {28, 13, 14},
}};

inline constexpr bool isYellow(int x, int y)
{
    for (const Run& run : yellowRuns)
        if (run.row == y && x >= run.first && x <= run.last)
            return true;
    return false;
}

}  // namespace icon
