// Files dropped on the window: a record opens, an SGF file is imported, anything else is refused.
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QLabel>

#include "app/file_drop.h"
#include "record/sgf.h"
#include "tests/app/app_fixture.h"

namespace quelda::test {
namespace {

using namespace cmd;

QMimeData* urlsOf(const QList<QUrl>& urls) {
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

class DropTest : public AppTest {
protected:
    // Drags `urls` over the board and drops them, then lets the deferred opening run.
    // Returns whether the drag was taken when it entered the window.
    bool drop(const QList<QUrl>& urls) {
        std::unique_ptr<QMimeData> data(urlsOf(urls));
        const QPoint over = view().mapTo(&frame(), QPoint(300, 300));
        QDragEnterEvent enter(over, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&frame(), &enter);
        QDropEvent dropped(QPointF(over), Qt::CopyAction | Qt::MoveAction, data.get(),
                           Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frame(), &dropped);
        // Whatever the source proposed, the file is copied, never moved away.
        if (dropped.isAccepted()) {
            EXPECT_EQ(dropped.dropAction(), Qt::CopyAction);
        }
        QApplication::processEvents();
        return enter.isAccepted();
    }
    static QUrl local(const QString& file) { return QUrl::fromLocalFile(file); }

    QString writeSgf(const char* name, const MoveList& moves) const {
        const QString file = path(name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray::fromStdString(exportSgf(moves, 9)));
        return file;
    }
};

TEST_F(DropTest, ARecordOpensAfterTheSaveQuestionAsTheOpenCommandWould) {
    EXPECT_TRUE(frame().acceptDrops());
    const QString record = writeRecord("dropped.dvk", distinctMoves(5));
    click(5, 5);

    answers = {SaveAnswer::Cancel};
    EXPECT_TRUE(drop({local(record)}));
    ASSERT_EQ(savePrompts.size(), 1u);
    EXPECT_EQ(doc().moveList(), (MoveList{{5, 5}}));   // Cancel keeps the game

    answers = {SaveAnswer::No};
    drop({local(record)});
    EXPECT_EQ(savePrompts.size(), 2u);
    EXPECT_EQ(doc().moveList(), distinctMoves(5));
    EXPECT_EQ(doc().moveCount(), 0);   // at the empty board, as Open leaves it
    EXPECT_EQ(QString::fromStdString(doc().pathName), record);
    EXPECT_TRUE(enabled(kForwardOne));
    EXPECT_TRUE(openRequests.empty());   // no file dialog
    EXPECT_TRUE(fileMessages.empty());

    // The record that is open already stays as it is, as with Open.
    view().onForwardOne();
    drop({local(record)});
    EXPECT_EQ(doc().moveCount(), 1);
}

TEST_F(DropTest, AnSgfFileIsImportedAsTheImportCommandWould) {
    click(5, 5);
    // Upper-case extensions count as well.
    const QString sgf = writeSgf("DROPPED.SGF", {{3, 3}, {7, 7}});
    drop({local(sgf)});
    EXPECT_TRUE(savePrompts.empty());   // an import keeps the game and adds to its end
    EXPECT_EQ(doc().moveList(), (MoveList{{5, 5}, {3, 3}, {7, 7}}));
    EXPECT_EQ(doc().moveCount(), 1);
    EXPECT_TRUE(enabled(kForwardOne));
    EXPECT_TRUE(fileMessages.empty());
    EXPECT_EQ(frame().messagePane()->text(),
              QString::fromUtf8(kMovesImportedNotice).arg(2));
}

TEST_F(DropTest, ANineteenLineRecordDroppedOnANineLineBoardOpensOnItsOwnBoard) {
    const MoveList moves = {{1, 1}, {19, 19}, {10, 10}, {21, 20}, {4, 16}};
    drop({local(writeRecord("big.dvk", moves))});
    EXPECT_EQ(doc().boardSize(), 19);
    EXPECT_EQ(doc().moveList(), moves);
    EXPECT_EQ(frame().messagePane()->text(),
              QString::fromUtf8(kBoardSizeFittedNotice).arg(19));
    view().onToEnd();
    for (const MovePoint p : {MovePoint{1, 1}, {19, 19}, {10, 10}, {4, 16}})
        EXPECT_NE(doc().displayBoard().at(p), kEmpty) << p.column << "," << p.row;
}

TEST_F(DropTest, AnythingElseIsRefusedAtOnceAndChangesNothing) {
    const QString record = writeRecord("a.dvk", distinctMoves(3));
    const QString other = writeRecord("b.dvk", distinctMoves(4));
    const QString text = path("notes.txt");
    QFile(text).open(QIODevice::WriteOnly);
    QDir(dir.path()).mkdir(QStringLiteral("folder.dvk"));
    click(5, 5);
    const MoveList before = doc().moveList();

    const std::vector<std::pair<const char*, QList<QUrl>>> refused{
        {"another extension", {local(text)}},
        {"two records", {local(record), local(other)}},
        {"a remote file", {QUrl(QStringLiteral("https://example.org/game.dvk"))}},
        {"a folder", {local(path("folder.dvk"))}},
        {"a missing file", {local(path("gone.dvk"))}},
    };
    for (const auto& [what, urls] : refused) {
        // Refused as the drag enters: no drop cursor.
        EXPECT_FALSE(drop(urls)) << what;
        EXPECT_EQ(doc().moveList(), before) << what;
        EXPECT_TRUE(doc().recordModified()) << what;
    }
    EXPECT_TRUE(savePrompts.empty());

    // A record that goes away while it is dragged is refused on the drop, with the message.
    const QString going = writeRecord("going.dvk", distinctMoves(2));
    std::unique_ptr<QMimeData> data(urlsOf({local(going)}));
    QDragEnterEvent entering(QPoint(300, 300), Qt::CopyAction, data.get(), Qt::LeftButton,
                             Qt::NoModifier);
    QApplication::sendEvent(&frame(), &entering);
    EXPECT_TRUE(entering.isAccepted());
    QFile::remove(going);
    fileMessages.clear();
    QDropEvent dropped(QPointF(300, 300), Qt::CopyAction, data.get(), Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(&frame(), &dropped);
    QApplication::processEvents();
    ASSERT_EQ(fileMessages.size(), 1u);
    EXPECT_EQ(fileMessages[0], QString::fromUtf8(kDropRefused));
    EXPECT_EQ(doc().moveList(), before);

    // Something that is no file at all is not even taken.
    QMimeData textOnly;
    textOnly.setText(QStringLiteral("game.dvk"));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &textOnly, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(&frame(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

} // namespace
} // namespace quelda::test
