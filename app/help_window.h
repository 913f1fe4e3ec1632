#pragma once
// The help page, shown in a window of the program: the page is compiled into the program and read
// straight from its resources, so nothing is written to disk and no browser is needed.

#include <QWidget>

class QTextBrowser;

namespace quelda {

// Resource path of the help page.
inline constexpr const char* kHelpPage = "qrc:/help/Quelda.html";

class HelpWindow : public QWidget {
    Q_OBJECT

public:
    // A window of its own (not a child area) that `owner` keeps; it closes with the owner.
    explicit HelpWindow(QWidget* owner = nullptr);

    QTextBrowser& browser() const { return *browser_; }

private:
    QTextBrowser* browser_;
};

} // namespace quelda
