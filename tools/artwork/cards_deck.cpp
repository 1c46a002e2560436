/*
 * Reads a gzip-compressed SVG card deck from a fixed path, strips the outline and rounded corners
 * from its shared card rectangle, and keeps the edited SVG in one QSvgRenderer. CardDeck::face
 * renders one court card's element at four times the requested size and scales it down.
 * drawCardRow sizes each card from the row's left edges, draws the faces side by side and then
 * paints the separator columns over them. Each failure along the way, from a missing file, a
 * broken stream or an unexpected SVG to a missing card element, throws std::runtime_error naming
 * the deck or the card.
 */
#include "cards_deck.h"

#include "scene_colour.h"

#include <QFile>
#include <stdexcept>
#include <zlib.h>

namespace {

const char* const deckPath = "/usr/share/carddecks/svg-standard/standard.svgz";

QByteArray gunzip(const QByteArray& packed)
{
    z_stream stream{};
    // Adding 16 to MAX_WBITS makes zlib expect a gzip header and trailer rather than a raw zlib
    // stream.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        throw std::runtime_error("zlib cannot start");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    QByteArray out;
    char chunk[65536];
    int status = Z_OK;
    // The whole input is handed over at once, and each pass drains up to 64 KiB of output; the
    // loop stops at the first result other than Z_OK, whether that is the end of the stream or an
    // error.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk, static_cast<qsizetype>(sizeof chunk - stream.avail_out));
    }
    inflateEnd(&stream);
    // Only Z_STREAM_END shows that the whole stream was decoded, so a truncated file that stops
    // with Z_BUF_ERROR is rejected here.
    if (status != Z_STREAM_END)
        throw std::runtime_error(std::string("card deck is not a whole gzip stream: ") + deckPath);
    return out;
}

// In the deck every card is laid on one shared rectangle, "card_back",
// white with a black rounded outline. Our rows want the bare face, so that
// rectangle loses its outline and its rounded corners.
QByteArray squareFaces(QByteArray svg)
{
    const qsizetype id = svg.indexOf("id=\"card_back\"");
    // The search runs back from the id to the start of its own <rect element and forward to its
    // closing />, so only that one element is edited.
    const qsizetype start = svg.lastIndexOf("<rect", id);
    const qsizetype end = svg.indexOf("/>", id);
    if (id < 0 || start < 0 || end < 0)
        throw std::runtime_error(std::string("card deck has no card_back rectangle: ") + deckPath);
    QByteArray rect = svg.mid(start, end - start);
    const QByteArray original = rect;
    rect.replace("ry=\"3\"", "ry=\"0\"");
    rect.replace("stroke:#000000", "stroke:none");
    // The edit must change something and leave none of the old values behind; otherwise the
    // rectangle is not laid out the way these replacements expect.
    if (rect == original || rect.contains("ry=\"3\"") || rect.contains("stroke:#000000"))
        throw std::runtime_error(std::string("card deck's card_back is not as expected: ") + deckPath);
    return svg.replace(start, end - start, rect);
}

QString elementId(scene::Card card)
{
    // The rank and suit values are used directly as indexes, so they must lie in 0..2 and 0..3;
    // rank 1 with suit 2 gives "queen_club".
    static const char* const ranks[] = {"king", "queen", "jack"};
    static const char* const suits[] = {"heart", "diamond", "club", "spade"};
    return QStringLiteral("%1_%2").arg(ranks[static_cast<int>(card.rank)],
                                       suits[static_cast<int>(card.suit)]);
}


} // namespace

CardDeck::CardDeck()
{
    QFile file(deckPath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("card deck missing: ") + deckPath);
    // The renderer is built once from the edited SVG and reused for every face.
    m_renderer = std::make_unique<QSvgRenderer>(squareFaces(gunzip(file.readAll())));
    if (!m_renderer->isValid())
        throw std::runtime_error(std::string("card deck cannot be read: ") + deckPath);
}

QImage CardDeck::face(scene::Card card, QSize size) const
{
    const QString id = elementId(card);
    if (!m_renderer->elementExists(id))
        throw std::runtime_error("card deck has no card " + id.toStdString());
    // Drawn four times larger and scaled down by area averaging: the court
    // figures are pixel art, which a direct small rendering would alias.
    constexpr int oversample = 4;
    // A 100 × 150 face is first drawn on a 400 × 600 canvas, and the white fill shows wherever the
    // SVG leaves the canvas bare.
    QImage large(size * oversample, QImage::Format_RGB32);
    large.fill(Qt::white);
    {
        // The painter lives in its own block, so it has finished before the image is scaled.
        QPainter painter(&large);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        m_renderer->render(&painter, id, QRectF(QPointF(0, 0), large.size()));
    }
    return large.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void drawCardRow(QPainter& painter, const CardDeck& deck, const scene::CardRow& row)
{
    // row.leftEdges must hold at least as many entries as row.cards.
    const size_t count = row.cards.size();
    for (size_t i = 0; i < count; ++i) {
        const int left = row.leftEdges[i];
        // Each card stops two pixels before the next card's left edge, and the last card reaches
        // the row box's right edge. Left edges of 10 and 60 give the first card columns 10 to 58
        // (width 49) and leave column 59 uncovered.
        const int right = i + 1 < count ? row.leftEdges[i + 1] - 2 : row.box.right();
        const QSize size(right - left + 1, row.box.height);
        painter.drawImage(QPoint(left, row.box.y), deck.face(row.cards[i], size));
    }
    for (const scene::RowColumn& column : row.separators)
        painter.fillRect(QRect(column.x, row.box.y, 1, row.box.height), toQColor(column.colour));
}
