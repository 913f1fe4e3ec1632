#include "view/board_pictures.h"

#include <QColor>
#include <QHash>
#include <QPair>

#include "res/resource_images.h"

namespace quelda {

namespace {

using PictureKey = QPair<int, int>;   // (number, scale); a masked stone uses -number

QHash<PictureKey, QImage>& keptPictures() {
    static QHash<PictureKey, QImage> pictures;
    return pictures;
}

// Scaled copies by the cache key of the picture they were made from.
QHash<qint64, QImage>& scaledPictures() {
    static QHash<qint64, QImage> pictures;
    return pictures;
}

int scaledCount = 0;
// Counts forgetBoardPictures calls: a batch decoded before one belongs to resources now gone.
int generation = 0;

QImage readPicture(int number, int scale) { return resourceImage(number, scale); }

// Without a scale-2 file the scale-1 picture is drawn stretched: the geometry stays right at the
// cost of crispness.
QImage decodePicture(int number, int scale) {
    QImage image = readPicture(number, scale);
    if (image.isNull() && scale == 2) image = readPicture(number, 1);
    return image;
}

QImage loadPicture(int number, int scale) {
    const PictureKey key{number, scale};
    auto& kept = keptPictures();
    if (auto it = kept.constFind(key); it != kept.constEnd()) return *it;
    QImage image = decodePicture(number, scale);
    kept.insert(key, image);
    return image;
}

bool isMaskWhite(QRgb pixel) { return qGray(pixel) >= 128; }

// The stone cut out by the disc mask; a null image when either is missing.
QImage maskStone(const QImage& maskSource, const QImage& stoneSource) {
    QImage masked;
    if (!maskSource.isNull() && !stoneSource.isNull() && maskSource.size() == stoneSource.size()) {
        // Plain ARGB32 keeps the colour bits of fully transparent pixels, so dropping the alpha
        // below leaves the colours the picture was drawn with.
        const QImage mask = maskSource.convertToFormat(QImage::Format_RGB32);
        const QImage stone = stoneSource.convertToFormat(QImage::Format_ARGB32);
        masked = QImage(stone.size(), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < stone.height(); ++y) {
            const auto* maskLine = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
            const auto* stoneLine = reinterpret_cast<const QRgb*>(stone.constScanLine(y));
            auto* out = reinterpret_cast<QRgb*>(masked.scanLine(y));
            for (int x = 0; x < stone.width(); ++x)
                out[x] = isMaskWhite(maskLine[x]) ? (stoneLine[x] | 0xff000000u) : 0u;
        }
        masked.setDevicePixelRatio(stoneSource.devicePixelRatio());
    }
    return masked;
}

QImage inBoardFormat(QImage picture) {
    if (picture.isNull() || picture.format() == QImage::Format_RGB32) return picture;
    const qreal scale = picture.devicePixelRatio();
    picture = picture.convertToFormat(QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    return picture;
}

} // namespace

int pictureScaleFor(qreal devicePixelRatio) { return devicePixelRatio > 1.25 ? 2 : 1; }

QString picturePath(int number, int scale) {
    return scale == 2 ? QStringLiteral(":/images/%1@2x.png").arg(number)
                      : QStringLiteral(":/images/%1.png").arg(number);
}

QImage boardPicture(const BoardImageSet& set, qreal devicePixelRatio) {
    const int scale = pictureScaleFor(devicePixelRatio);
    const QImage picture = loadPicture(set.board, scale);
    if (picture.isNull() || picture.format() == QImage::Format_RGB32) return picture;
    // Kept converted: the scaled copies know a picture by its identity.
    const QImage converted = inBoardFormat(picture);
    keptPictures().insert({set.board, scale}, converted);
    return converted;
}

struct PictureBatch {
    int generation = 0;
    QHash<PictureKey, QImage> pictures;
};

QImage maskedStonePicture(const BoardImageSet& set, int stoneNumber, qreal devicePixelRatio) {
    const int scale = pictureScaleFor(devicePixelRatio);
    const PictureKey key{-stoneNumber, scale};
    auto& kept = keptPictures();
    if (auto it = kept.constFind(key); it != kept.constEnd()) return *it;
    const QImage masked = maskStone(loadPicture(set.mask, scale), loadPicture(stoneNumber, scale));
    kept.insert(key, masked);
    return masked;
}

QImage pictureAtSize(const QImage& picture, QSize devicePixels) {
    if (picture.isNull() || picture.size() == devicePixels || devicePixels.isEmpty()) return picture;
    QImage& scaled = scaledPictures()[picture.cacheKey()];
    if (scaled.size() != devicePixels) {
        scaled = picture.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        ++scaledCount;
    }
    return scaled;
}

int scaledPictureCount() { return scaledCount; }

std::shared_ptr<PictureBatch> decodePictures(const BoardImageSet& set, const std::vector<int>& stones, int scale) {
    auto batch = std::make_shared<PictureBatch>();
    batch->generation = generation;
    const QImage mask = decodePicture(set.mask, scale);
    batch->pictures.insert({set.board, scale}, inBoardFormat(decodePicture(set.board, scale)));
    batch->pictures.insert({set.mask, scale}, mask);
    for (const int stone : stones) {
        const QImage picture = decodePicture(stone, scale);
        batch->pictures.insert({stone, scale}, picture);
        batch->pictures.insert({-stone, scale}, maskStone(mask, picture));
    }
    return batch;
}

void keepPictures(const PictureBatch& batch) {
    if (batch.generation != generation) return;
    auto& kept = keptPictures();
    for (auto it = batch.pictures.constBegin(); it != batch.pictures.constEnd(); ++it)
        if (!kept.contains(it.key())) kept.insert(it.key(), it.value());
}

void forgetBoardPictures() {
    keptPictures().clear();
    scaledPictures().clear();
    ++generation;
}

} // namespace quelda
