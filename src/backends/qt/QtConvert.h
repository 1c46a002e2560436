#pragma once
#include "core/Bitmap.h"
#include "core/Colors.h"
#include "core/String.h"
#include "core/TFont.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

// The core's texts, colors, fonts and pixels as Qt's, at the backend's
// edge: the core's strings are UTF-8.
inline QString ToQString(const String& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
inline String FromQString(const QString& text) { return text.toStdString(); }

// A system color follows the desktop's palette.
QColor ToQColor(TColor color);
// The windows name the classic Windows face, which Qt finds through the
// substitution the platform installs (QtPlatform).
QFont ToQFont(const TFont& font);
// The pixels as they are, not copied: the image lives no longer than the
// bitmap.
QImage ToQImage(const Bitmap& bitmap);
