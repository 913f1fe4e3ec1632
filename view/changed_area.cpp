#include "view/changed_area.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace quelda {

namespace {

// Rows per band: about a cell of the 19-line board at twice its size, so a band's rectangle
// holds little that did not change.
constexpr int kBandRows = 32;

} // namespace

QRegion changedArea(const QImage& before, const QImage& after) {
    const qreal ratio = after.devicePixelRatio();
    const auto logical = [ratio](const QRect& pixels) {
        // Outward to whole logical pixels: a partly changed one is repainted whole.
        const int left = static_cast<int>(std::floor(pixels.left() / ratio));
        const int top = static_cast<int>(std::floor(pixels.top() / ratio));
        const int right = static_cast<int>(std::ceil((pixels.right() + 1) / ratio));
        const int bottom = static_cast<int>(std::ceil((pixels.bottom() + 1) / ratio));
        return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    };
    if (before.size() != after.size() || before.format() != after.format() || after.depth() != 32 ||
        before.devicePixelRatio() != ratio)
        return logical(after.rect());
    const int width = after.width();
    QRegion changed;
    for (int top = 0; top < after.height(); top += kBandRows) {
        const int bottom = std::min(top + kBandRows, after.height());
        int left = width, right = -1;
        for (int y = top; y < bottom; ++y) {
            const auto* a = reinterpret_cast<const uint32_t*>(before.constScanLine(y));
            const auto* b = reinterpret_cast<const uint32_t*>(after.constScanLine(y));
            if (std::memcmp(a, b, static_cast<size_t>(width) * sizeof(uint32_t)) == 0) continue;
            int first = 0;
            while (a[first] == b[first]) ++first;
            int last = width - 1;
            while (a[last] == b[last]) --last;
            left = std::min(left, first);
            right = std::max(right, last);
        }
        if (right >= left) changed += logical(QRect(QPoint(left, top), QPoint(right, bottom - 1)));
    }
    return changed;
}

} // namespace quelda
