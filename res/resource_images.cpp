/*
 * Loads pictures from Qt resources, picking the plain or the @2x file by device pixel ratio, and
 * cuts toolbar buttons from one strip. Image loads call initResources first, since a ":/" path
 * resolves only once its resources are registered. A failed read gives a null QImage, not an
 * error.
 */
#include "res/resource_images.h"

#include "res/image_numbers.h"
#include "res/resources.h"

#include <QImageReader>
#include <QPixmap>

namespace quelda {
namespace {

bool wantsDoubleSize(qreal devicePixelRatio)
{
    // 1.25 and 3.0 both take the @2x file; exactly 1.0 takes the plain one.
    return devicePixelRatio > 1.0;
}

// QImage(path) does not look for "@2x" files by itself; QImageReader sets the device pixel
// ratio from the "@2x" in the name it is given.
QImage load(const QString& path)
{
    initResources();
    QImageReader reader(path);
    return reader.read();
}

} // namespace

QString resourceImagePath(int number)
{
    return QStringLiteral(":/images/%1.png").arg(number);
}

QImage resourceImage(int number)
{
    return load(resourceImagePath(number));
}

QImage resourceImage(int number, qreal devicePixelRatio)
{
    if (!wantsDoubleSize(devicePixelRatio))
        return resourceImage(number);
    QImage image = load(QStringLiteral(":/images/%1@2x.png").arg(number));
    // The ratio describes the file, not the screen: 120 pixels count as 60 logical ones even when
    // the caller asks for 1.5.
    image.setDevicePixelRatio(2.0);
    return image;
}

QImage toolbarStrip(qreal devicePixelRatio)
{
    if (!wantsDoubleSize(devicePixelRatio))
        return load(QStringLiteral(":/toolbar/toolbar.png"));
    QImage strip = load(QStringLiteral(":/toolbar/toolbar@2x.png"));
    strip.setDevicePixelRatio(2.0);
    return strip;
}

QIcon toolbarIcon(int index)
{
    QIcon icon;
    if (index < 0 || index >= kToolbarButtonCount)
        return icon;
    for (qreal ratio : {1.0, 2.0}) {
        const QImage strip = toolbarStrip(ratio);
        const int scale = static_cast<int>(ratio);
        // The copy counts in device pixels, so offset and size are scaled: button 3 at 2.0 starts
        // at 96 and is 32 x 30.
        QImage button = strip.copy(index * kToolbarButtonWidth * scale, 0, kToolbarButtonWidth * scale,
                                   kToolbarButtonHeight * scale);
        button.setDevicePixelRatio(ratio);
        icon.addPixmap(QPixmap::fromImage(button));
    }
    return icon;
}

QIcon applicationIcon()
{
    initResources();
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/quelda-32.png"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/icons/quelda.png"), QSize(256, 256));
    return icon;
}

} // namespace quelda
