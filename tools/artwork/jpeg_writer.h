#pragma once
#include <QByteArray>
#include <QImage>
#include <string_view>

// Encodes a picture as the program stores its screen pictures: baseline
// JFIF 1.01 at 72 dpi, 4:2:0, quality 75 on the IJG scale, Huffman tables
// optimised for the picture, a restart marker every 40 MCUs, and the given
// comment right after the JFIF header. Throws std::runtime_error when
// libjpeg refuses.
QByteArray encodeJpeg(const QImage& picture, std::string_view comment);
