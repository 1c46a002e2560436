// The rows of cards as pixels: white faces divided by thin grey lines.
#include "picture_files.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct RowCase {
    scene::PictureId picture;
    int top, height;
    std::vector<int> separators;   // the dark grey lines between cards
    int left, right;               // the row's outer columns
};
void PrintTo(const RowCase& c, std::ostream* out) { *out << scene::picture(c.picture).fileName; }

// The median of a column's brightness over the row's height: the court
// figures pass close to some separators, the faces' white margins to all.
int columnLuma(const QImage& image, const RowCase& row, int x)
{
    std::vector<int> values;
    for (int y = row.top; y < row.top + row.height; ++y)
        values.push_back(luma(image.pixel(x, y)));
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

class CardRowPixels : public testing::TestWithParam<RowCase> {
protected:
    const QImage& image() { return decodedPicture(scene::picture(GetParam().picture)); }
};

TEST_P(CardRowPixels, SeparatorsAreDarkGreyLinesBetweenWhiteFaces)
{
    const RowCase& row = GetParam();
    for (int x : row.separators) {
        const int line = columnLuma(image(), row, x);
        EXPECT_LE(line, 90) << "separator at x " << x;
        EXPECT_GE(line, 30) << "separator at x " << x << " is not grey but black";
        EXPECT_GE(columnLuma(image(), row, x - 2), line + 90) << "face left of x " << x;
        EXPECT_GE(columnLuma(image(), row, x + 2), line + 90) << "face right of x " << x;
    }
}

TEST_P(CardRowPixels, RowHasNoOutlineAlongItsOuterEdges)
{
    // The outermost columns and the top and bottom rows are the faces'
    // white, not a frame.
    const RowCase& row = GetParam();
    EXPECT_GE(columnLuma(image(), row, row.left), 200);
    EXPECT_GE(columnLuma(image(), row, row.right), 200);
    for (int y : {row.top, row.top + row.height - 1}) {
        std::vector<int> values;
        for (int x = row.left; x <= row.right; ++x)
            values.push_back(luma(image().pixel(x, y)));
        std::sort(values.begin(), values.end());
        EXPECT_GE(values[values.size() / 2], 200) << "row y " << y;
    }
}

const std::vector<RowCase> rows{
    {scene::PictureId::Choice, 336, 77, {165, 223, 282, 341, 402}, 108, 461},
    {scene::PictureId::Reveal, 336, 70, {273, 327, 380}, 168, 434},
};

INSTANTIATE_TEST_SUITE_P(Rows, CardRowPixels, testing::ValuesIn(rows), [](const auto& test) {
    return pictureName(scene::picture(test.param.picture));
});

TEST(RevealRow, FirstSeparatorIsLighterWithALightColumnBeforeIt)
{
    const RowCase& row = rows[1];
    const QImage& image = decodedPicture(scene::picture(row.picture));
    const int line = columnLuma(image, row, 220), before = columnLuma(image, row, 219);
    EXPECT_LT(line, before) << "x 220 is the line, x 219 lighter";
    EXPECT_GT(line, columnLuma(image, row, 273)) << "lighter than the other separators";
    EXPECT_LT(before, columnLuma(image, row, 217)) << "x 219 is greyer than the face";
}

} // namespace
