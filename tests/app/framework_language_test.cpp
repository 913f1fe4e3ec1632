// The framework's own texts are Chinese whatever the session's locale (main() of these tests
// sets them up as the program's does; ctest runs them under the machine's locale, C or English).
#include <QDate>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace quelda::test {
namespace {

// Checks texts that Qt supplies itself, first on message box buttons and locale formatting, then
// in the model behind a file list. No window of the program is needed, as the translations and
// locale are already set up when the tests start.
TEST(FrameworkTexts, MessageBoxButtonsAndDatesAreChinese) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quelda"), QStringLiteral("?"),
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QString::fromUtf8("确定"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QString::fromUtf8("取消"));
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QString::fromUtf8("是(&Y)"));
    // Both are checked because code may ask for the default locale or for the system's, and
    // setting the first does not by itself change the second.
    for (const QLocale& locale : {QLocale(), QLocale::system()}) {
        EXPECT_EQ(locale.toString(QDate(2026, 3, 1), QStringLiteral("MMMM")), QString::fromUtf8("三月"));
        EXPECT_EQ(locale.formattedDataSize(5), QString::fromUtf8("5 字节"));
    }
}

TEST(FrameworkTexts, TheFileDialogsListShowsSizesAndTypesInChinese) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("game.dvk")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("12345");
    file.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("games")));

    QFileSystemModel model;
    const QModelIndex root = model.setRootPath(dir.path());
    // The model reads the folder in the background, so the event loop runs until both entries
    // appear, for at most 200 waits of 10 ms, about two seconds.
    for (int round = 0; round < 200 && model.rowCount(root) < 2; ++round) QTest::qWait(10);
    ASSERT_EQ(model.rowCount(root), 2);
    const QModelIndex record = model.index(file.fileName());
    const QModelIndex folder = model.index(dir.filePath(QStringLiteral("games")));
    // Column 1 holds the size, here of the five bytes written above; column 2 holds the type and
    // column 3 the modification date.
    EXPECT_EQ(model.index(record.row(), 1, root).data().toString(), QString::fromUtf8("5 字节"));
    EXPECT_EQ(model.index(folder.row(), 2, root).data().toString(), QString::fromUtf8("文件夹"));
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), QString::fromUtf8("修改日期"));
}

} // namespace
} // namespace quelda::test
