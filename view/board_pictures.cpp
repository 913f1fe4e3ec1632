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

QImage readPicture(int number, int scale) { return resourceImage(number, scale); }

// Without a scale-2 file the scale-1 picture is drawn stretched: the geometry stays right at the
// cost of crispness.
QImage loadPicture(int number, int scale) {
    const PictureKey key{number, scale};
    auto& kept = keptPictures();
    if (auto it = kept.constFind(key); it != kept.constEnd()) return *it;
    QImage image = readPicture(number, scale);
    if (image.isNull() && scale == 2) image = readPicture(number, 1);
    kept.insert(key, image);
    return image;
}

bool isMaskWhite(QRgb pixel) { return qGray(pixel) >= 128; }

} // namespace

int pictureScaleFor(qreal devicePixelRatio) { return devicePixelRatio > 1.25 ? 2 : 1; }

QString picturePath(int number, int scale) {
    return scale == 2 ? QStringLiteral(":/images/%1@2x.png").arg(number)
                      : QStringLiteral(":/images/%1.png").arg(number);
}

QImage boardPicture(const BoardImageSet& set, qreal devicePixelRatio) {
    QImage picture = loadPicture(set.board, pictureScaleFor(devicePixelRatio));
    if (picture.isNull() || picture.format() == QImage::Format_RGB32) return picture;
    const qreal scale = picture.devicePixelRatio();
    picture = picture.convertToFormat(QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    return picture;
}

QImage maskedStonePicture(const BoardImageSet& set, int stoneNumber, qreal devicePixelRatio) {
    const int scale = pictureScaleFor(devicePixelRatio);
    const PictureKey key{-stoneNumber, scale};
    auto& kept = keptPictures();
    if (auto it = kept.constFind(key); it != kept.constEnd()) return *it;

    const QImage maskSource = loadPicture(set.mask, scale);
    const QImage stoneSource = loadPicture(stoneNumber, scale);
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
    kept.insert(key, masked);
    return masked;
}

void forgetBoardPictures() { keptPictures().clear(); }

} // namespace quelda
