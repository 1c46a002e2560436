#include "scene_text.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QRawFont>
#include <stdexcept>

namespace {

const char* const fontRoot = "/usr/share/fonts/";

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont loadFace(const scene::TypeStyle& type)
{
    const QString path = fontRoot + toQString(type.fontFile);
    const QString family = toQString(type.family);
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(family))
        throw std::runtime_error("font file missing or not " + std::string(type.family) + ": "
                                 + path.toStdString());

    QFont font(family);
    font.setPixelSize(type.pixelSize);
    font.setBold(type.bold);
    font.setItalic(type.italic);
    // Unhinted outlines keep the letters where the metrics put them, so the
    // baselines and spans do not depend on the rasteriser's grid fitting.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);

    const QFontInfo info(font);
    const QRawFont raw = QRawFont::fromFont(font);
    if (info.family() != family || info.bold() != type.bold || info.italic() != type.italic
        || raw.familyName() != family)
        throw std::runtime_error("font face not available: " + path.toStdString());
    // The outline of a capital H, not QRawFont::capHeight(), which rounds
    // the rasterised box up to whole pixels.
    const QList<quint32> h = raw.glyphIndexesForString(QStringLiteral("H"));
    const int capHeight = h.isEmpty() ? 0 : qRound(raw.pathForGlyph(h.first()).boundingRect().height());
    if (capHeight != type.capHeight)
        throw std::runtime_error("font " + path.toStdString() + " has cap height "
                                 + std::to_string(capHeight));
    return font;
}

} // namespace

SceneFonts::SceneFonts()
{
    for (scene::Style style : {scene::Style::Heading, scene::Style::Balloon,
                               scene::Style::SmallBody, scene::Style::Body})
        m_fonts.emplace(style, loadFace(scene::typeStyle(style)));
}

void drawTextLine(QPainter& painter, const SceneFonts& fonts, const scene::TextLine& line)
{
    const scene::TypeStyle& type = scene::typeStyle(line.style);
    const QFont& font = fonts.font(line.style);
    const QString text = toQString(line.text);

    double x = line.left;
    if (type.centreX >= 0)
        x = type.centreX + 0.5 - QFontMetricsF(font).horizontalAdvance(text) / 2;
    // Qt's baseline is the edge below the row the letters stand on.
    const QPointF origin(x, line.baseline + 1);

    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    if (type.whiteCopy) {
        painter.setPen(Qt::white);
        painter.drawText(origin + QPointF(1, 1), text);
    }
    painter.setPen(Qt::black);
    painter.drawText(origin, text);
    painter.restore();
}
