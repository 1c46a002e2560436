#pragma once
// The core's plain types as Qt's, where the Qt backend hands them to Qt.
#include "core/Bitmap.h"
#include "core/Colors.h"
#include "core/String.h"
#include "core/TFont.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

inline QString ToQString(const String& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A system colour as the desktop's palette has it.
QColor ToQColor(TColor color);

QFont ToQFont(const TFont& font);

// The bitmap's pixels as a QImage, not copied: the image shares them with
// the bitmap, and keeps them alive for as long as it lives. A null bitmap
// gives a null image.
QImage ToQImage(const Bitmap& bitmap);
