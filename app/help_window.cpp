#include "app/help_window.h"

#include <QTextBrowser>
#include <QVBoxLayout>

// Outside the namespace: the resource's registration function is a global one.
static void registerHelpResource() { Q_INIT_RESOURCE(help); }

namespace quelda {

namespace {

constexpr int kWindowWidth = 760;
constexpr int kWindowHeight = 680;

} // namespace

HelpWindow::HelpWindow(QWidget* owner)
    : QWidget(owner, Qt::Window), browser_(new QTextBrowser(this)) {
    // The page lives in this library's resources, which a static library must register itself.
    registerHelpResource();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    // The page's own links are anchors within it; anything else goes to the desktop's browser.
    browser_->setOpenExternalLinks(true);
    browser_->setSource(QUrl(QString::fromLatin1(kHelpPage)));
    setWindowTitle(browser_->documentTitle());
    resize(kWindowWidth, kWindowHeight);
}

} // namespace quelda
