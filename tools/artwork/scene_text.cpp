#include "scene_text.h"

#include <QGlyphRun>
#include <QPainterPath>
#include <cmath>
#include <stdexcept>

namespace {

const char* const fontRoot = "/usr/share/fonts/";

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The height of a letter's outline, not QRawFont::capHeight() or xHeight(),
// which round the rasterised box up to whole pixels.
int outlineHeight(const QRawFont& face, QChar letter)
{
    const QList<quint32> glyph = face.glyphIndexesForString(QString(letter));
    if (glyph.isEmpty() || glyph.first() == 0)
        return 0;
    return static_cast<int>(std::lround(face.pathForGlyph(glyph.first()).boundingRect().height()));
}

QRawFont loadFace(const scene::TypeStyle& type)
{
    const QString path = fontRoot + toQString(type.fontFile);
    // Unhinted outlines at the exact size keep the letters where the
    // metrics put them, so the baselines and spans do not depend on the
    // rasteriser's grid fitting.
    const QRawFont face(path, type.pixelSize, QFont::PreferNoHinting);
    const bool bold = face.weight() >= QFont::Bold;
    const bool italic = face.style() != QFont::StyleNormal;
    if (!face.isValid() || face.familyName() != toQString(type.family) || bold != type.bold
        || italic != type.italic)
        throw std::runtime_error("font file missing or not the face of " + std::string(type.family)
                                 + " wanted: " + path.toStdString());
    const int capHeight = outlineHeight(face, QLatin1Char('H'));
    const int xHeight = outlineHeight(face, QLatin1Char('x'));
    if (capHeight != type.capHeight || xHeight != type.xHeight)
        throw std::runtime_error("font " + path.toStdString() + " has cap height "
                                 + std::to_string(capHeight) + " and x-height "
                                 + std::to_string(xHeight) + " at its size");
    return face;
}

// The line's letters placed from pen position 0, each by its own advance
// plus the style's letter spacing; width is where the last letter's
// advance ends.
QGlyphRun layOut(const QRawFont& face, const scene::TypeStyle& type, const QString& text,
                 double& width)
{
    const QList<quint32> glyphs = face.glyphIndexesForString(text);
    if (glyphs.size() != text.size() || glyphs.contains(0))
        throw std::runtime_error("font " + std::string(type.fontFile) + " lacks a letter of \""
                                 + text.toStdString() + "\"");
    const QList<QPointF> advances =
        face.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    QList<QPointF> positions;
    double pen = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        if (i > 0)
            pen += type.letterSpacing;
        positions.append(QPointF(pen, 0));
        pen += advances[i].x();
    }
    width = pen;
    QGlyphRun run;
    run.setRawFont(face);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return run;
}

} // namespace

SceneFonts::SceneFonts()
{
    for (scene::Style style : {scene::Style::Heading, scene::Style::Balloon,
                               scene::Style::SmallBody, scene::Style::Body})
        m_fonts.emplace(style, loadFace(scene::typeStyle(style)));
}

void drawTextLine(QPainter& painter, const SceneFonts& fonts, const scene::TextLine& line,
                  bool continued)
{
    const scene::TypeStyle& type = scene::typeStyle(line.style);
    const QRawFont& face = fonts.font(line.style);
    double width = 0;
    const QGlyphRun run = layOut(face, type, toQString(line.text), width);

    double x = line.left;
    if (type.centreX >= 0) {
        double centred = width;
        if (type.wrapsParagraph && continued) {
            double space = 0;
            layOut(face, type, QStringLiteral(" "), space);
            centred += type.letterSpacing + space;
        }
        x = type.centreX + 0.5 - centred / 2;
    }
    // The glyphs' baseline is the edge below the row the letters stand on.
    const QPointF origin(x, line.baseline + 1);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (type.whiteCopy) {
        painter.setPen(Qt::white);
        painter.drawGlyphRun(origin + QPointF(1, 1), run);
    }
    painter.setPen(Qt::black);
    painter.drawGlyphRun(origin, run);
    painter.restore();
}
