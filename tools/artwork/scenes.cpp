#include "scenes.h"

#include "cards_deck.h"
#include "jpeg_writer.h"
#include "photo_presenter.h"
#include "scene_colour.h"
#include "scene_background.h"
#include "scene_description.h"
#include "scene_text.h"
#include "text_span.h"

#include <QSaveFile>
#include <QPainter>
#include <QPainterPath>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

// Exactly 26 bytes: the comment segment names the tool that drew the picture.
constexpr std::string_view pictureComment = "Drawn by velmarin-artwork.";
static_assert(pictureComment.size() == 26);


// Pixel centres, so that 1-px lines fall on whole columns and rows.
QPointF centreOf(scene::Point p) { return QPointF(p.x + 0.5, p.y + 0.5); }

// The balloon's rounded outline, left open along the bottom between the
// tail's two lines, and the tail itself.
void drawBalloon(QPainter& painter, const scene::Balloon& balloon)
{
    const double left = balloon.outline.x + 0.5, top = balloon.outline.y + 0.5;
    const double right = balloon.outline.right() + 0.5, bottom = balloon.outline.bottom() + 0.5;
    const double d = 2.0 * balloon.cornerRadius;
    QPainterPath outline;
    outline.moveTo(centreOf(balloon.tailLeft.from));
    outline.lineTo(left + d / 2, bottom);
    outline.arcTo(QRectF(left, bottom - d, d, d), 270, -90);
    outline.lineTo(left, top + d / 2);
    outline.arcTo(QRectF(left, top, d, d), 180, -90);
    outline.lineTo(right - d / 2, top);
    outline.arcTo(QRectF(right - d, top, d, d), 90, -90);
    outline.lineTo(right, bottom - d / 2);
    outline.arcTo(QRectF(right - d, bottom - d, d, d), 0, -90);
    outline.lineTo(centreOf(balloon.tailRight.from));

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(balloon.colour), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
    for (const scene::Segment& line : {balloon.tailLeft, balloon.tailRight})
        painter.drawLine(centreOf(line.from), centreOf(line.to));
    painter.restore();
}

QImage drawPicture(const scene::Picture& picture, const SceneFonts& fonts, const CardDeck& deck)
{
    QImage image = drawBackground();
    QPainter painter(&image);
    if (picture.balloon)
        drawBalloon(painter, *picture.balloon);
    const scene::Box& box = picture.photograph.box;
    painter.drawImage(QPoint(box.x, box.y),
                      drawPresenter(QSize(box.width, box.height), picture.photograph.framing));
    if (picture.cards)
        drawCardRow(painter, deck, *picture.cards);
    const auto& lines = picture.lines;
    for (size_t i = 0; i < lines.size(); ++i)
        drawTextLine(painter, fonts, lines[i],
                     i + 1 < lines.size() && lines[i + 1].style == lines[i].style);
    painter.end();
    return image;
}

// A line may come out this many columns from its tabulated span at
// either end: the faces are not the ones the spans were taken from.
constexpr int spanTolerance = 2;

// Measures every line of the picture as it will be decoded and throws when
// one has come out of its place, so a changed face or size cannot slip into
// the committed pictures.
void checkTextSpans(const scene::Picture& picture, const QByteArray& jpeg)
{
    const QImage decoded = QImage::fromData(jpeg, "JPEG");
    if (decoded.size() != QSize(scene::pictureWidth, scene::pictureHeight))
        throw std::runtime_error("cannot decode the drawn " + std::string(picture.fileName));
    std::string misplaced;
    for (const scene::TextLine& line : picture.lines) {
        const auto span = scene::measureSpan(picture, line, [&](int x, int y) {
            const QRgb p = decoded.pixel(x, y);
            return scene::luma(qRed(p), qGreen(p), qBlue(p));
        });
        if (span && std::abs(span->from - line.span.from) <= spanTolerance
            && std::abs(span->to - line.span.to) <= spanTolerance)
            continue;
        misplaced += "\n  \"" + std::string(line.text) + "\" spans "
                   + (span ? std::to_string(span->from) + "-" + std::to_string(span->to)
                           : std::string("nothing"))
                   + ", wanted " + std::to_string(line.span.from) + "-"
                   + std::to_string(line.span.to);
    }
    if (!misplaced.empty())
        throw std::runtime_error(std::string(picture.fileName) + ": lines out of place:" + misplaced);
}

} // namespace

static void writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void writeScenes(const QDir& out)
{
    const SceneFonts fonts;
    const CardDeck deck;
    if (!out.mkpath(QStringLiteral("pictures")))
        throw std::runtime_error("cannot make " + out.filePath("pictures").toStdString());
    for (const scene::Picture& picture : scene::pictures()) {
        const QByteArray jpeg = encodeJpeg(drawPicture(picture, fonts, deck), pictureComment);
        checkTextSpans(picture, jpeg);
        const QString path = out.filePath(QStringLiteral("pictures/")
                                          + QString::fromUtf8(picture.fileName.data(),
                                                              qsizetype(picture.fileName.size())));
        writeFile(path, jpeg);
        // The words beside the picture, for the layer that shows it to
        // tell a screen reader.
        const std::string words = scene::spokenWords(picture.id) + '\n';
        writeFile(path.left(path.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".txt"),
                  QByteArray(words.data(), qsizetype(words.size())));
    }
}
