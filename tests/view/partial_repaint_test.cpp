// A change repaints only the part of the view where the picture changed, and what the window
// system holds then is the whole new picture.

#include <QPaintEvent>
#include <QScreen>

#include <vector>

#include "tests/view/view_fixture.h"
#include "view/changed_area.h"

namespace quelda::test {
namespace {

struct ChangedAreaCase {
    const char* what;
    qreal ratio;
    std::vector<QPoint> changedPixels;   // in device pixels of a 100 x 70 frame
    std::vector<QRect> expected;         // in logical pixels
};

// Bands are 32 device rows high; a band's rectangle runs from its first to its last changed
// column; at ratio 2 a partly changed logical pixel counts whole.
const ChangedAreaCase kChangedAreas[] = {
    {"nothing", 1.0, {}, {}},
    {"one pixel", 1.0, {{5, 40}}, {QRect(5, 32, 1, 32)}},
    {"two in one band", 1.0, {{5, 40}, {60, 33}}, {QRect(5, 32, 56, 32)}},
    {"two bands", 1.0, {{5, 2}, {60, 69}}, {QRect(5, 0, 1, 32), QRect(60, 64, 1, 6)}},
    {"the first and last pixel", 1.0, {{0, 0}, {99, 69}}, {QRect(0, 0, 1, 32), QRect(99, 64, 1, 6)}},
    {"at ratio 2", 2.0, {{5, 40}}, {QRect(2, 16, 1, 16)}},
};

TEST(ChangedArea, OneRectanglePerBandOfRowsFromItsFirstToItsLastChange) {
    for (const ChangedAreaCase& c : kChangedAreas) {
        SCOPED_TRACE(c.what);
        QImage before(100, 70, QImage::Format_RGB32);
        before.fill(Qt::white);
        before.setDevicePixelRatio(c.ratio);
        QImage after = before.copy();
        for (QPoint p : c.changedPixels) after.setPixel(p, qRgb(0, 0, 0));
        QRegion expected;
        for (const QRect& r : c.expected) expected += r;
        EXPECT_EQ(changedArea(before, after), expected);
    }
    QImage small(50, 70, QImage::Format_RGB32);
    QImage large(100, 70, QImage::Format_RGB32);
    EXPECT_EQ(changedArea(small, large), QRegion(0, 0, 100, 70)) << "frames of two sizes";
}

class PaintRegions : public QObject {
public:
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

TEST_F(ViewTest, AMoveRepaintsItsCellsTheLastOutlineAndTheStatusLineOnly) {
    playAll({{5, 5}, {3, 3}});
    PaintRegions regions;
    view.installEventFilter(&regions);
    play(7, 3);
    view.removeEventFilter(&regions);
    EXPECT_TRUE(regions.painted.contains(centreOf(9, 7, 3))) << "the new stone";
    EXPECT_TRUE(regions.painted.contains(QPoint(150, 150))) << "the outline that went";
    EXPECT_TRUE(regions.painted.contains(QPoint(40, 620))) << "the status line";
    EXPECT_FALSE(regions.painted.contains(centreOf(9, 5, 7))) << "an empty point far off";
    EXPECT_FALSE(regions.painted.contains(centreOf(9, 5, 5))) << "a stone that stayed";
    // What the window system holds is the whole new picture.
    const QImage onScreen = view.screen()->grabWindow(view.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(onScreen.copy(view.rect()), lastShown());
}

} // namespace
} // namespace quelda::test
