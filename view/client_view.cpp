#include "client_view.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

#include "board_drawing.h"
#include "board_geometry.h"
#include "text_drawing.h"

#ifdef QUELDA_HAVE_ENGINE
#include "engine_bridge.h"
#include "play_click.h"
#endif

namespace quelda {

int boardInputEnabled = 1;

namespace {

// The board picture and, under it, the status line.
constexpr int kViewWidth = kBoardImageSide;
constexpr int kViewHeight = 632;
constexpr int kStepsOfTen = 10;

void showInMessageBox(QWidget* owner, const QString& caption, const QString& text) {
    // Rule messages belong to the window; the pipe messages come without an owner and icon.
    const bool ruleMessage = caption == QString::fromUtf8(kRuleMessageCaption);
    QMessageBox box(ruleMessage ? QMessageBox::Warning : QMessageBox::NoIcon, caption, text,
                    QMessageBox::Ok, ruleMessage ? owner : nullptr);
    box.exec();
}

} // namespace

#ifdef QUELDA_HAVE_ENGINE
class ViewEngineListener : public EngineListener {
public:
    explicit ViewEngineListener(CClientView& view) : view_(view) {}
    void showMessage(const std::string& caption, const std::string& text) override {
        view_.showMessage(QString::fromStdString(caption), QString::fromStdString(text));
    }
    void engineBusy(bool busy) override {
        if (busy)
            view_.setCursor(Qt::WaitCursor);
        else
            view_.unsetCursor();
        emit view_.engineBusyChanged(busy);
    }
    // The engine's turn shows each placed move before it goes on waiting.
    void positionChanged() override { view_.changedNow(); }

private:
    CClientView& view_;
};
#else
class ViewEngineListener {};
class EngineBridge {};
#endif

CClientView::CClientView(CClientDoc& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    boardInputEnabled = 1;
    // Every paint covers the whole client area with the composed picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(viewFont(16));
    messagePresenter = [this](const QString& caption, const QString& text) {
        showInMessageBox(this, caption, text);
    };
#ifdef QUELDA_HAVE_ENGINE
    engineListener_ = std::make_unique<ViewEngineListener>(*this);
    bridge_ = std::make_unique<EngineBridge>(doc_, flags, boardInputEnabled, *engineListener_);
    // Paints (not input) go on while the engine is awaited, so the window does not freeze white.
    bridge_->setPump([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
#endif
}

CClientView::~CClientView() {
#ifdef QUELDA_HAVE_ENGINE
    bridge_->onViewDestroy();
#endif
}

int CClientView::modeToggleCount() const {
#ifdef QUELDA_HAVE_ENGINE
    return bridge_->modeToggleCount();
#else
    return fallbackModeToggleCount_;
#endif
}

int CClientView::engineBoardSize() const {
#ifdef QUELDA_HAVE_ENGINE
    return bridge_->engineBoardSize();
#else
    return 0;
#endif
}

QSize CClientView::sizeHint() const { return {kViewWidth, kViewHeight}; }
QSize CClientView::minimumSizeHint() const { return sizeHint(); }

// --- painting ---------------------------------------------------------------------------------

QImage CClientView::composeFrame(qreal devicePixelRatio) {
    const QSize logical = size().expandedTo(sizeHint());
    QImage frame(logical * devicePixelRatio, QImage::Format_RGB32);
    frame.setDevicePixelRatio(devicePixelRatio);
    frame.fill(Qt::white);
    QPainter painter(&frame);
    drawBoardPicture(painter, doc_, mysticPattern);
    drawStatusLine(painter, doc_);
    drawMoveNumbers(painter, doc_, NumberModes{numberLastMove, numberLastTen, numberAll},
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
        leftClick(at.x(), at.y());
    else if (event->button() == Qt::RightButton)
        rightClick(at.x(), at.y());
}

void CClientView::leftClick(int x, int y) {
    if (!flags.acceptClicks || !boardInputEnabled) return;
    const MovePoint point = pointFromPixel(doc_.boardSize, x, y);
    if (!doc_.isBoardPoint(point)) return;
#ifdef QUELDA_HAVE_ENGINE
    const ClickVerdict verdict =
        playClick(doc_, flags, boardInputEnabled, bridge_.get(), point.column, point.row);
#else
    const ClickVerdict verdict =
        humanClick(doc_, flags, boardInputEnabled, point.column, point.row);
#endif
    if (verdict.outcome == ClickOutcome::Refused && verdict.message) {
        showMessage(QString::fromUtf8(kRuleMessageCaption), QString::fromUtf8(verdict.message));
        return;
    }
    if (verdict.outcome == ClickOutcome::Accepted) changedNow();
}

void CClientView::rightClick(int x, int y) {
    const MovePoint point = pointFromPixel(doc_.boardSize, x, y);
    doc_.rightClickRemoval(point.column, point.row, flags.removalMode == 1);
    changedNow();
}

// --- record navigation ------------------------------------------------------------------------

void CClientView::onBackOne() {
    if (!doc_.canGoBack()) return;
    doc_.stepBack();
    changedNow();
}

void CClientView::onBackTen() {
    if (!doc_.canGoBack()) return;
    for (int step = 0; step < kStepsOfTen; ++step) {
        doc_.stepBack();
        repaint();
    }
    emit documentChanged();
}

void CClientView::onForwardOne() {
    if (!doc_.canGoForward()) return;
    doc_.stepForward();
    changedNow();
}

void CClientView::onForwardTen() {
    if (!doc_.canGoForward()) return;
    for (int step = 0; step < kStepsOfTen; ++step) {
        doc_.stepForward();
        repaint();
    }
    emit documentChanged();
}

void CClientView::onToStart() {
    if (!doc_.canGoBack()) return;
    doc_.goToStart();
    changedNow();
}

void CClientView::onToEnd() {
    if (!doc_.canGoForward()) return;
    doc_.goToEnd();
    changedNow();
}

// --- play -------------------------------------------------------------------------------------

void CClientView::onPass() {
    doc_.onPass();
    changedNow();
}

void CClientView::onPassToEight() {
    doc_.onPassToEight();
    changedNow();
}

void CClientView::onConditionalChange() {
    if (const char* message = quelda::onConditionalChange(doc_, flags))
        showMessage(QString::fromUtf8(kRuleMessageCaption), QString::fromUtf8(message));
    emit documentChanged();
}

void CClientView::onRightClickRemoval() { flags.removalMode = 1; }

void CClientView::onSwitchPlayMode() {
#ifdef QUELDA_HAVE_ENGINE
    bridge_->onSwitchPlayMode();
#else
    ++fallbackModeToggleCount_;
    flags.playMode = fallbackModeToggleCount_ % 2 == 1 ? kPlayHumanVsMachine : kPlayHumanVsHuman;
    boardInputEnabled = 1;
    flags.acceptClicks = 1;
#endif
    emit documentChanged();
}

// --- display ----------------------------------------------------------------------------------

void CClientView::showHolographicBoard() {
    // The picture must be painted before displayBoard is put back, hence repaint(), not update().
    BoardPlane kept = doc_.displayBoard;
    for (int column = 1; column <= 19; ++column)
        for (int row = 1; row <= 19; ++row)
            doc_.displayBoard.set(column, row, doc_.holoBoard.at(column, row));
    repaint();
    for (int column = 1; column <= 19; ++column)
        for (int row = 1; row <= 19; ++row)
            doc_.displayBoard.set(column, row, kept.at(column, row));
}

void CClientView::onHoloSwitch() {
    ++holoToggleCount;
    if (!boardImageSetFor(doc_.boardSize)) return;
    if (holoToggleCount % 2 == 1) {
        showHolographicBoard();
        holoShownAtMove = doc_.moveCount;
        return;
    }
    if (holoShownAtMove < doc_.moveCount) {
        // Moves were added since: show the new position's holographic board instead.
        showHolographicBoard();
        ++holoToggleCount;
        holoShownAtMove = doc_.moveCount;
    } else if (holoShownAtMove == doc_.moveCount) {
        repaint();
    }
    // Stepped back since the holographic board was shown: this press does nothing.
}

void CClientView::onMysticPatternSwitch() {
    mysticPattern = (mysticPattern + 1) % 2;
    repaint();
}

void CClientView::onBoardSize(int size) {
    if (!boardImageSetFor(size)) return;
    doc_.boardSize = size;
    doc_.newGame();
    doc_.clearGame();
    changedNow();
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
