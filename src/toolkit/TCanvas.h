#pragma once
#include <QImage>

class ClientAreaWidget;

// A window's drawing surface. What is drawn here goes straight to the
// window's pixels and is not kept: the window's own painting does not
// redraw it, so the next repaint of that area wipes it out.
class TCanvas {
public:
    explicit TCanvas(ClientAreaWidget& client) : m_client(client) {}

    // Draws the image unscaled with its top-left corner at (x, y), in the
    // screen's own pixels.
    void Draw(int x, int y, const QImage& image);

private:
    ClientAreaWidget& m_client;
};
