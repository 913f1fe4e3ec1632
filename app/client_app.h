#pragma once
// The application object: the one document and its window, start-up from the command line, and
// the two commands that belong to the program rather than the game (about and help).

#include <QObject>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class QCoreApplication;
class QTranslator;

namespace quelda {

class CClientDoc;
class CMainFrame;

class CClientApp : public QObject {
    Q_OBJECT

public:
    CClientApp();
    ~CClientApp() override;

    // Loads Qt's own Simplified Chinese texts (dialog buttons, file dialogs) into `app`.
    // False when the translation files are not installed; the program then runs with
    // Qt's English texts.
    static bool loadFrameworkTranslations(QCoreApplication& app);

    // `arguments` as the program got them, its own name first. With a file name after it that
    // record is opened at the empty board, otherwise a new game starts. False when the named
    // file could not be opened (its message has been shown): the program ends.
    bool start(const QStringList& arguments);
    // The same with the arguments as the system passed them: a file name that is not UTF-8
    // keeps its bytes and still opens.
    bool start(const std::vector<std::string>& arguments);
    // Shows the window in its normal state and paints it at once.
    void showWindow();

    CClientDoc& document() const { return *doc_; }
    CMainFrame& frame() const { return *frame_; }

    void onAbout();
    void onHelpDocument();

private:
    std::unique_ptr<CClientDoc> doc_;
    std::unique_ptr<CMainFrame> frame_;
};

} // namespace quelda
