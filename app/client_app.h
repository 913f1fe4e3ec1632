#pragma once
// The application object: the one game and its window, start-up from the command line, and
// the two commands that belong to the program rather than the game (about and help).

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace quelda {

class CClientDoc;
class CMainFrame;
class GameInPlay;
class BuiltinOpponent;
class GnuGoOpponent;
class HelpWindow;

class CClientApp : public QObject {
    Q_OBJECT

public:
    CClientApp();
    ~CClientApp() override;

    // `arguments` as the program got them, its own name first. With a file name after it that
    // record is opened at the empty board, otherwise a new game starts. False when the named
    // file could not be opened (its message has been shown): the program ends.
    bool start(const QStringList& arguments);
    // The same with the arguments as the system passed them: a file name that is not UTF-8
    // keeps its bytes and still opens.
    bool start(const std::vector<std::string>& arguments);
    // Shows the window in its normal state and paints it at once.
    void showWindow();

    GameInPlay& game() const { return *game_; }
    const CClientDoc& document() const;
    GnuGoOpponent& opponent() const { return *opponent_; }
    BuiltinOpponent& builtinOpponent() const { return *builtin_; }
    CMainFrame& frame() const { return *frame_; }

    void onAbout();
    // Shows the help window, the same one every time; nullptr until the first help command.
    void onHelpDocument();
    HelpWindow* helpWindow() const;

private:
    // Declared in this order: the game goes before its opponent, the window before both.
    std::unique_ptr<GnuGoOpponent> opponent_;
    std::unique_ptr<BuiltinOpponent> builtin_;
    std::unique_ptr<GameInPlay> game_;
    std::unique_ptr<CMainFrame> frame_;
    QPointer<HelpWindow> helpWindow_;   // a child of the frame, which deletes it
};

} // namespace quelda
