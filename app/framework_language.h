#pragma once
// The program speaks Chinese only, and so does the framework around it: Qt's dialogs, message
// box buttons, month names and file sizes are Chinese whatever the locale of the user's session.

#include <QByteArray>

class QCoreApplication;

namespace quelda {

// Qt reads the session's locale (QLocale::system(), which its file dialog uses for sizes and
// dates) from the environment once, while the application object is created. Made before the
// QApplication, this makes that locale Chinese (China); restore() puts the environment and
// the C library's locale back as they were, so that GNU Go and the C library see the session's.
class ChineseSessionLocale {
public:
    ChineseSessionLocale();
    ~ChineseSessionLocale() { restore(); }
    ChineseSessionLocale(const ChineseSessionLocale&) = delete;
    ChineseSessionLocale& operator=(const ChineseSessionLocale&) = delete;

    // After the QApplication was created.
    void restore();

private:
    bool restored_ = false;
    bool hadLcAll_ = false;
    QByteArray lcAll_;
};

// Chinese (China) as the default locale, Qt's own Simplified Chinese texts (qtbase_zh_CN from
// Qt's translations folder) and the few framework words that catalogue lacks (file types in
// the file dialog). False when Qt's catalogue is not installed; its texts then stay English.
bool useChineseFrameworkTexts(QCoreApplication& app);

} // namespace quelda
