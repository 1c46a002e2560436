/*
 * Writes the spinner strip as a colour BMP and a mask BMP into out/spinner, and the question-mark
 * icon as an ICO plus enlarged PNGs into out/icon. The strip is drawn once and both BMP encoders
 * read it. Each folder is made before its files, and any failure throws std::runtime_error, which
 * stops the files after it from being written.
 */
#include "sprites.h"

#include "bmp_writer.h"
#include "ico_question_mark.h"
#include "ico_writer.h"
#include "sprite_frames.h"

#include <QFile>
#include <QImage>
#include <stdexcept>

namespace {

QString subfolder(const QDir& out, const QString& name)
{
    // mkpath also succeeds when the folder already exists, so a rerun writes over the earlier
    // files.
    if (!out.mkpath(name))
        throw std::runtime_error("cannot create " + out.filePath(name).toStdString());
    return out.filePath(name);
}

void writeFile(const QString& path, const Bytes& bytes)
{
    QFile file(path);
    // Truncate lets a shorter file fully replace a longer one, and a short write or failed flush
    // throws.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) !=
            qint64(bytes.size()) ||
        !file.flush())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// The icon for desktop themes: the same pixels as the ICO, each one grown to
// a factor x factor block, so the question mark stays crisp at any size.
void writeThemePng(const QString& path, const Icon16& icon, int factor)
{
    const int side = Icon16::size * factor;
    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Integer division maps each output pixel back to its icon pixel: with factor 4, pixel
            // (9, 5) reads index 1 * Icon16::size + 2.
            const int i = (y / factor) * Icon16::size + x / factor;
            // Every opaque pixel is the same yellow, so only the transparency mask carries the
            // shape.
            image.setPixel(x, y, icon.transparent[i] ? qRgba(0, 0, 0, 0) : qRgb(255, 255, 0));
        }
    if (!image.save(path, "PNG"))
        throw std::runtime_error("cannot write " + path.toStdString());
}

}  // namespace

void writeSprites(const QDir& out)
{
    const QDir spinnerDir(subfolder(out, "spinner"));
    const spinner::Strip strip = spinner::drawStrip();
    writeFile(spinnerDir.filePath("spinner-colour.bmp"), encodeColourBmp(strip));
    writeFile(spinnerDir.filePath("spinner-mask.bmp"), encodeMaskBmp(strip));

    const QDir iconDir(subfolder(out, "icon"));
    const Icon16 icon = drawQuestionMark();
    writeFile(iconDir.filePath("mainicon.ico"), encodeIco(icon));
    for (const int factor : {1, 2, 4})
        writeThemePng(iconDir.filePath(QString("velmarin-%1.png").arg(Icon16::size * factor)),
                      icon, factor);
}
