// The icon the window manager gets for the main window, and so for the
// taskbar entry: the 32 x 32 image of the icon file, yellow exactly on
// the question mark and transparent everywhere else.
#include "file_bytes.h"
#include "ico_reader.h"
#include "velmarin_run.h"

#include <gtest/gtest.h>

namespace {

// _NET_WM_ICON holds one or more images, each as width, height and then
// its pixels, one 0xAARRGGBB value each.
QImage IconOfSize(const std::vector<long>& property, int size)
{
    for (std::size_t at = 0; at + 2 <= property.size();) {
        const long width = property[at], height = property[at + 1];
        const std::size_t pixels = std::size_t(width) * std::size_t(height);
        if (width <= 0 || height <= 0 || at + 2 + pixels > property.size())
            break;
        if (width == size && height == size) {
            QImage image(size, size, QImage::Format_ARGB32);
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    image.setPixel(x, y, QRgb(property[at + 2 + std::size_t(y * size + x)]));
            return image;
        }
        at += 2 + pixels;
    }
    return {};
}

} // namespace

TEST(Icon, MainWindowCarriesTheIconFile)
{
    // The suite's own reading of the file, not Qt's.
    const Ico file = readIco(readFileBytes(VELMARIN_ASSETS "/icon/mainicon.ico"));
    ASSERT_EQ(file.image.side(), 32);
    Desktop desktop;
    VelmarinRun run(desktop);
    const XWindow main = run.MainWindow();
    ASSERT_TRUE(run.WaitForLayer(Layer::Greeting));

    const QImage icon = IconOfSize(desktop.X().Cardinals(main, "_NET_WM_ICON"), 32);
    ASSERT_FALSE(icon.isNull()) << "no 32 x 32 image in _NET_WM_ICON";
    int yellow = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            if (!file.image.isTransparent(x, y)) {
                EXPECT_EQ(file.image.palette[file.image.indexAt(x, y)] & 0xFFFFFF, 0xFFFF00u)
                    << "the file's mark at " << x << "," << y;
                EXPECT_EQ(icon.pixel(x, y), qRgb(255, 255, 0)) << "at " << x << "," << y;
                ++yellow;
            } else {
                EXPECT_EQ(qAlpha(icon.pixel(x, y)), 0) << "at " << x << "," << y;
            }
        }
    EXPECT_GT(yellow, 40) << "the question mark is missing";
    run.Process().Stop();
}
