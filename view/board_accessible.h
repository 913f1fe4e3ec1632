#pragma once
// What a screen reader finds on the board: the board itself (its name, and a description of the
// point of interest and the next stone), one child for each point, named by what stands there,
// and a notification for what happens without the player's doing (the opponent's move, a count).
//
// Qt's AT-SPI bridge sends a name or description change with an object where a reader expects
// the new text, so a reader cannot speak those changes. What it does speak is a focus change (it
// asks the newly focused object for its name) and a notification coming into view. So the point
// under the keyboard cursor takes the focus at every step, and an announcement is a notification
// shown. A reader may keep a child's name once asked: the children are made anew whenever the
// position changes, so no reader keeps the name of a point that has changed since.

#include <QAccessibleWidget>
#include <QString>

#include <deque>
#include <map>
#include <optional>
#include <utility>

#include "rules/board_plane.h"

namespace quelda {

class CClientView;

// Makes every board view's interface a BoardAccessible (once for the process).
void installBoardAccessibility();

class BoardAccessible : public QAccessibleWidget {
public:
    explicit BoardAccessible(CClientView* view);
    ~BoardAccessible() override;

    // The view's interface while a screen reader listens (Qt's accessibility is active), else
    // nullptr: nothing is made or sent for nobody.
    static BoardAccessible* listenedTo(CClientView& view);

    QString text(QAccessible::Text t) const override;
    // The points in reading order (row by row, each from the left), then the last announcement
    // (once there was one).
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    // The point under the keyboard cursor while it is shown and the board has the keyboard.
    QAccessibleInterface* focusChild() const override;

    CClientView& view() const;
    // The interface of a point of the board shown now.
    QAccessibleInterface* pointChild(MovePoint point) const;
    // The screen rectangle of a point's cell.
    QRect pointRect(MovePoint point) const;
    // The point under the keyboard cursor while the board has the keyboard.
    std::optional<MovePoint> focusedPoint() const;

    // The cursor moved or the board took the keyboard: the point under the cursor takes the focus.
    void cursorMoved();
    // The position changed: the children are made anew, and the point under the cursor takes the
    // focus again when what stands there changed.
    void positionChanged();
    // Says the view's last announcement without moving the focus.
    void announce();

private:
    int pointCount() const;
    // The notification of the view's last announcement, made when the text is new.
    QAccessibleInterface* newestAnnouncement() const;
    void pushAnnouncement() const;
    // Drops the point children (but `kept`'s): they are made again when asked for.
    void dropPoints(std::optional<MovePoint> kept);
    // The board's name and description went out to readers as these.
    void sendTextChanges();

    // The point children made so far, by column and row; Qt's cache owns them.
    mutable std::map<std::pair<int, int>, QAccessible::Id> points_;
    // The newest announcements, the newest last; a reader may still be asking an older one.
    mutable std::deque<QAccessible::Id> announcements_;
    QString focusedName_;   // the name of the point last given the focus
    QString sentName_;
    QString sentDescription_;
};

} // namespace quelda
