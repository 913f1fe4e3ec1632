#pragma once
// Loading the board, stone, toolbar and icon pictures from the compiled-in resources.
//
// Board and stone pictures are found by their number (image_numbers.h) at
// ":/images/<number>.png", with a twice-as-large copy at ":/images/<number>@2x.png" for
// screens with a device pixel ratio of 2. Loaded formats:
//   board pictures        Format_RGB32, 600 x 600 (1200 x 1200 at 2x)
//   stone pictures        Format_RGB32, pitch x pitch; the textured stone Format_ARGB32 with an
//                         opaque alpha channel. Pixels outside the disc are wood coloured.
//   masks                 Format_Mono, colour index 0 black, 1 white (the disc)

#include <QIcon>
#include <QImage>
#include <QString>

namespace quelda {

// ":/images/<number>.png"
QString resourceImagePath(int number);

// The picture at its logical size (device pixel ratio 1); a null image for an unknown number.
QImage resourceImage(int number);

// For a device pixel ratio above 1 the @2x picture, carrying devicePixelRatio 2 (so its
// deviceIndependentSize() is the logical size); otherwise the same as resourceImage(number).
QImage resourceImage(int number, qreal devicePixelRatio);

// The toolbar strip: 20 buttons of 16 x 15 in toolbar order (":/toolbar/toolbar.png").
QImage toolbarStrip(qreal devicePixelRatio = 1.0);

// Button index 0..19 in toolbar order, with the 1x and 2x pictures; needs a QGuiApplication.
QIcon toolbarIcon(int index);

// The program icon at 32 x 32 and 256 x 256 (":/icons/quelda-32.png", ":/icons/quelda.png").
QIcon applicationIcon();

} // namespace quelda
