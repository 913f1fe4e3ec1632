#include "app/framework_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>

namespace quelda {

namespace {

constexpr const char* kChineseLocale = "zh_CN.UTF-8";

// Words of Qt's file dialog that qtbase_zh_CN does not carry.
class MissingFrameworkTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        (void)disambiguation;
        (void)n;
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
        if (qstrcmp(sourceText, "Folder") == 0) return QString::fromUtf8("文件夹");
        if (qstrcmp(sourceText, "Drive") == 0) return QString::fromUtf8("驱动器");
        if (qstrcmp(sourceText, "Unknown") == 0) return QString::fromUtf8("未知");
        return {};
    }
};

} // namespace

ChineseSessionLocale::ChineseSessionLocale()
    : hadLcAll_(qEnvironmentVariableIsSet("LC_ALL")), lcAll_(qgetenv("LC_ALL")) {
    qputenv("LC_ALL", kChineseLocale);
}

void ChineseSessionLocale::restore() {
    if (restored_) return;
    restored_ = true;
    // Read now, while the environment still names Chinese; Qt keeps it from then on.
    (void)QLocale::system();
    if (hadLcAll_)
        qputenv("LC_ALL", lcAll_);
    else
        qunsetenv("LC_ALL");
    std::setlocale(LC_ALL, "");
}

bool useChineseFrameworkTexts(QCoreApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China));
    // The translator installed last is asked first: Qt's catalogue, then the missing words.
    app.installTranslator(new MissingFrameworkTexts(&app));
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    app.installTranslator(translator);
    return true;
}

} // namespace quelda
