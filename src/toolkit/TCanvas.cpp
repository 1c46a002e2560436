/*
 * Passes drawing straight on to the window's client area, unretained.
 */
#include "TCanvas.h"
#include "ClientAreaWidget.h"

void TCanvas::Draw(int x, int y, const QImage& image)
{
    m_client.DrawUnretained(QPoint(x, y), image);
}
