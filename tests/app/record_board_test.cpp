// Records of 13 and 19 lines opened on the 9-line board of a new window find their board; SGF
// imports say how many moves they appended; the first window fits the screen.
#include <QLabel>
#include <QHelpEvent>
#include <QStatusBar>

#include "app/first_window_size.h"
#include "record/sgf.h"
#include "tests/app/app_fixture.h"

namespace quelda::test {
namespace {

using namespace cmd;

// Isolated stones on every third line of an N-line board, the far corner included (nothing is
// ever captured), then a pass of that board.
MoveList spreadRecord(int lines) {
    MoveList moves;
    for (int column = 1; column <= lines; column += 3)
        for (int row = 1; row <= lines; row += 3) moves.push_back({column, row});
    moves.push_back({lines + 2, lines + 1});
    return moves;
}

class RecordBoardTest : public AppTest {
protected:
    QString writeSgf(const char* name, const QByteArray& text) {
        const QString file = path(name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
        return file;
    }
    // After End every recorded stone stands at its point of the board the record opened on.
    void expectWholeGameOn(int lines, const MoveList& moves) {
        EXPECT_EQ(doc().boardSize(), lines);
        EXPECT_EQ(doc().moveCount(), 0);
        EXPECT_EQ(doc().moveList(), moves);
        EXPECT_EQ(frame().messagePane()->text(),
                  QString::fromUtf8(kBoardSizeFittedNotice).arg(lines));
        frame().runCommand(kToEnd);
        ASSERT_EQ(doc().moveCount(), static_cast<int>(moves.size()));
        for (size_t i = 0; i + 1 < moves.size(); ++i)
            EXPECT_NE(doc().displayBoard().at(moves[i]), kEmpty) << moves[i].column << "," << moves[i].row;
        EXPECT_FALSE(doc().recordModified());
    }
};

TEST_F(RecordBoardTest, LargerRecordsOpenOnTheirOwnBoardFromTheCommandLineAndTheMenu) {
    for (const int lines : {13, 19}) {
        SCOPED_TRACE(lines);
        const MoveList moves = spreadRecord(lines);
        const QString record = writeRecord(lines == 13 ? "thirteen.dvk" : "nineteen.dvk", moves);

        view().onBoardSize(9);
        ASSERT_TRUE(app.start(QStringList{QStringLiteral("quelda"), record}));
        expectWholeGameOn(lines, moves);

        // From the menu, after the save question for the game on the board.
        view().onBoardSize(9);
        click(5, 5);
        answers = {SaveAnswer::No};
        filesToOpen = {record};
        frame().runCommand(kFileOpen);
        EXPECT_EQ(savePrompts.size(), lines == 13 ? 1u : 2u);
        expectWholeGameOn(lines, moves);
    }
    EXPECT_TRUE(fileMessages.empty());
}

TEST_F(RecordBoardTest, RecordsThatFitOrFitNoBoardOpenOnTheBoardAsItIs) {
    view().onBoardSize(13);
    const MoveList nine = {{3, 3}, {9, 9}, {11, 10}};   // a 9-line record, pass included
    filesToOpen = {writeRecord("nine.dvk", nine)};
    frame().runCommand(kFileOpen);
    EXPECT_EQ(doc().boardSize(), 13);
    EXPECT_EQ(doc().moveList(), nine);
    EXPECT_EQ(frame().messagePane()->text(), QString::fromUtf8(kIdlePrompt));

    const MoveList damaged = {{3, 3}, {40, 2}};
    filesToOpen = {writeRecord("damaged.dvk", damaged)};
    frame().runCommand(kFileOpen);
    EXPECT_EQ(doc().boardSize(), 13);
    EXPECT_EQ(doc().moveList(), damaged);
}

TEST_F(RecordBoardTest, ImportSaysHowManyMovesItAppendedAndShowsTheRecordGrown) {
    click(5, 5);
    filesToOpen = {writeSgf("two.sgf", QByteArray::fromStdString(exportSgf({{3, 3}, {7, 7}}, 9)))};
    frame().runCommand(kImportSgf);
    EXPECT_EQ(frame().messagePane()->text(),
              QString::fromUtf8(kMovesImportedNotice).arg(2));
    EXPECT_EQ(doc().moveList(), (MoveList{{5, 5}, {3, 3}, {7, 7}}));
    EXPECT_TRUE(enabled(kForwardOne));
    EXPECT_EQ(frame().nextStonePane()->text(), QString::fromUtf8("下一手：白（第2手）"));
}

TEST_F(RecordBoardTest, AnSgfImportBeyondTheBoardSwitchesAnEmptyGameAndIsRefusedInAPlayedOne) {
    const QString sgf = writeSgf("thirteen.sgf", "(;SZ[13];B[gg];W[mm])");

    click(5, 5);
    filesToOpen = {sgf};
    frame().runCommand(kImportSgf);
    ASSERT_EQ(fileMessages.size(), 1u);
    EXPECT_EQ(fileMessages[0], QString::fromUtf8("SGF文件中的着手超出当前的9路棋盘，而当前棋局已有着手，"
                                                 "未导入。请新建棋局后再导入。"));
    EXPECT_EQ(doc().boardSize(), 9);
    EXPECT_EQ(doc().moveList(), (MoveList{{5, 5}}));

    view().onBoardSize(9);
    filesToOpen = {sgf};
    frame().runCommand(kImportSgf);
    EXPECT_EQ(fileMessages.size(), 1u);
    EXPECT_EQ(doc().boardSize(), 13);
    EXPECT_EQ(doc().moveList(), (MoveList{{7, 7}, {13, 13}}));
    EXPECT_EQ(frame().messagePane()->text(),
              QString::fromUtf8(kMovesImportedNotice).arg(2) + QString::fromUtf8("；") +
                  QString::fromUtf8(kBoardSizeFittedNotice).arg(13));
}

// The import's notice that it also switched the board is longer than the pane at the window's
// first width: the pane cuts it where it no longer fits and its tooltip shows it whole.
TEST_F(RecordBoardTest, ALongNoticeIsCutToThePaneAndShownWholeInItsTooltip) {
    filesToOpen = {writeSgf("thirteen.sgf", "(;SZ[13];B[gg];W[mm];B[aa];W[ab];B[ac])")};
    frame().runCommand(kImportSgf);
    const QString whole = QString::fromUtf8(kMovesImportedNotice).arg(5) + QString::fromUtf8("；") +
                          QString::fromUtf8(kBoardSizeFittedNotice).arg(13);
    MessagePane& pane = *frame().messagePane();
    // The tooltip the pane shows when the pointer rests on it.
    const auto tooltip = [&] {
        QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), pane.mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(&pane, &help);
        return pane.toolTip();
    };
    struct Width {
        int width;
        bool cut;
    };
    for (const Width w : {Width{frame().width(), true}, Width{1400, false}}) {
        SCOPED_TRACE(w.width);
        frame().resize(w.width, frame().height());
        QApplication::processEvents();
        EXPECT_EQ(pane.text(), whole);
        EXPECT_LE(pane.fontMetrics().horizontalAdvance(pane.shownText()), pane.contentsRect().width());
        if (w.cut) {
            EXPECT_TRUE(pane.shownText().endsWith(QChar(0x2026))) << pane.shownText().toStdString();
            EXPECT_TRUE(whole.startsWith(pane.shownText().chopped(1)));
            EXPECT_EQ(tooltip(), whole);
        } else {
            EXPECT_EQ(pane.shownText(), whole);
            EXPECT_EQ(tooltip(), QString());
        }
        // The window never grows to hold the text.
        EXPECT_EQ(frame().width(), w.width);
    }
}

TEST(FirstWindowSize, TodaysSizeWhereTheScreenHasRoomElseTheLargestThatFits) {
    const QSize picture(600, 632);
    const QSize bars(0, 76);
    struct Case {
        const char* what;
        QSize available;
        QSize decoration;
        double scale;
    };
    const Case cases[] = {
        {"a large screen", {1920, 1050}, {0, 0}, 1.0},
        {"just room", {600, 708}, {0, 0}, 1.0},
        {"a laptop with a panel", {1366, 700}, {0, 0}, 624.0 / 632},
        {"the same with a title bar", {1366, 700}, {2, 30}, 594.0 / 632},
        {"1024 high at 1.5", {1365, 682}, {0, 0}, 606.0 / 632},
        {"narrow", {450, 900}, {0, 0}, 0.75},
        {"tiny: half is the least", {200, 200}, {0, 0}, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowLayout layout{picture, bars, c.decoration};
        const double scale = firstViewScale(layout, c.available);
        EXPECT_DOUBLE_EQ(scale, c.scale);
        const QSize window = windowSizeAt(layout, scale);
        if (scale > 0.5) {
            EXPECT_LE(window.height() + c.decoration.height(), c.available.height());
            EXPECT_LE(window.width() + c.decoration.width(), c.available.width());
        }
    }
}

} // namespace
} // namespace quelda::test
