#pragma once
// A shown board view over its own document, with helpers to click it and read its picture.

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/gnugo_opponent.h"
#include "play/board_geometry.h"
#include "record/client_doc.h"
#include "view/board_pictures.h"
#include "view/client_view.h"

namespace quelda::test {

inline const QColor kMarkerRed{250, 0, 0};

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.messagePresenter = [this](const QString& caption, const QString& text) {
            messages.emplace_back(caption.toStdString(), text.toStdString());
        };
        view.resize(view.sizeHint());   // a new top-level window is kept smaller than the screen
        view.show();
        // repaint() paints only once the window is exposed.
        for (int round = 0; round < 100 && !isExposed(); ++round)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_TRUE(isExposed());
        view.repaint();
    }

    bool isExposed() const { return view.windowHandle() && view.windowHandle()->isExposed(); }

    // The pixel at the centre of a point's cell.
    static QPoint centreOf(int boardSize, int column, int row) {
        const CellGeometry g = geometryFor(boardSize);
        return {g.pitch * column, g.pitch * row};
    }

    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(at), view.mapToGlobal(QPointF(at)),
                          button, button, Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
    }
    void play(int column, int row) { press(centreOf(doc.boardSize(), column, row)); }
    void playAll(const std::vector<std::pair<int, int>>& points) {
        for (auto [column, row] : points) play(column, row);
    }

    // What the widget shows now, painted afresh.
    QImage picture() { return view.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // What the last paint showed (a picture a command painted and then took back).
    QImage lastShown() const { return view.lastFrame().convertToFormat(QImage::Format_RGB32); }

    // Runs the event loop until the game is idle again (the engine's turn, start or stop).
    void settle() {
        QElapsedTimer clock;
        clock.start();
        while (!game.idle() && clock.elapsed() < 60'000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_TRUE(game.idle());
    }

    GnuGoOpponent opponent;
    GameInPlay game{9, &opponent};
    const CClientDoc& doc = game.document();
    CClientView view{game};
    std::vector<std::pair<std::string, std::string>> messages;
};

// The board picture of a size with nothing drawn on it.
inline QImage bareBoard(int boardSize) {
    return boardPicture(*boardImageSetFor(boardSize), 1.0).convertToFormat(QImage::Format_RGB32);
}

inline QColor colourAt(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// Every pixel of the rectangle that has exactly this colour.
inline int countColour(const QImage& image, const QRect& area, const QColor& colour) {
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (image.pixelColor(x, y) == colour) ++count;
    return count;
}

} // namespace quelda::test
