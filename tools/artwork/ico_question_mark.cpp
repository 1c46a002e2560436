/*
 * Fills an Icon16 from icon::yellowRuns: pixels inside a run get palette index 11 and stay opaque,
 * and all others get index 0 and are marked transparent.
 */
#include "ico_question_mark.h"

#include "ico_rows.h"

namespace {
constexpr std::uint8_t black = 0;
constexpr std::uint8_t yellow = 11;
}  // namespace

Icon16 drawQuestionMark()
{
    static_assert(icon::size == Icon16::size);
    Icon16 out;
    for (int y = 0; y < Icon16::size; ++y)
        for (int x = 0; x < Icon16::size; ++x) {
            const bool mark = icon::isYellow(x, y);
            out.index[y * Icon16::size + x] = mark ? yellow : black;
            out.transparent[y * Icon16::size + x] = !mark;
        }
    return out;
}
