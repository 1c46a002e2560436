#pragma once
#include <cstdint>
#include <vector>

namespace spinner {

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// The four frames side by side, frame i in columns 50 * i to 50 * i + 49;
// rows top to bottom.
struct Strip {
    int width;
    int height;
    std::vector<Rgb> pixels;

    const Rgb& at(int x, int y) const { return pixels[y * width + x]; }
};

// Draws every frame from its centre line and the cross profile. Each frame
// is confined to its own cell: glow that would reach past the border is
// cut off there.
Strip drawStrip();

}  // namespace spinner
