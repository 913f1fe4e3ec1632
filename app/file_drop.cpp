/*
 * Opens a record or imports an SGF file that the user drops on the window. An event filter on the
 * frame answers the drag events, and a drop is classified and then passed through the event queue
 * to openDropped(), which hands it to FileCommands. Nothing is taken while the game is not idle.
 */
#include "app/file_drop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "app/file_commands.h"
#include "app/main_frame.h"
#include "play/game_in_play.h"

namespace quelda {

// Takes exactly one existing local file and goes by its last suffix in any letter case: "Game.DVK"
// is a record. The contents are not read here.
DroppedFile classifyDrop(const QMimeData& data) {
    const QList<QUrl> urls = data.urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile()) return {};
    const QFileInfo file(urls.constFirst().toLocalFile());
    if (!file.isFile()) return {};
    const QString suffix = file.suffix().toLower();
    if (suffix == QLatin1String(kRecordSuffix)) return {DropKind::Record, file.filePath()};
    if (suffix == QLatin1String(kSgfSuffix)) return {DropKind::Sgf, file.filePath()};
    return {};
}

FileDrop::FileDrop(CMainFrame& frame) : QObject(&frame), frame_(frame) {
    // Drops on the board, the bars and the menu reach the frame: none of them takes drops itself.
    frame_.setAcceptDrops(true);
    frame_.installEventFilter(this);
}

bool FileDrop::engineBusy() const { return !frame_.game().idle(); }

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &frame_) return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Only what the drop would open is taken: anything else shows no drop cursor at all.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!engineBusy() && classifyDrop(*drag->mimeData()).kind != DropKind::Refused) {
            drag->setDropAction(Qt::CopyAction);   // never a move: the file stays where it is
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // Looser than the drag test: a drop with URLs of the wrong kind is accepted, so that
        // openDropped() can show the refusal message.
        if (engineBusy() || !drop->mimeData()->hasUrls()) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        const DroppedFile file = classifyDrop(*drop->mimeData());
        // Queued so that the drop event finishes before a save question can open. The file is
        // captured by value, as the event's data does not outlive the handler.
        QMetaObject::invokeMethod(this, [this, file] { openDropped(file); }, Qt::QueuedConnection);
        return true;
    }
    default: return false;
    }
}

void FileDrop::openDropped(const DroppedFile& file) {
    // Checked again, since the game may have become busy while the call was queued.
    if (engineBusy()) return;
    FileCommands& files = frame_.fileCommands();
    switch (file.kind) {
    case DropKind::Record: files.openChosenRecord(file.path); break;
    case DropKind::Sgf: files.importChosenSgf(file.path); break;
    case DropKind::Refused:
        if (frame_.prompts.showFileMessage)
            frame_.prompts.showFileMessage(QString::fromUtf8(kDropRefused));
        return;
    }
    frame_.updateCommandStates();
}

} // namespace quelda
