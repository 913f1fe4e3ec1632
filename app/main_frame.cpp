#include "app/main_frame.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "app/board_printing.h"
#include "app/command_ids.h"
#include "app/command_tables.h"
#include "app/first_window_size.h"
#include "app/lock_indicators.h"
#include "app/message_pane.h"
#include "app/work_progress.h"
#include "play/engine_messages.h"
#include "play/game_in_play.h"
#include "play/play_listener.h"
#include "record/client_doc.h"
#include "res/image_numbers.h"
#include "res/resources.h"
#include "view/client_view.h"
#include "view/frame_memory.h"
#include "view/picture_warming.h"

namespace quelda {

using namespace cmd;

namespace {

// Image `index` of the toolbar strip, with the sharper strip for high-density screens.
QIcon toolbarIcon(const QPixmap& strip, const QPixmap& strip2x, int index) {
    QIcon icon;
    icon.addPixmap(strip.copy(index * kToolbarButtonWidth, 0, kToolbarButtonWidth,
                              kToolbarButtonHeight));
    if (!strip2x.isNull()) {
        QPixmap sharp = strip2x.copy(index * kToolbarButtonWidth * 2, 0, kToolbarButtonWidth * 2,
                                     kToolbarButtonHeight * 2);
        sharp.setDevicePixelRatio(2.0);
        icon.addPixmap(sharp);
    }
    return icon;
}

// "新建(&N)\tCtrl+N" as a screen reader says it: "新建(N)".
QString toolButtonName(const QString& menuText) {
    return menuText.section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
}

} // namespace

CMainFrame::CMainFrame(GameInPlay& game, QWidget* parent)
    : QMainWindow(parent),
      prompts(qtUserPrompts(this)),
      game_(game),
      view_(new CClientView(game, this)),
      fileCommands_(game, prompts) {
    initResources();
    // The title is the program's, never the document's.
    setWindowTitle(QString::fromUtf8(kFrameTitle));
    setWindowIcon(QIcon(QStringLiteral(":/icons/quelda.png")));

    setCentralWidget(view_);
    // Keys pressed while the board has the focus still reach the window's shortcuts.
    view_->setFocusPolicy(Qt::StrongFocus);
    view_->setFocus();

    buildHandlers();
    buildMenus();
    buildToolBar();
    buildKeys();
    buildStatusBar();

    connect(view_, &CClientView::documentChanged, this, &CMainFrame::updateCommandStates);
    connect(view_, &CClientView::phaseChanged, this, &CMainFrame::onPhaseChanged);
    workProgress_ = std::make_unique<WorkProgress>(*this, [this] { game_.cancelLongWork(); });
    connect(view_, &CClientView::longWorkProgress, this,
            [this](qint64 done, qint64 total) { workProgress_->report(done, total); });
    connect(view_, &CClientView::boardSizeFitted, this, [this](int size) {
        showNotice(QString::fromUtf8(kBoardSizeFittedNotice).arg(size));
    });
    connect(view_, &CClientView::gameCounted, this, &CMainFrame::showNotice);
    connect(view_, &CClientView::opponentNoted, this, [this](const QString& text) {
        if (game_.idle())
            showNotice(text);
        else
            opponentNote_ = text;
    });
    connect(view_, &CClientView::movesImported, this, [this](int count) {
        QString text = QString::fromUtf8(kMovesImportedNotice).arg(count);
        // The same import may have switched the board: both are said.
        if (noticeFresh_ && !notice_.isEmpty()) text += QString::fromUtf8("；") + notice_;
        showNotice(text);
    });
    // A notice lasts until the game changes again after the change it reports.
    connect(view_, &CClientView::documentChanged, this, [this] {
        if (noticeFresh_) {
            noticeFresh_ = false;
        } else if (!notice_.isEmpty()) {
            notice_.clear();
            // The pane was refreshed before the notice went (a click runs no command that would).
            updateCommandStates();
        }
    });
    updateCommandStates();
    // The first size is the content's: board, status line and bars fill the window with no white
    // strip right of the board or below it (a fixed 615 x 730 fits only a frame as thick as
    // Windows'), scaled down where the screen is too small for it.
    fitToScreen(QSize());
}

void CMainFrame::showNotice(const QString& text) {
    // In the message pane rather than as a passing message: it stays while the window is
    // shown for the first time and item prompts pass over it.
    notice_ = text;
    noticeFresh_ = true;
    updateCommandStates();
    view_->announce(text);
}

void CMainFrame::onCount() {
    const AreaCount count = view_->onCount();
    // Not fresh: it goes with the next change of the game, as the marks do.
    notice_ = QString::fromStdString(countMessage(count));
    noticeFresh_ = false;
    view_->announce(notice_);
}

void CMainFrame::fitToScreen(QSize decoration) {
    // The bars' fonts are settled before their sizes count.
    ensurePolished();
    const QSize picture = view_->sizeHint();
    // Laid out at the picture's own size, the window's size less the view's is the bars'.
    const WindowLayout layout{picture, sizeHint() - picture, decoration};
    const QScreen* screen = this->screen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize(1 << 16, 1 << 16);
    resize(windowSizeAt(layout, firstViewScale(layout, available)));
}

void CMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shownBefore_) return;
    shownBefore_ = true;
    // Shown, the status bar has its size grip and the bars their final heights.
    fitToScreen(QSize());
    // The window manager's frame is known once the window is on screen.
    QTimer::singleShot(0, this, &CMainFrame::keepFrameOnScreen);
    // Other boards and twice the size are drawn from pictures a worker decodes meanwhile.
    decodePicturesAhead(document().boardSize());
    // The first paint at a larger size then finds its frames' memory touched.
    if (const QScreen* screen = this->screen()) {
        const QSize pixels = screen->geometry().size() * screen->devicePixelRatio();
        warmFrameMemoryAhead(static_cast<std::size_t>(pixels.width()) * static_cast<std::size_t>(pixels.height()));
    }
}

void CMainFrame::keepFrameOnScreen() {
    const QScreen* screen = this->screen();
    if (!screen || isMaximized() || isFullScreen()) return;
    const QRect available = screen->availableGeometry();
    if (available.contains(frameGeometry())) return;
    const QSize decoration = frameGeometry().size() - size();
    if (frameGeometry().width() > available.width() || frameGeometry().height() > available.height())
        fitToScreen(decoration);
    // Then moved so the whole frame lies on the free area.
    QRect placed = frameGeometry();
    placed.moveLeft(std::clamp(placed.left(), available.left(),
                               std::max(available.left(), available.right() + 1 - placed.width())));
    placed.moveTop(std::clamp(placed.top(), available.top(),
                              std::max(available.top(), available.bottom() + 1 - placed.height())));
    move(placed.topLeft());
}

CMainFrame::~CMainFrame() = default;

const CClientDoc& CMainFrame::document() const { return game_.document(); }

void CMainFrame::onPhaseChanged(GamePhase phase) {
    const char* busy = game_.busyText();
    busyPane_->setText(busy ? QString::fromUtf8(busy) : QString());
    busyPane_->setVisible(busy != nullptr);
    if (phase == GamePhase::LongWork)
        workProgress_->begin();
    else
        workProgress_->finish();
    updateCommandStates();
    if (phase == GamePhase::Idle && !opponentNote_.isEmpty()) {
        showNotice(opponentNote_);
        opponentNote_.clear();
    }
    if (phase == GamePhase::Idle && closeWhenIdle_) {
        closeWhenIdle_ = false;
        // From the event loop, once whatever ended the phase has returned.
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

// --- command table ----------------------------------------------------------------------------

void CMainFrame::buildHandlers() {
    CClientView& view = *view_;
    FileCommands& files = fileCommands_;
    handlers_ = {
        {kFileNew, [&files] { files.onFileNew(); }},
        {kFileOpen, [&files] { files.onFileOpen(); }},
        {kFileSave, [&files] { files.onFileSave(); }},
        {kFileSaveAs, [&files] { files.onFileSaveAs(); }},
        {kImportSgf, [&files] { files.onImportSgf(); }},
        {kExportSgf, [&files] { files.onExportSgf(); }},
        {kFilePrint, [this] { onFilePrint(); }},
        {kFilePrintPreview, [this] { onFilePrintPreview(); }},
        {kFilePrintSetup, [this] { onFilePrintSetup(); }},
        {kAppExit, [this] { close(); }},

        {kPass, [&view] { view.onPass(); }},
        {kPassToEight, [&view] { view.onPassToEight(); }},
        {kConditionalChange, [&view] { view.onConditionalChange(); }},
        {kRightClickRemoval, [&view] { view.onRightClickRemoval(); }},
        {kCount, [this] { onCount(); }},
        {kOpponentMove, [this] { game_.opponentMove(); }},

        {kBackOne, [&view] { view.onBackOne(); }},
        {kForwardOne, [&view] { view.onForwardOne(); }},
        {kBackTen, [&view] { view.onBackTen(); }},
        {kForwardTen, [&view] { view.onForwardTen(); }},
        {kToStart, [&view] { view.onToStart(); }},
        {kToEnd, [&view] { view.onToEnd(); }},

        {kBoard9, [&files] { files.onBoardSize(9); }},
        {kBoard13, [&files] { files.onBoardSize(13); }},
        {kBoard19, [&files] { files.onBoardSize(19); }},
        {kSwitchPlayMode, [&view] { view.onSwitchPlayMode(); }},
        {kHoloSwitch, [&view] { view.onHoloSwitch(); }},
        {kMysticPattern, [&view] { view.onMysticPatternSwitch(); }},
        {kThinkOneSecond, [this] { game_.chooseThinkingTime(std::chrono::seconds(1)); }},
        {kThinkThreeSeconds, [this] { game_.chooseThinkingTime(std::chrono::seconds(3)); }},
        {kThinkTenSeconds, [this] { game_.chooseThinkingTime(std::chrono::seconds(10)); }},

        {kNumbersOff, [&view] { view.onNumbersOff(); }},
        {kNumberLastMove, [&view] { view.onNumberLastMove(); }},
        {kNumbersLastTen, [&view] { view.onNumberLastTen(); }},
        {kNumbersAll, [&view] { view.onNumberAll(); }},
        {kViewToolbar, [this] {
             const bool show = toolBar_->isHidden();
             toolBar_->setVisible(show);
             playToolBar_->setVisible(show);
         }},
        {kViewStatusBar, [this] { statusBar()->setVisible(statusBar()->isHidden()); }},
    };

    const GameInPlay& game = game_;
    const auto back = [&game] { return game.canGoBack(); };
    const auto forward = [&game] { return game.canGoForward(); };
    // While the game is busy, every command that changes the game, its record, the play mode or
    // the engine is shut, and so is printing.
    const auto idle = [&game] { return game.idle(); };
    stateRules_ = {
        {kFileSave, [&game] { return game.canSave(); }},
        {kBackOne, back},
        {kBackTen, back},
        {kToStart, back},
        {kForwardOne, forward},
        {kForwardTen, forward},
        {kToEnd, forward},
    };
    for (const int commandId :
         {kFileNew, kFileOpen, kFileSaveAs, kImportSgf, kExportSgf, kFilePrint, kFilePrintPreview,
          kFilePrintSetup, kPass, kPassToEight, kConditionalChange, kRightClickRemoval, kCount, kOpponentMove, kBoard9,
          kBoard13, kBoard19, kSwitchPlayMode, kOpponentGnuGo, kOpponentBuiltin, kThinkOneSecond,
          kThinkThreeSeconds, kThinkTenSeconds})
        stateRules_.emplace(commandId, idle);
}

void CMainFrame::setCommandHandler(int commandId, std::function<void()> handler) {
    handlers_[commandId] = std::move(handler);
    updateCommandStates();
}

QAction* CMainFrame::createAction(int commandId, const QString& text) {
    auto* action = new QAction(text, this);
    if (const char* texts = commandText(commandId)) {
        const QString both = QString::fromUtf8(texts);
        const qsizetype newline = both.indexOf(QLatin1Char('\n'));
        action->setStatusTip(newline < 0 ? both : both.left(newline));
        if (newline >= 0) action->setToolTip(both.mid(newline + 1));
    }
    connect(action, &QAction::triggered, this, [this, commandId] { runCommand(commandId); });
    actions_[commandId].push_back(action);
    return action;
}

QAction* CMainFrame::action(int commandId) const {
    const auto found = actions_.find(commandId);
    return found == actions_.end() || found->second.empty() ? nullptr : found->second.front();
}

bool CMainFrame::isCommandEnabled(int commandId) const {
    if (!handlers_.count(commandId)) return false;
    const auto rule = stateRules_.find(commandId);
    return rule == stateRules_.end() || rule->second();
}

void CMainFrame::runCommand(int commandId) {
    if (!isCommandEnabled(commandId)) return;
    handlers_.at(commandId)();
    updateCommandStates();
}

void CMainFrame::updateCommandStates() {
    for (const auto& [commandId, list] : actions_) {
        const bool enabled = isCommandEnabled(commandId);
        for (QAction* action : list) action->setEnabled(enabled);
    }
    // A disabled command's keys fall through to the board, which ignores them.
    for (const auto& [commandId, keyAction] : keyActions_)
        keyAction->setEnabled(isCommandEnabled(commandId));
    if (QAction* toolbarToggle = action(kViewToolbar))
        toolbarToggle->setChecked(toolBar_ && !toolBar_->isHidden());
    if (QAction* statusToggle = action(kViewStatusBar))
        statusToggle->setChecked(!statusBar()->isHidden());
    // The mode command (menu item and toolbar button) shows the mode it has switched on.
    for (QAction* modeAction : actions_[kSwitchPlayMode]) {
        modeAction->setCheckable(true);
        modeAction->setChecked(game_.playingMachine());
    }
    // The radio items show the opponent chosen (named as the menu names it) and its time.
    const Opponent* chosen = game_.chosenOpponent();
    for (const int id : {kOpponentGnuGo, kOpponentBuiltin})
        for (QAction* choice : actions_[id])
            choice->setChecked(chosen && choice->text() == QString::fromUtf8(chosen->name()));
    for (const auto& [id, seconds] : {std::pair{kThinkOneSecond, 1}, std::pair{kThinkThreeSeconds, 3},
                                      std::pair{kThinkTenSeconds, 10}})
        for (QAction* choice : actions_[id])
            choice->setChecked(game_.thinkingTime() == std::chrono::seconds(seconds));
    if (nextStonePane_) nextStonePane_->setText(view_->nextStoneText());
    if (messagePane_) {
        if (game_.engineStartFailed())
            messagePane_->setText(QString::fromUtf8(
                game_.opponentInstalled() ? kEngineMissingPrompt : kEngineNotInstalledPrompt));
        else
            messagePane_->setText(notice_.isEmpty() ? QString::fromUtf8(kIdlePrompt) : notice_);
    }
}

// --- menus, toolbar, keys, status bar ---------------------------------------------------------

void CMainFrame::buildMenus() {
    for (const MenuDefinition& definition : menuBarTable()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(definition.title));
        // The states are brought up to date whenever a menu opens.
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::updateCommandStates);
        std::map<std::string, QMenu*> submenus;
        for (const MenuItem& item : definition.items) {
            if (item.id == 0) {
                menu->addSeparator();
                continue;
            }
            QAction* action = createAction(item.id, QString::fromUtf8(item.text));
            if (item.id == kViewToolbar || item.id == kViewStatusBar) action->setCheckable(true);
            if (!item.submenu) {
                menu->addAction(action);
                continue;
            }
            QMenu*& submenu = submenus[item.submenu];
            if (!submenu) {
                submenu = menu->addMenu(QString::fromUtf8(item.submenu));
                connect(submenu, &QMenu::aboutToShow, this, &CMainFrame::updateCommandStates);
                (new QActionGroup(submenu))->setExclusive(true);
            }
            action->setCheckable(true);
            submenu->findChild<QActionGroup*>()->addAction(action);
            submenu->addAction(action);
        }
    }
}

void CMainFrame::buildToolBar() {
    const auto newBar = [this](const char* name) {
        auto* bar = new QToolBar(QStringLiteral("Quelda"), this);
        bar->setObjectName(QString::fromUtf8(name));
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setIconSize(QSize(kToolbarButtonWidth, kToolbarButtonHeight));
        addToolBar(Qt::TopToolBarArea, bar);
        return bar;
    };
    toolBar_ = newBar("mainToolBar");
    // The play buttons have a bar of their own, which goes to a second row when the window is
    // too narrow for both: they never hide behind an overflow arrow.
    playToolBar_ = newBar("playToolBar");

    const QPixmap strip(QStringLiteral(":/toolbar/toolbar.png"));
    const QPixmap strip2x(QStringLiteral(":/toolbar/toolbar@2x.png"));
    int image = 0;
    QToolBar* bar = toolBar_;
    for (const ToolbarItem& item : toolbarTable()) {
        if (item.id == kPass) bar = playToolBar_;
        if (item.id == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* action = this->action(item.id);
        if (!action) {
            // A command with a button but no menu item is named by its tooltip.
            action = createAction(item.id, QString());
            action->setText(action->toolTip());
        }
        action->setIcon(toolbarIcon(strip, strip2x, image++));
        // Menu items keep their text only; the pictures belong to the toolbar.
        action->setIconVisibleInMenu(false);
        bar->addAction(action);
        // A screen reader names the button as the menu item reads, without its keys.
        if (QWidget* button = bar->widgetForAction(action)) button->setAccessibleName(toolButtonName(action->text()));
    }
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    arrangeToolBars();
}

void CMainFrame::arrangeToolBars() {
    if (!toolBar_ || !playToolBar_) return;
    // Side by side while both fit, the play bar on a row of its own below otherwise.
    const int bothWide = toolBar_->sizeHint().width() + playToolBar_->sizeHint().width();
    const bool twoRows = width() < bothWide;
    if (twoRows == toolBarBreak(playToolBar_)) return;
    if (twoRows)
        insertToolBarBreak(playToolBar_);
    else
        removeToolBarBreak(playToolBar_);
}

void CMainFrame::buildKeys() {
    // The keys live on actions of their own: a menu item would print its action's key after its
    // text, and the menu texts are to be shown exactly as they are.
    std::map<int, QList<QKeySequence>> keysOfCommand;
    for (const KeyBinding& binding : keyTable()) keysOfCommand[binding.id].append(binding.keys);
    for (const auto& [commandId, keys] : keysOfCommand) {
        auto* keyAction = new QAction(this);
        keyAction->setShortcuts(keys);
        keyAction->setShortcutContext(Qt::WindowShortcut);
        connect(keyAction, &QAction::triggered, this, [this, id = commandId] { runCommand(id); });
        addAction(keyAction);
        keyActions_[commandId] = keyAction;
    }
}

QAction* CMainFrame::keyAction(int commandId) const {
    const auto found = keyActions_.find(commandId);
    return found == keyActions_.end() ? nullptr : found->second;
}

void CMainFrame::buildStatusBar() {
    messagePane_ = new MessagePane(QString::fromUtf8(kIdlePrompt), this);
    // A normal widget: highlighted items' prompts cover it and "就绪" returns after them.
    statusBar()->addWidget(messagePane_, 1);
    // Permanent: hover texts of menus and buttons cover the message pane, never this one.
    busyPane_ = new QLabel(this);
    busyPane_->setObjectName(QStringLiteral("busyPane"));
    busyPane_->hide();
    statusBar()->addPermanentWidget(busyPane_);
    // A permanent pane: prompts and notices never cover what the next click places.
    nextStonePane_ = new QLabel(view_->nextStoneText(), this);
    statusBar()->addPermanentWidget(nextStonePane_);
    lockIndicators_ = new LockIndicators(*statusBar());
}

// --- printing ---------------------------------------------------------------------------------

QPrinter& CMainFrame::printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void CMainFrame::onFilePrint() {
    if (prompts.choosePrinter && prompts.choosePrinter(printer())) printBoard(*view_, printer());
}

void CMainFrame::onFilePrintPreview() {
    if (!prompts.previewPrint) return;
    prompts.previewPrint(printer(), [this](QPrinter& target) { printBoard(*view_, target); });
}

void CMainFrame::onFilePrintSetup() {
    if (prompts.setUpPage) prompts.setUpPage(printer());
}

QMenu* CMainFrame::createPopupMenu() {
    // The toolbar is shown and hidden by 工具栏(&T) in the view menu only.
    return nullptr;
}

// --- closing ----------------------------------------------------------------------------------

void CMainFrame::closeEvent(QCloseEvent* event) {
    // A walk through the record is not worth waiting for: it stops on the whole position shown.
    game_.cancelLongWork();
    // Nor is the built-in opponent's search: its turn is dropped, and taken up again should the
    // window stay.
    game_.dropOpponentTurn();
    // Nothing else goes while the game is busy (GNU Go's turn, an engine's start or stop, each
    // within its bound): the window closes once it is idle again.
    if (!game_.idle()) {
        closeWhenIdle_ = true;
        event->ignore();
        return;
    }
    if (!closeConfirmed_) {
        if (!fileCommands_.saveModified()) {
            game_.resumeOpponentTurn();
            event->ignore();
            return;
        }
        closeConfirmed_ = true;
    }
    // A running engine says goodbye first, within its bound; the window closes after it.
    if (game_.stopOpponent() == CommandOutcome::Done) {
        closeWhenIdle_ = true;
        event->ignore();
        return;
    }
    closeConfirmed_ = false;   // a window shown again asks again
    event->accept();
}

} // namespace quelda
