#include "client_view.h"

#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

#include "board_drawing.h"
#include "text_drawing.h"

namespace quelda {

namespace {

// The board picture and, under it, the status line.
constexpr int kViewWidth = kBoardImageSide;
constexpr int kViewHeight = 632;

void showInMessageBox(QWidget* owner, const QString& caption, const QString& text) {
    // Rule messages belong to the window; the pipe messages come without an owner and icon.
    const bool ruleMessage = caption == QString::fromUtf8(kRuleMessageCaption);
    QMessageBox box(ruleMessage ? QMessageBox::Warning : QMessageBox::NoIcon, caption, text,
                    QMessageBox::Ok, ruleMessage ? owner : nullptr);
    box.exec();
}

} // namespace

class ViewPlayListener : public PlayListener {
public:
    explicit ViewPlayListener(CClientView& view) : view_(view) {}
    void showMessage(const std::string& caption, const std::string& text) override {
        view_.showMessage(QString::fromStdString(caption), QString::fromStdString(text));
    }
    void positionChanged() override { view_.changedNow(); }
    void phaseChanged(GamePhase phase) override {
        if (phase == GamePhase::Idle)
            view_.unsetCursor();
        else
            view_.setCursor(Qt::BusyCursor);
        emit view_.phaseChanged(phase);
    }
    void longWorkProgress(int64_t done, int64_t total) override {
        emit view_.longWorkProgress(done, total);
    }

private:
    CClientView& view_;
};

CClientView::CClientView(GameInPlay& game, QWidget* parent)
    : QWidget(parent), game_(game), playListener_(std::make_unique<ViewPlayListener>(*this)) {
    // Every paint covers the whole client area with the composed picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(viewFont(16));
    messagePresenter = [this](const QString& caption, const QString& text) {
        showInMessageBox(this, caption, text);
    };
    // While the game is busy the window goes on painting and handling events, input included:
    // the game refuses every command that would change it until its phase is idle again, so
    // what the user gives meanwhile is dropped there and then, never held back to act later.
    game_.setListener(playListener_.get());
}

CClientView::~CClientView() {
    game_.setListener(nullptr);
    game_.close();
}

QSize CClientView::sizeHint() const { return {kViewWidth, kViewHeight}; }
QSize CClientView::minimumSizeHint() const { return sizeHint(); }

// --- painting ---------------------------------------------------------------------------------

QImage CClientView::composeFrame(qreal devicePixelRatio) {
    const GameModel& shown = shownInstead_ ? *shownInstead_ : document();
    const QSize logical = size().expandedTo(sizeHint());
    QImage frame(logical * devicePixelRatio, QImage::Format_RGB32);
    frame.setDevicePixelRatio(devicePixelRatio);
    frame.fill(Qt::white);
    QPainter painter(&frame);
    drawBoardPicture(painter, shown, mysticPattern);
    drawStatusLine(painter, shown);
    drawMoveNumbers(painter, shown, NumberModes{numberLastMove, numberLastTen, numberAll},
                    numberedPoints);
    return frame;
}

void CClientView::paintEvent(QPaintEvent*) {
    // Composed off screen and shown in one copy, so nothing flickers.
    lastFrame_ = composeFrame(devicePixelRatioF());
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), lastFrame_);
}

void CClientView::renderForPrint(QPainter& painter, const QRect& page) {
    if (page.isEmpty()) return;
    const QSize logical = sizeHint();
    const qreal scale = std::min(qreal(page.width()) / logical.width(),
                                 qreal(page.height()) / logical.height());
    // Twice the logical size uses the sharper pictures; more would only enlarge them.
    const QImage frame = composeFrame(scale > 1.0 ? 2.0 : 1.0);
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
    repaint();
    emit documentChanged();
}

void CClientView::showMessage(const QString& caption, const QString& text) {
    if (messagePresenter) messagePresenter(caption, text);
}

// --- clicks -----------------------------------------------------------------------------------

void CClientView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (at.x() < 0 || at.y() < 0) return;
    if (event->button() == Qt::LeftButton)
        game_.pixelClick(at.x(), at.y());
    else if (event->button() == Qt::RightButton)
        game_.rightPixelClick(at.x(), at.y());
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
    emit documentChanged();
}

void CClientView::onRightClickRemoval() { game_.armRemoval(); }

void CClientView::onSwitchPlayMode() { game_.switchPlayMode(); }

void CClientView::onBoardSize(int size) { game_.setBoardSize(size); }

// --- display ----------------------------------------------------------------------------------

void CClientView::showHolographicBoard() {
    // The game's own display plane stays as it is: the picture is painted, at once, from a
    // position whose display plane shows the holographic board instead.
    GameModel holographic = document();
    for (int column = 1; column <= 19; ++column)
        for (int row = 1; row <= 19; ++row)
            holographic.displayBoard.set(column, row, holographic.holoBoard.at(column, row));
    shownInstead_ = &holographic;
    repaint();
    shownInstead_ = nullptr;
}

void CClientView::onHoloSwitch() {
    ++holoToggleCount;
    if (!boardImageSetFor(document().boardSize)) return;
    if (holoToggleCount % 2 == 1) {
        showHolographicBoard();
        holoShownAtMove = document().moveCount;
        return;
    }
    if (holoShownAtMove < document().moveCount) {
        // Moves were added since: show the new position's holographic board instead.
        showHolographicBoard();
        ++holoToggleCount;
        holoShownAtMove = document().moveCount;
    } else if (holoShownAtMove == document().moveCount) {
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
