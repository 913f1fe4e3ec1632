#pragma once
// The help page ships inside the program; the help command writes it out as a file so that the
// desktop's browser can open it.

#include <QString>
#include <QUrl>

namespace quelda {

// Writes the help page into `directory` (created if missing) and returns the file's URL, or an
// empty URL when it cannot be written.
QUrl writeHelpDocument(const QString& directory);

// The directory the help command writes to: a folder of its own under the system's temporary
// directory.
QString helpDocumentDirectory();

} // namespace quelda
