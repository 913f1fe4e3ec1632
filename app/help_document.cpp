#include "help_document.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

// Outside the namespace: the resource's registration function is a global one.
static void registerHelpResource() { Q_INIT_RESOURCE(help); }

namespace quelda {

namespace {

const QString kHelpResource = QStringLiteral(":/help/Quelda.html");
const QString kHelpFileName = QStringLiteral("Quelda.html");

} // namespace

QUrl writeHelpDocument(const QString& directory) {
    // The page lives in this library's resources, which a static library must register itself.
    registerHelpResource();
    if (!QDir().mkpath(directory)) return {};
    QFile source(kHelpResource);
    if (!source.open(QIODevice::ReadOnly)) return {};
    const QString target = QDir(directory).filePath(kHelpFileName);
    QFile out(target);
    // Written afresh every time, so the page always matches the running program.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    if (out.write(source.readAll()) < 0) return {};
    out.close();
    return QUrl::fromLocalFile(target);
}

QString helpDocumentDirectory() {
    // One folder per user: the temporary directory may be shared.
    const QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    return QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
        .filePath(QStringLiteral("quelda-help-") + user);
}

} // namespace quelda
