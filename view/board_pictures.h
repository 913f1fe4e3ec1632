#pragma once
// The board and stone pictures, decoded once per picture and device pixel ratio and kept for
// the run: decoding nine PNG files on every paint bought nothing but delay.

#include <QImage>

#include <memory>
#include <vector>

#include "res/image_numbers.h"

namespace quelda {

// Pictures exist at scale 1 and 2 (the "@2x" files); a device pixel ratio picks the nearer one.
int pictureScaleFor(qreal devicePixelRatio);

// The 600 x 600 board picture of the set, RGB32, carrying its scale as device pixel ratio.
// A null image when the picture cannot be loaded.
QImage boardPicture(const BoardImageSet& set, qreal devicePixelRatio);

// A stone picture cut out by the set's disc mask: the stone's colour bits inside the disc, fully
// transparent outside (ARGB32 premultiplied, alpha only 0 or 255). Drawing it with SourceOver
// gives exactly "board AND NOT mask, then OR (stone AND mask)". The alpha channel of 32-bit
// stone pictures is ignored. A null image when a picture is missing.
QImage maskedStonePicture(const BoardImageSet& set, int stoneNumber, qreal devicePixelRatio);

// The picture file of a number at a scale, as a Qt resource path.
QString picturePath(int number, int scale);

// The picture as drawn into `devicePixels` of the surface: the picture itself when it has that
// size, otherwise a smooth copy scaled once for that size and kept until the picture is asked for
// at another size, so that repaints at one window size do not scale it again.
QImage pictureAtSize(const QImage& picture, QSize devicePixels);
// How many scaled copies pictureAtSize has made so far.
int scaledPictureCount();

// Pictures decoded on another thread: decodePictures touches no kept picture, keepPictures files
// them on the window's thread (those kept already stay; a batch decoded before
// forgetBoardPictures is dropped).
struct PictureBatch;
std::shared_ptr<PictureBatch> decodePictures(const BoardImageSet& set, const std::vector<int>& stones, int scale);
void keepPictures(const PictureBatch& batch);

// Drops every kept picture (tests that swap resources use it).
void forgetBoardPictures();

} // namespace quelda
