/*
 * Walks the _NET_WM_ICON value one image at a time and returns the first whose width and height
 * both equal the size. A header that is not positive or that runs past the end stops the walk with
 * a null image.
 */
#include "net_wm_icon.h"

QImage NetWmIconOfSize(const std::vector<long>& property, int size)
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
        // This moves past the header and the pixels: a 16 by 16 image moves the walk on 258
        // entries.
        at += 2 + pixels;
    }
    return {};
}
