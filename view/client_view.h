#pragma once
// The board view: shows the document's position as a picture and turns clicks and the view's
// commands into play, navigation and display changes.

#include <QImage>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "play/board_geometry.h"
#include "play/game_in_play.h"
#include "record/client_doc.h"
#include "rules/area_count.h"
#include "rules/board_plane.h"

class QPainter;

namespace quelda {

class ViewPlayListener;

// Shows one message. The window opens a window-modal box and returns at once; tests plug in a
// recorder.
using MessagePresenter = std::function<void(const QString& caption, const QString& text)>;
// The window's presenter: a box modal to the owner's window, opened without a loop of its own.
void openMessageBox(QWidget* owner, const QString& caption, const QString& text);

class CClientView : public QWidget {
    Q_OBJECT

public:
    explicit CClientView(GameInPlay& game, QWidget* parent = nullptr);
    ~CClientView() override;

    GameInPlay& game() const { return game_; }
    const CClientDoc& document() const { return game_.document(); }

    // --- display state (the view's own, kept for the whole run) ---------------------------
    int numberLastMove = 0;
    int numberLastTen = 0;
    int numberAll = 0;
    // Scratch of one paint: the points that already carry a number, [column][row].
    std::array<std::array<int, kGridSize>, kGridSize> numberedPoints{};
    int holoToggleCount = 0;
    int mysticPattern = 1;   // 1 swirl mystic stones, 0 plain grey ones
    int holoShownAtMove = 0;

    // Shows rule messages (caption "Quelda") and engine pipe messages (caption "错误提示").
    // Defaults to a window-modal QMessageBox opened without a loop of its own.
    MessagePresenter messagePresenter;

    // Paints the widget now, before returning (the holographic display relies on it).
    using QWidget::repaint;

    // The picture the last paint put on screen, in device pixels with its device pixel ratio.
    const QImage& lastFrame() const { return lastFrame_; }
    // Draws the board picture with its status line, scaled to fit the page and centred on it.
    void renderForPrint(QPainter& painter, const QRect& page);

    // The picture's own size (board and status line) and, at half of it, the smallest.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // How large the picture is shown: the largest scale from 0.5 to 2 that fits the view.
    double viewScale() const;
    // Where the picture lies: that scale, centred in the view.
    PicturePlacement placement() const;

    // The status bar's pane: what the next click places and which command waits for a click.
    QString nextStoneText() const;
    // The removal command was given and no right click has used it yet.
    bool removalArmed() const { return removalArmed_; }
    // The owners of the last count while its marks are on the board.
    const std::optional<BoardPlane>& countMarks() const { return countMarks_; }
    // The keyboard cursor, once a cursor key showed it: Shift with an arrow key moves it a point,
    // Space or Enter places the next stone there as a left click would. A mouse moving to
    // another point hides it.
    std::optional<MovePoint> keyboardCursor() const;
    // The board point under the mouse cursor, at the size and scale shown now.
    std::optional<MovePoint> hoverPoint() const;
    // The point under the cursor where a faint next stone shows, if the board takes a click there.
    std::optional<MovePoint> hintPoint() const;
    // Tells a screen reader `text` (the opponent's move, a count, a notice) without moving its
    // focus; see board_accessible.h.
    void announce(const QString& text);
    const QString& lastAnnouncement() const { return lastAnnouncement_; }

public slots:
    // Record navigation.
    void onBackOne();
    void onBackTen();
    void onForwardOne();
    void onForwardTen();
    void onToStart();
    void onToEnd();
    // Play.
    void onPass();
    void onPassToEight();
    void onConditionalChange();
    void onRightClickRemoval();
    void onSwitchPlayMode();
    // Counts the base board and marks every scored point until the game next changes.
    AreaCount onCount();
    // Display.
    void onHoloSwitch();
    void onMysticPatternSwitch();
    void onBoardSize(int size);   // 19, 13 or 9: discards the game (the window asks first)
    void onNumbersOff();
    void onNumberLastMove();
    void onNumberLastTen();
    void onNumberAll();

signals:
    // The position, the record or the play state changed: titles and command states may follow.
    void documentChanged();
    // The game's phase moved (busy cursor already set): the frame shows the busy text and shuts
    // the game commands until it is idle again.
    void phaseChanged(GamePhase phase);
    // How far the long work under way has come.
    void longWorkProgress(qint64 done, qint64 total);
    // A record just opened did not fit the board and moved to one of this size.
    void boardSizeFitted(int boardSize);
    // An SGF import appended this many moves to the record.
    void movesImported(int count);
    // Two passes in a row ended the game: the count in words.
    void gameCounted(const QString& text);
    // A note on the opponent for the message pane.
    void opponentNoted(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    friend class ViewPlayListener;

    void showHolographicBoard();
    void changedNow();   // repaint at once, then tell the frame
    // Composes the picture now and repaints, at once, only where it differs from the last frame:
    // the window system gets the cells a move changed rather than the whole view (on an X display
    // every repainted pixel goes to the server through the connection).
    void repaintChanges();
    QSize shownSize(PicturePlacement place) const;
    void moveKeyboardCursor(int columns, int rows);
    void showMessage(const QString& caption, const QString& text);
    // The picture placed as `place` says on a white surface of `shown` logical pixels, drawn
    // into `frame`, whose pixels are used again when it has that size: a new image each paint
    // cost more than the drawing (its memory new to the process every time, 6 MB at twice the
    // size).
    void composeFrame(QImage& frame, qreal devicePixelRatio, PicturePlacement place, QSize shown, bool withHint);
    QPoint picturePixelAt(QPointF viewPosition) const;

    GameInPlay& game_;
    // Painted in place of the game's position by the next paint (the holographic display).
    const GameModel* shownInstead_ = nullptr;
    QImage lastFrame_;
    QImage nextFrame_;              // the frame before, composed into again by repaintChanges
    bool frameComposed_ = false;    // lastFrame_ is the picture the next paint shows
    std::optional<QPointF> cursorPosition_;   // where the mouse is over the view
    MovePoint keyCursor_{0, 0};               // kept within the board when read
    bool keyCursorShown_ = false;
    int wheelTurn_ = 0;                     // eighths of a degree not yet stepped
    bool removalArmed_ = false;
    std::optional<BoardPlane> countMarks_;
    QString lastAnnouncement_;
    std::unique_ptr<ViewPlayListener> playListener_;
};

} // namespace quelda
