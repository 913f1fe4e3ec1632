#pragma once
// The board view: shows the document's position as a picture and turns clicks and the view's
// commands into play, navigation and display changes.

#include <QImage>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

#include "board_plane.h"
#include "client_doc.h"
#include "game_in_play.h"

class QPainter;

namespace quelda {

class ViewPlayListener;

// Shows one message and returns when the user has seen it. Tests plug in a recorder so that
// nothing blocks on a modal box.
using MessagePresenter = std::function<void(const QString& caption, const QString& text)>;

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
    // Defaults to a modal QMessageBox.
    MessagePresenter messagePresenter;

    // Paints the widget now, before returning (the holographic display relies on it).
    using QWidget::repaint;

    // The picture the last paint put on screen, in device pixels with its device pixel ratio.
    const QImage& lastFrame() const { return lastFrame_; }
    // Draws the board picture with its status line, scaled to fit the page and centred on it.
    void renderForPrint(QPainter& painter, const QRect& page);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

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
    // Display.
    void onHoloSwitch();
    void onMysticPatternSwitch();
    void onBoardSize(int size);   // 19, 13 or 9: discards the game without asking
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

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class ViewPlayListener;

    void showHolographicBoard();
    void changedNow();   // repaint at once, then tell the frame
    void showMessage(const QString& caption, const QString& text);
    QImage composeFrame(qreal devicePixelRatio);

    GameInPlay& game_;
    // Painted in place of the game's position by the next paint (the holographic display).
    const GameModel* shownInstead_ = nullptr;
    QImage lastFrame_;
    std::unique_ptr<ViewPlayListener> playListener_;
};

} // namespace quelda
