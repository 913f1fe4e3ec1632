// The about box, the help page and printing.
#include <QDir>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>

#include "app/about_box.h"
#include "app/board_printing.h"
#include "app/help_window.h"
#include "tests/app/app_fixture.h"

namespace quelda::test {
namespace {

using namespace cmd;

// Runs the help, about and print commands through the window and checks what each leaves behind: a
// help window, a shown box, a PDF file. The about box is also built directly to inspect its labels
// and button. The help test points the temporary folder at an empty one before the command runs,
// looks into it at the end and then restores the variable.
TEST_F(AppTest, HelpShowsTheBundledPageInAWindowWithoutWritingAFile) {
    // Any file the help command wrote would land in the temporary folder.
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QByteArray previousTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temporary.path().toUtf8());
    ASSERT_EQ(QDir::tempPath(), QDir(temporary.path()).canonicalPath());

    frame().runCommand(kHelpDocument);
    HelpWindow* help = app.helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->isWindow());
    EXPECT_EQ(help->browser().source(), QUrl(QString::fromLatin1(kHelpPage)));
    EXPECT_EQ(help->windowTitle(), QString::fromUtf8("奥澜围棋Quelda4.1 帮助文档"));
    const QString text = help->browser().toPlainText();
    for (const char* topic : {"玄子禁手!紧气式提吃!", "玄子禁手!变属性式提吃!", "玄子禁手!彼方一气眼!",
                              "玄子禁手!彼方虎口!", "玄子条件变黑白", "虚着到尾数第8手", "后退一手"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(topic))) << topic;

    // Asked again, the same window comes to the front.
    help->close();
    frame().runCommand(kHelpDocument);
    EXPECT_EQ(app.helpWindow(), help);
    EXPECT_TRUE(help->isVisible());

    EXPECT_TRUE(QDir(temporary.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    if (previousTemp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", previousTemp);
}

TEST_F(AppTest, AboutCommandShowsTheAboutBox) {
    frame().runCommand(kAppAbout);
    EXPECT_TRUE(aboutShown);
}

TEST(AboutBox, CarriesItsCaptionVersionLicenceAndOkButton) {
    AboutBox box;
    EXPECT_EQ(box.windowTitle(), QString::fromUtf8("关于奥澜围棋Quelda(澄岭围棋/Ostrahn)"));
    QStringList texts;
    bool hasIcon = false;
    for (QLabel* label : box.findChildren<QLabel*>()) {
        texts << label->text();
        hasIcon = hasIcon || !label->pixmap().isNull();
        // The licence's lines are shown whole, inside the box.
        if (label->wordWrap()) {
            // heightForWidth gives the height the wrapped text needs at the label's present width;
            // a label lower than that would cut lines off.
            EXPECT_LE(label->heightForWidth(label->width()), label->height());
            EXPECT_LE(label->geometry().right(), box.width());
        }
    }
    EXPECT_TRUE(hasIcon);
    EXPECT_TRUE(texts.contains(QString::fromUtf8("奥澜围棋Quelda4.1版")));
    EXPECT_TRUE(texts.contains(QString::fromUtf8(
        "本程序是自由软件，按 GNU 通用公共许可证（GPL）第 3 版或（任选）更新的版本发布，不提供任何担保。")));
    // Exactly one button is required before the first is used, so an added button stops the test
    // here.
    const auto buttons = box.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), QString::fromUtf8("确定"));
    EXPECT_TRUE(buttons[0]->isDefault());
    // The box is never run as a dialog; the click alone must accept it and set the result.
    buttons[0]->click();
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

TEST_F(AppTest, PrintingPutsTheBoardPictureOnThePage) {
    click(5, 5);
    const QString pdfPath = path("board.pdf");
    // The printer choice is answered here in place of a dialog: output goes to a PDF file, and
    // true lets the printing go ahead. The path is captured by reference, which holds because the
    // key press below prints while it is still in scope.
    frame().prompts.choosePrinter = [&pdfPath](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        return true;
    };
    key(Qt::Key_P, Qt::ControlModifier);
    QFile pdf(pdfPath);
    // The file is opened right after the key press, so printing has to be finished by the time the
    // command returns.
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A blank page holds no image.
    EXPECT_TRUE(pdf.readAll().contains("/Subtype /Image"));
}

} // namespace
} // namespace quelda::test
