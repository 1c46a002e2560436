#pragma once
#include <QByteArray>
#include <QImage>

// Reads an uncompressed BMP file of 1, 24 or 32 bits per pixel from the
// start of data. Returns the image (1-bit files as QImage::Format_Indexed8
// holding palette indexes, the others as Format_RGB32) and sets consumed to
// the file's size from its header. Throws EInvalidGraphic for anything
// malformed or cut short.
QImage ReadBmp(const QByteArray& data, qsizetype& consumed);
