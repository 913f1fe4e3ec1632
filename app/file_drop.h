#pragma once
// Files dropped on the main window: one record (.dvk) opens as the Open command would, one SGF
// file (.sgf) is imported as the Import SGF command would; anything else is refused with a
// message and changes nothing.

#include <QObject>
#include <QString>

class QMimeData;

namespace quelda {

class CMainFrame;

inline constexpr const char* kDropRefused =
    "只能拖入一个棋谱文件(*.dvk)或一个SGF文件(*.sgf)。";

enum class DropKind { Record, Sgf, Refused };

struct DroppedFile {
    DropKind kind = DropKind::Refused;
    QString path;   // empty when refused
};

// What a drop carries: exactly one local file (not a folder) named .dvk or .sgf, in any case.
DroppedFile classifyDrop(const QMimeData& data);

// Makes the frame accept drops and handles them. The file is opened just after the drop has
// finished, so the program that the file was dragged from is not kept waiting by a question.
class FileDrop : public QObject {
    Q_OBJECT

public:
    // A child of `frame`, which deletes it.
    explicit FileDrop(CMainFrame& frame);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openDropped(const DroppedFile& file);
    // While GNU Go thinks nothing is dropped: the game takes no file then.
    bool engineBusy() const;

    CMainFrame& frame_;
    // While GNU Go is thinking the game must not change under it: drops are not taken.
};

} // namespace quelda
