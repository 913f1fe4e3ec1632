// Files dropped on the window: a record opens, an SGF file is imported, anything else is refused.
#include <QDir>
#include <QDropEvent>
#include <QMimeData>

#include "app_fixture.h"
#include "file_drop.h"
#include "sgf.h"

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
        if (dropped.isAccepted()) EXPECT_EQ(dropped.dropAction(), Qt::CopyAction);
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
    EXPECT_EQ(doc().moveList, (MoveList{{5, 5}}));   // Cancel keeps the game

    answers = {SaveAnswer::No};
    drop({local(record)});
    EXPECT_EQ(savePrompts.size(), 2u);
    EXPECT_EQ(doc().moveList, distinctMoves(5));
    EXPECT_EQ(doc().moveCount, 0);   // at the empty board, as Open leaves it
    EXPECT_EQ(QString::fromStdString(doc().pathName), record);
    EXPECT_TRUE(enabled(kForwardOne));
    EXPECT_TRUE(openRequests.empty());   // no file dialog
    EXPECT_TRUE(fileMessages.empty());

    // The record that is open already stays as it is, as with Open.
    view().onForwardOne();
    drop({local(record)});
    EXPECT_EQ(doc().moveCount, 1);
}

TEST_F(DropTest, AnSgfFileIsImportedAsTheImportCommandWould) {
    click(5, 5);
    // Upper-case extensions count as well.
    const QString sgf = writeSgf("DROPPED.SGF", {{3, 3}, {7, 7}});
    drop({local(sgf)});
    EXPECT_TRUE(savePrompts.empty());   // an import keeps the game and adds to its end
    EXPECT_EQ(doc().moveList, (MoveList{{5, 5}, {3, 3}, {7, 7}}));
    EXPECT_EQ(doc().moveCount, 1);
    EXPECT_TRUE(enabled(kForwardOne));
    EXPECT_TRUE(fileMessages.empty());
}

TEST_F(DropTest, AnythingElseIsRefusedWithAMessageAndChangesNothing) {
    const QString record = writeRecord("a.dvk", distinctMoves(3));
    const QString other = writeRecord("b.dvk", distinctMoves(4));
    const QString text = path("notes.txt");
    QFile(text).open(QIODevice::WriteOnly);
    QDir(dir.path()).mkdir(QStringLiteral("folder.dvk"));
    click(5, 5);
    const MoveList before = doc().moveList;

    const std::vector<std::pair<const char*, QList<QUrl>>> refused{
        {"another extension", {local(text)}},
        {"two records", {local(record), local(other)}},
        {"a remote file", {QUrl(QStringLiteral("https://example.org/game.dvk"))}},
        {"a folder", {local(path("folder.dvk"))}},
        {"a missing file", {local(path("gone.dvk"))}},
    };
    for (const auto& [what, urls] : refused) {
        fileMessages.clear();
        drop(urls);
        ASSERT_EQ(fileMessages.size(), 1u) << what;
        EXPECT_EQ(fileMessages[0], QString::fromUtf8(kDropRefused)) << what;
        EXPECT_EQ(doc().moveList, before) << what;
        EXPECT_TRUE(doc().recordModified) << what;
    }
    EXPECT_TRUE(savePrompts.empty());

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
