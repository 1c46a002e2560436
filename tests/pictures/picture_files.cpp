#include "picture_files.h"
#include "core/TJPEGImage.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>

QString assetsFolder()
{
    const QString folder = qEnvironmentVariable("VELMARIN_ASSETS");
    if (folder.isEmpty())
        throw std::runtime_error("VELMARIN_ASSETS must name the folder to check");
    return folder;
}

QByteArray pictureStream(const scene::Picture& picture)
{
    const QString path = QDir(assetsFolder()).filePath(
        "pictures/" + QString::fromUtf8(picture.fileName.data(), qsizetype(picture.fileName.size())));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

const QImage& decodedPicture(const scene::Picture& picture)
{
    // The decoded pixels, kept by the picture, seen through a QImage.
    struct Decoded {
        std::unique_ptr<TJPEGImage> picture;
        QImage image;
    };
    static std::map<scene::PictureId, Decoded> decoded;
    Decoded& entry = decoded[picture.id];
    if (!entry.picture) {
        const QByteArray stream = pictureStream(picture);
        entry.picture = TJPEGImage::FromStream(SharedBytes::Copy(
            {reinterpret_cast<const std::uint8_t*>(stream.constData()), std::size_t(stream.size())}));
        const Bitmap& pixels = entry.picture->Bitmap();
        entry.image = QImage(pixels.Bits(), pixels.Width(), pixels.Height(), qsizetype(pixels.Stride()),
                             QImage::Format_RGB888);
    }
    return entry.image;
}

std::string pictureName(const scene::Picture& picture)
{
    const std::string_view name = picture.fileName.substr(0, picture.fileName.find('.'));
    return std::string(name);
}

namespace {

struct Area { int left, top, right, bottom; };

// The blocks a JPEG coder mixes the area into, and one chroma sample more
// on each side for the decoder's smoothing upsampler.
Area reach(Area a)
{
    const auto down = [](int v) { return v / 16 * 16 - 1; };
    const auto up = [](int v) { return v / 16 * 16 + 15 + 1; };
    return {down(a.left), down(a.top), up(a.right), up(a.bottom)};
}

std::vector<Area> elementAreas(const scene::Picture& picture)
{
    std::vector<Area> areas;
    const auto addBox = [&](const scene::Box& b) {
        areas.push_back({b.x, b.y, b.right(), b.bottom()});
    };
    addBox(picture.photograph.box);
    if (picture.cards)
        addBox(picture.cards->box);
    if (picture.balloon) {
        const scene::Balloon& b = *picture.balloon;
        addBox(b.outline);
        areas.push_back({std::min(b.tailLeft.from.x, b.tailLeft.to.x), b.tailLeft.from.y,
                         std::max(b.tailRight.from.x, b.tailRight.to.x), b.tailLeft.to.y});
    }
    for (const scene::TextLine& line : picture.lines) {
        const int size = static_cast<int>(std::ceil(scene::typeStyle(line.style).pixelSize));
        // Letters reach about a type size above the baseline and a third of
        // it below; the faces' widths differ from the wanted spans by a few
        // pixels, and the heading's white copy reaches one pixel further.
        areas.push_back({line.span.from - 8, line.baseline - size,
                         line.span.to + 8, line.baseline + size / 3 + 1});
    }
    for (Area& area : areas)
        area = reach(area);
    return areas;
}

} // namespace

bool onlyBackgroundReaches(const scene::Picture& picture, int x, int y)
{
    static std::map<scene::PictureId, std::vector<Area>> cache;
    auto [entry, fresh] = cache.try_emplace(picture.id);
    if (fresh)
        entry->second = elementAreas(picture);
    return std::none_of(entry->second.begin(), entry->second.end(), [&](const Area& a) {
        return x >= a.left && x <= a.right && y >= a.top && y <= a.bottom;
    });
}
