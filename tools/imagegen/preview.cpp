#include "tools/imagegen/preview.h"

#include "res/image_numbers.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <array>
#include <cstdio>

namespace imagegen {
namespace {

struct Placement {
    int column, row;
    int stone;  // index into stoneImageNumbers()
};

// Every stone kind in a corner fight and a row of each kind along the bottom.
std::vector<Placement> samplePlacements(int lines)
{
    std::vector<Placement> result = {
        {3, 3, 1}, {4, 3, 0}, {3, 4, 0}, {4, 4, 1}, {5, 3, 1}, {4, 2, 0},
        {2, 4, 6}, {5, 4, 2}, {3, 5, 7}, {5, 5, 8}, {4, 5, 3}, {2, 3, 4}, {6, 4, 5},
    };
    for (int kind = 0; kind < 9; ++kind) {
        const int column = 1 + kind * (lines - 1) / 8;
        result.push_back({column, lines, kind});
        result.push_back({column, lines - 1, (kind + 4) % 9});
    }
    return result;
}

// Composed in device pixels: a file named "@2x" would otherwise come with device pixel ratio 2
// and the painter would take coordinates as logical.
QImage loadRgb(const QString& path)
{
    QImage image = QImage(path).convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1.0);
    return image;
}

// board := board AND NOT mask; board := board OR (stone AND mask), over one cell.
void composite(QImage& board, const QImage& stone, const QImage& mask, int left, int top)
{
    for (int y = 0; y < mask.height(); ++y) {
        if (top + y < 0 || top + y >= board.height())
            continue;
        auto* out = reinterpret_cast<QRgb*>(board.scanLine(top + y));
        const auto* in = reinterpret_cast<const QRgb*>(stone.constScanLine(y));
        const auto* bits = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            if (left + x < 0 || left + x >= board.width())
                continue;
            const QRgb m = bits[x] & 0xFFFFFF;
            QRgb& b = out[left + x];
            b = 0xFF000000 | ((b & ~m) | (in[x] & m));
        }
    }
}

bool writePreview(const QString& imageFolder, const QString& previewFolder,
                  const quelda::BoardImageSet& set, int scale)
{
    const QString suffix = scale == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png");
    auto path = [&](int number) { return imageFolder + QLatin1Char('/') + QString::number(number) + suffix; };
    QImage board = loadRgb(path(set.board));
    const QImage mask = loadRgb(path(set.mask));
    const std::array<int, 9> numbers = quelda::stoneImageNumbers(set);
    std::array<QImage, 9> stones;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        stones[i] = loadRgb(path(numbers[i]));
    if (board.isNull() || mask.isNull()) {
        std::fprintf(stderr, "missing pictures for %d lines\n", set.boardSize);
        return false;
    }
    const int pitch = set.pitch * scale;
    const int half = set.pitch / 2 * scale;
    Placement last{};
    for (const Placement& p : samplePlacements(set.boardSize)) {
        composite(board, stones[p.stone], mask, p.column * pitch - half, p.row * pitch - half);
        last = p;
    }
    // The last-move marker: one logical pixel of red on the border of the cell.
    QPainter painter(&board);
    const int left = last.column * pitch - half;
    const int top = last.row * pitch - half;
    const int side = 2 * half;
    const QColor red(250, 0, 0);
    painter.fillRect(left, top, side, scale, red);
    painter.fillRect(left, top + side - scale, side, scale, red);
    painter.fillRect(left, top, scale, side, red);
    painter.fillRect(left + side - scale, top, scale, side, red);
    painter.end();
    const QString name = QStringLiteral("preview-%1%2").arg(set.boardSize).arg(suffix);
    return board.save(previewFolder + QLatin1Char('/') + name);
}

} // namespace

bool writePreviews(const QString& imageFolder, const QString& previewFolder)
{
    QDir().mkpath(previewFolder);
    for (const quelda::BoardImageSet& set : quelda::kBoardImageSets) {
        for (int scale : {1, 2}) {
            if (!writePreview(imageFolder, previewFolder, set, scale))
                return false;
        }
    }
    return true;
}

} // namespace imagegen
