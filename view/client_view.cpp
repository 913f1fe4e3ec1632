#include "view/client_view.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

#include "play/board_geometry.h"
#include "view/board_accessible.h"
#include "view/board_drawing.h"
#include "view/changed_area.h"
#include "view/count_marks.h"
#include "view/next_stone.h"
#include "view/point_description.h"
#include "view/text_drawing.h"

namespace quelda {

namespace {

// The board picture and, under it, the status line.
constexpr int kViewWidth = kBoardImageSide;
constexpr int kViewHeight = 632;
// One notch of a mouse wheel.
constexpr int kWheelStep = 120;

} // namespace

void openMessageBox(QWidget* owner, const QString& caption, const QString& text) {
    // Rule messages carry the warning icon; the pipe messages come plain.
    const bool ruleMessage = caption == QString::fromUtf8(kRuleMessageCaption);
    auto* box = new QMessageBox(ruleMessage ? QMessageBox::Warning : QMessageBox::NoIcon, caption,
                                text, QMessageBox::Ok, owner->window());
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Window-modal and without a loop of its own: the caller, often the opponent's turn, goes on
    // at once while the box keeps the window's input until it is closed.
    box->open();
}

class ViewPlayListener : public PlayListener {
public:
    explicit ViewPlayListener(CClientView& view) : view_(view) {}
    void showMessage(const std::string& caption, const std::string& text) override {
        view_.showMessage(QString::fromStdString(caption), QString::fromStdString(text));
    }
    void positionChanged() override {
        view_.changedNow();
        hearOpponentMove();
    }
    void phaseChanged(GamePhase phase) override {
        if (phase == GamePhase::Idle)
            view_.unsetCursor();
        else
            view_.setCursor(Qt::BusyCursor);
        // The next stone under the cursor goes while the game is busy and comes back after.
        view_.update();
        // The opponent's turn counts its moves from the position the human left it.
        if (phase == GamePhase::EngineThinking && !movesBeforeMove_) movesBeforeMove_ = view_.document().moveCount();
        if (phase == GamePhase::Idle) movesBeforeMove_.reset();
        emit view_.phaseChanged(phase);
    }
    void longWorkProgress(int64_t done, int64_t total) override {
        emit view_.longWorkProgress(done, total);
    }
    void boardSizeFitted(int boardSize) override { emit view_.boardSizeFitted(boardSize); }
    void movesImported(int count) override { emit view_.movesImported(count); }
    void gameCounted(const AreaCount& count) override {
        emit view_.gameCounted(QString::fromStdString(countMessage(count)));
    }
    void opponentNoted(const std::string& text) override {
        emit view_.opponentNoted(QString::fromStdString(text));
    }

private:
    // A move that comes during the opponent's turn is its own: it is said as it is placed,
    // before what follows from it (the count after two passes).
    void hearOpponentMove() {
        const GamePhase phase = view_.game().phase();
        if (!movesBeforeMove_ || (phase != GamePhase::EngineThinking && phase != GamePhase::EngineSubstituting))
            return;
        const int shown = view_.document().moveCount();
        if (shown <= *movesBeforeMove_) return;
        movesBeforeMove_ = shown;
        view_.announce(opponentMoveText(view_.document()));
    }

    CClientView& view_;
    std::optional<int> movesBeforeMove_;   // the move count before the opponent's next move
};

CClientView::CClientView(GameInPlay& game, QWidget* parent)
    : QWidget(parent), game_(game), playListener_(std::make_unique<ViewPlayListener>(*this)) {
    // Every paint covers the whole client area with the composed picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(viewFont(16));
    // The next stone follows the cursor.
    setMouseTracking(true);
    messagePresenter = [this](const QString& caption, const QString& text) {
        openMessageBox(this, caption, text);
    };
    // While the game is busy the window goes on painting and handling events, input included:
    // the game refuses every command that would change it until its phase is idle again, so
    // what the user gives meanwhile is dropped there and then, never held back to act later.
    game_.setListener(playListener_.get());
    installBoardAccessibility();
}

CClientView::~CClientView() {
    game_.setListener(nullptr);
    game_.close();
}

QSize CClientView::sizeHint() const { return {kViewWidth, kViewHeight}; }

QSize CClientView::minimumSizeHint() const {
    return (QSizeF(sizeHint()) * kSmallestViewScale).toSize();
}

double CClientView::viewScale() const { return placement().scale; }

PicturePlacement CClientView::placement() const {
    return placePicture(width(), height(), kViewWidth, kViewHeight);
}

QString CClientView::nextStoneText() const {
    return nextStonePaneText(document(), game_.flags().conditionalChangeMode, removalArmed_);
}

// --- painting ---------------------------------------------------------------------------------

void CClientView::composeFrame(QImage& frame, qreal devicePixelRatio, PicturePlacement place, QSize shownSize,
                               bool withHint) {
    const qreal scale = place.scale;
    const GameModel& shown = shownInstead_ ? *shownInstead_ : document();
    // A copy someone keeps of the last frame keeps its picture: painting detaches from it.
    const QSize pixels = shownSize * devicePixelRatio;
    if (frame.size() != pixels || frame.format() != QImage::Format_RGB32) frame = QImage(pixels, QImage::Format_RGB32);
    frame.fill(Qt::white);
    // Drawn in the picture's own pixels onto a surface of the scaled size: the drawing picks
    // the sharper pictures by the surface's ratio as it does on a high-density screen. A surface
    // takes no ratio below 1, so a smaller board is scaled by the painter.
    const qreal ratio = devicePixelRatio * scale;
    frame.setDevicePixelRatio(ratio >= 1.0 ? ratio : devicePixelRatio);
    {
        QPainter painter(&frame);
        // The margins are whole pixels of the view: on a surface in picture pixels they are
        // whole device pixels all the same.
        const qreal unit = ratio >= 1.0 ? scale : 1.0;
        painter.translate(place.left / unit, place.top / unit);
        if (ratio < 1.0) painter.scale(scale, scale);
        if (scale != 1.0) painter.setRenderHint(QPainter::SmoothPixmapTransform);
        drawBoardPicture(painter, shown, mysticPattern);
        // The marks belong to the game's own picture, not to the holographic one shown instead.
        if (countMarks_ && !shownInstead_) drawCountMarks(painter, shown.boardSize(), *countMarks_);
        if (const std::optional<MovePoint> point = withHint ? hintPoint() : std::nullopt)
            drawNextStoneHint(painter, document(), mysticPattern, *point,
                              nextStoneCode(document(), game_.flags().conditionalChangeMode));
        if (const std::optional<MovePoint> point = withHint ? keyboardCursor() : std::nullopt)
            drawKeyboardCursor(painter, document().boardSize(), *point);
        drawStatusLine(painter, shown);
        drawMoveNumbers(painter, shown,
                        NumberModes{numberLastMove, numberLastTen, numberAll}, numberedPoints);
    }
    frame.setDevicePixelRatio(devicePixelRatio);
}

QSize CClientView::shownSize(PicturePlacement place) const {
    return size().expandedTo((QSizeF(sizeHint()) * place.scale).toSize());
}

void CClientView::paintEvent(QPaintEvent*) {
    // Composed off screen and shown in one copy, so nothing flickers. The copy is clipped to the
    // region the paint was asked for, and only that region goes to the window system.
    if (!frameComposed_) composeFrame(lastFrame_, devicePixelRatioF(), placement(), shownSize(placement()), true);
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), lastFrame_);
}

void CClientView::repaintChanges() {
    const PicturePlacement place = placement();
    const QSize shown = shownSize(place);
    const qreal ratio = devicePixelRatioF();
    if (!isVisible() || lastFrame_.size() != shown * ratio || lastFrame_.devicePixelRatio() != ratio) {
        repaint();
        return;
    }
    composeFrame(nextFrame_, ratio, place, shown, true);
    QRegion changed = changedArea(lastFrame_, nextFrame_);
    // Kept on purpose: a repaint that changes nothing still paints (one pixel), as the commands
    // that repaint after every step they take do.
    if (changed.isEmpty()) changed = QRect(0, 0, 1, 1);
    std::swap(lastFrame_, nextFrame_);
    frameComposed_ = true;
    repaint(changed);
    frameComposed_ = false;
}

void CClientView::renderForPrint(QPainter& painter, const QRect& page) {
    if (page.isEmpty()) return;
    const QSize logical = sizeHint();
    const qreal scale = std::min(qreal(page.width()) / logical.width(),
                                 qreal(page.height()) / logical.height());
    // Twice the logical size uses the sharper pictures; more would only enlarge them.
    QImage frame;
    composeFrame(frame, scale > 1.0 ? 2.0 : 1.0, PicturePlacement{}, logical, false);
    const QSizeF target = QSizeF(logical) * scale;
    const QRectF place(page.left() + (page.width() - target.width()) / 2,
                       page.top() + (page.height() - target.height()) / 2, target.width(),
                       target.height());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(place, frame);
    painter.restore();
}

void CClientView::changedNow() {
    countMarks_.reset();
    repaintChanges();
    if (BoardAccessible* board = BoardAccessible::listenedTo(*this)) board->positionChanged();
    emit documentChanged();
}

void CClientView::announce(const QString& text) {
    if (text.isEmpty()) return;
    lastAnnouncement_ = text;
    if (BoardAccessible* board = BoardAccessible::listenedTo(*this)) board->announce();
}

void CClientView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Back on the board, the reader is back on the point under the cursor.
    if (BoardAccessible* board = BoardAccessible::listenedTo(*this)) board->cursorMoved();
}

void CClientView::showMessage(const QString& caption, const QString& text) {
    if (messagePresenter) messagePresenter(caption, text);
}

// --- clicks -----------------------------------------------------------------------------------

QPoint CClientView::picturePixelAt(QPointF viewPosition) const {
    const PicturePlacement place = placement();
    return {picturePixelFromView(viewPosition.x() - place.left, place.scale),
            picturePixelFromView(viewPosition.y() - place.top, place.scale)};
}

void CClientView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = picturePixelAt(event->position());
    if (at.x() < 0 || at.y() < 0) return;
    if (event->button() == Qt::LeftButton) {
        game_.pixelClick(at.x(), at.y());
    } else if (event->button() == Qt::RightButton) {
        // The removal stays on; its notice in the status bar goes once a right click used it.
        const bool wasArmed = removalArmed_;
        removalArmed_ = false;
        if (game_.rightPixelClick(at.x(), at.y()) == CommandOutcome::Ignored)
            removalArmed_ = wasArmed;
    }
}

std::optional<MovePoint> CClientView::hoverPoint() const {
    if (!cursorPosition_) return std::nullopt;
    const QPoint at = picturePixelAt(*cursorPosition_);
    if (at.x() < 0 || at.y() < 0) return std::nullopt;
    return pointFromPixel(document().boardSize(), at.x(), at.y());
}

std::optional<MovePoint> CClientView::keyboardCursor() const {
    if (!keyCursorShown_) return std::nullopt;
    // Kept on the board across size switches.
    const int n = document().boardSize();
    return MovePoint{std::clamp(keyCursor_.column, 1, n), std::clamp(keyCursor_.row, 1, n)};
}

void CClientView::moveKeyboardCursor(int columns, int rows) {
    const int n = document().boardSize();
    if (!keyCursorShown_ && !document().isBoardPoint(keyCursor_)) {
        // It first shows on the centre point.
        keyCursor_ = {(n + 1) / 2, (n + 1) / 2};
    } else if (keyCursorShown_) {
        const MovePoint at = *keyboardCursor();
        keyCursor_ = {std::clamp(at.column + columns, 1, n), std::clamp(at.row + rows, 1, n)};
    }
    keyCursorShown_ = true;
    repaintChanges();
    if (BoardAccessible* board = BoardAccessible::listenedTo(*this)) board->cursorMoved();
}

void CClientView::keyPressEvent(QKeyEvent* event) {
    // The arrow keys alone step through the record (the window's keys); with Shift they move
    // the cursor over the board.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ShiftModifier) {
        switch (event->key()) {
        case Qt::Key_Left: moveKeyboardCursor(-1, 0); return;
        case Qt::Key_Right: moveKeyboardCursor(1, 0); return;
        case Qt::Key_Up: moveKeyboardCursor(0, -1); return;
        case Qt::Key_Down: moveKeyboardCursor(0, 1); return;
        default: break;
        }
    }
    const bool place = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                       event->key() == Qt::Key_Enter;
    if (place && modifiers == Qt::NoModifier) {
        if (const std::optional<MovePoint> point = keyboardCursor()) {
            game_.click(point->column, point->row);
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

std::optional<MovePoint> CClientView::hintPoint() const {
    // The faint stone shows under the keyboard cursor while it is shown, else under the mouse.
    const std::optional<MovePoint> hover = keyCursorShown_ ? keyboardCursor() : hoverPoint();
    if (!hover) return std::nullopt;
    if (!game_.takesClicks() || !document().isBoardPoint(*hover)) return std::nullopt;
    if (document().displayBoard().at(*hover) != kEmpty) return std::nullopt;
    return hover;
}

void CClientView::mouseMoveEvent(QMouseEvent* event) {
    // The position is kept rather than its point: the point under it follows size switches
    // and resizes by itself.
    const std::optional<MovePoint> before = hoverPoint();
    cursorPosition_ = event->position();
    if (hoverPoint() != before) {
        // The mouse takes over from the keyboard cursor.
        keyCursorShown_ = false;
        repaintChanges();
    }
    QWidget::mouseMoveEvent(event);
}

void CClientView::leaveEvent(QEvent* event) {
    if (cursorPosition_) {
        cursorPosition_.reset();
        repaintChanges();
    }
    QWidget::leaveEvent(event);
}

void CClientView::wheelEvent(QWheelEvent* event) {
    // Turning the wheel away steps back, towards oneself forward, a move per notch; the steps
    // go through the same gates as the keys.
    wheelTurn_ += event->angleDelta().y();
    while (wheelTurn_ >= kWheelStep) {
        wheelTurn_ -= kWheelStep;
        game_.navigate(Navigation::BackOne);
    }
    while (wheelTurn_ <= -kWheelStep) {
        wheelTurn_ += kWheelStep;
        game_.navigate(Navigation::ForwardOne);
    }
    event->accept();
}

void CClientView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The press of a double click's second half is not a click of its own: the first half has
    // placed the stone already (the widget's default would press a second time).
    event->accept();
}

// --- record navigation ------------------------------------------------------------------------

void CClientView::onBackOne() { game_.navigate(Navigation::BackOne); }
void CClientView::onBackTen() { game_.navigate(Navigation::BackTen); }
void CClientView::onForwardOne() { game_.navigate(Navigation::ForwardOne); }
void CClientView::onForwardTen() { game_.navigate(Navigation::ForwardTen); }
void CClientView::onToStart() { game_.navigate(Navigation::ToStart); }
void CClientView::onToEnd() { game_.navigate(Navigation::ToEnd); }

// --- play -------------------------------------------------------------------------------------

void CClientView::onPass() { game_.pass(); }
void CClientView::onPassToEight() { game_.passToEight(); }

void CClientView::onConditionalChange() {
    game_.conditionalChange();
    countMarks_.reset();
    repaintChanges();
    emit documentChanged();
}

void CClientView::onRightClickRemoval() {
    if (game_.armRemoval() == CommandOutcome::Done) removalArmed_ = true;
    countMarks_.reset();
    repaintChanges();
    emit documentChanged();
}

void CClientView::onSwitchPlayMode() { game_.switchPlayMode(); }

void CClientView::onBoardSize(int size) { game_.setBoardSize(size); }

AreaCount CClientView::onCount() {
    // After a manual removal the mystic stones keep the colours they show until the next move
    // settles: the count reads the board as shown.
    BoardPlane owners;
    const AreaCount count = countArea(document().baseBoard(), document().boardSize(), &owners);
    countMarks_ = owners;
    repaintChanges();
    return count;
}

// --- display ----------------------------------------------------------------------------------

void CClientView::showHolographicBoard() {
    // The game's own display plane stays as it is: the picture is painted, at once, from a
    // position whose display plane shows the holographic board instead.
    GamePosition position = document().position();
    for (int column = 1; column <= 19; ++column)
        for (int row = 1; row <= 19; ++row) position.displayBoard.set(column, row, position.holoBoard.at(column, row));
    GameModel holographic;
    holographic.installPosition(std::move(position));
    shownInstead_ = &holographic;
    repaint();
    shownInstead_ = nullptr;
}

void CClientView::onHoloSwitch() {
    ++holoToggleCount;
    if (!boardImageSetFor(document().boardSize())) return;
    if (holoToggleCount % 2 == 1) {
        showHolographicBoard();
        holoShownAtMove = document().moveCount();
        return;
    }
    if (holoShownAtMove < document().moveCount()) {
        // Moves were added since: show the new position's holographic board instead.
        showHolographicBoard();
        ++holoToggleCount;
        holoShownAtMove = document().moveCount();
    } else if (holoShownAtMove == document().moveCount()) {
        repaint();
    }
    // Stepped back since the holographic board was shown: this press does nothing.
}

void CClientView::onMysticPatternSwitch() {
    mysticPattern = (mysticPattern + 1) % 2;
    repaint();
}

void CClientView::onNumbersOff() {
    numberLastMove = numberLastTen = numberAll = 0;
    repaint();
}

void CClientView::onNumberLastMove() {
    numberLastMove = 1;
    numberLastTen = numberAll = 0;
    repaint();
}

void CClientView::onNumberLastTen() {
    numberLastTen = 1;
    numberLastMove = numberAll = 0;
    repaint();
}

void CClientView::onNumberAll() {
    numberAll = 1;
    numberLastMove = numberLastTen = 0;
    repaint();
}

} // namespace quelda
