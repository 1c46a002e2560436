#include "TImageList.h"
#include "BmpReader.h"
#include "ControlProperties.h"
#include "Exception.h"
#include "FormError.h"
#include "FormRanges.h"
#include "FormValue.h"
#include "TCanvas.h"

#include <QtEndian>

namespace {
[[noreturn]] void Bad(const QString& what)
{
    throw EInvalidGraphic(QStringLiteral("Image list stream is not valid: %1").arg(what));
}
} // namespace

TImageList::TImageList(QObject* owner) : QObject(owner) {}

void TImageList::ReadStream(const QByteArray& stream)
{
    if (stream.size() < 8)
        Bad(QStringLiteral("the counts are cut short"));
    const quint32 colourSize = qFromLittleEndian<quint32>(stream.constData());
    const quint32 count = qFromLittleEndian<quint32>(stream.constData() + 4);
    if (colourSize > quint64(stream.size() - 8))
        Bad(QStringLiteral("the colour bitmap is cut short"));

    qsizetype consumed = 0;
    const QImage colour = ReadBmp(stream.mid(8, colourSize), consumed);
    if (consumed != qsizetype(colourSize))
        Bad(QStringLiteral("the colour bitmap's size disagrees with its count"));
    const QByteArray maskBytes = stream.mid(8 + qsizetype(colourSize));
    const QImage mask = ReadBmp(maskBytes, consumed);
    if (consumed != maskBytes.size())
        Bad(QStringLiteral("there are bytes after the mask"));
    if (mask.format() != QImage::Format_Indexed8)
        Bad(QStringLiteral("the mask is not a 1-bit bitmap"));
    if (mask.size() != colour.size())
        Bad(QStringLiteral("the mask and the colour bitmap differ in size"));
    if (m_width <= 0 || m_height <= 0 || colour.width() % m_width || colour.height() % m_height)
        Bad(QStringLiteral("the bitmaps do not divide into %1 x %2 cells").arg(m_width).arg(m_height));
    const qint64 cells = qint64(colour.width() / m_width) * (colour.height() / m_height);
    if (count == 0 || count > cells)
        Bad(QStringLiteral("%1 images do not fit in %2 cells").arg(count).arg(cells));

    // Row by row over the pixels, not pixel by pixel through QImage's
    // checked accessors: the wait dialog's frames are made at start-up.
    const QRgb background = ToQColor(m_bkColor).rgb() | 0xff000000u;
    const QImage rgb = colour.convertToFormat(QImage::Format_RGB32);
    const int columns = colour.width() / m_width;
    QList<QImage> frames;
    for (quint32 i = 0; i < count; ++i) {
        const int left = int(i % columns) * m_width, top = int(i / columns) * m_height;
        QImage frame(m_width, m_height, QImage::Format_RGB32);
        for (int y = 0; y < m_height; ++y) {
            const uchar* maskRow = mask.constScanLine(top + y) + left;
            const auto* colourRow = reinterpret_cast<const QRgb*>(rgb.constScanLine(top + y)) + left;
            auto* row = reinterpret_cast<QRgb*>(frame.scanLine(y));
            for (int x = 0; x < m_width; ++x)
                row[x] = maskRow[x] == 0 ? colourRow[x] | 0xff000000u : background;
        }
        frames.append(frame);
    }
    m_frames = frames;
}

QImage TImageList::Frame(int index) const
{
    return index >= 0 && index < m_frames.size() ? m_frames.at(index) : QImage();
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index) const
{
    if (canvas && index >= 0 && index < m_frames.size())
        canvas->Draw(x, y, m_frames.at(index));
}

void TImageList::ReadProperty(const QString& property, const FormValue& value, PublishedHandlers&)
{
    if (property == QLatin1String("Width")) {
        m_width = value.AsInteger(property, kCellSize);
    } else if (property == QLatin1String("Height")) {
        m_height = value.AsInteger(property, kCellSize);
    } else if (property == QLatin1String("BkColor")) {
        m_bkColor = ReadColor(property, value);
    } else if (property == QLatin1String("Bitmap")) {
        ReadStream(value.AsBinary(property));
    } else if (property == QLatin1String("Masked")) {
        if (!value.AsBoolean(property))
            ThrowFormError(value.line, QStringLiteral("unmasked image lists are not supported"));
    } else if (property == QLatin1String("DrawingStyle") || property == QLatin1String("ImageType")) {
        value.AsIdentifier(property);
    } else {
        UnknownProperty(QStringLiteral("TImageList"), property, value);
    }
}
