// velmarin-artwork OUTDIR
//
// Draws the program's artwork into OUTDIR: the four screen pictures
// (pictures/*.jpg), the spinner strip (spinner/*.bmp) and the application
// icon (icon/mainicon.ico). Run with OUTDIR = assets to refresh the
// committed files.
#include "scenes.h"
#include "sprites.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmarin-artwork OUTDIR\n");
        return 2;
    }
    // Text and SVG rendering need a QGuiApplication; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    try {
        writeScenes(out);
        writeSprites(out);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velmarin-artwork: %s\n", error.what());
        return 1;
    }
    return 0;
}
