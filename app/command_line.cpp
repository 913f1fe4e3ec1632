#include "app/command_line.h"

#include <QCommandLineParser>
#include <QStringList>

#include "generated/quelda_version.h"

namespace quelda {

namespace {

// Latin-1 gives every byte a character of its own and back: the parser sees the option names
// it knows, and a file name that is not UTF-8 comes out as the bytes it went in as.
QString fromBytes(const char* bytes) { return QString::fromLatin1(bytes); }

std::string toBytes(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

constexpr const char* kUsageLine = "Usage: quelda [options] [RECORD.dvk]";

std::string helpText(const QCommandLineParser& parser) {
    // Qt's first line names the program as it was started (or not at all before the
    // application object exists): the name it is installed under reads better.
    const QString text = parser.helpText();
    return kUsageLine + text.mid(text.indexOf(u'\n')).toStdString();
}

// The options QApplication and its platform plugins take out of the line, those with a value
// first. Any other option is refused.
constexpr const char* kQtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger",
    "qwindowgeometry", "qwindowtitle", "qwindowicon", "session", "style", "stylesheet",
    // The X11 ones.
    "display", "geometry", "title", "icon", "name", "visual"};
constexpr const char* kQtFlags[] = {"reverse", "widgetcount", "testability", "sync", "nograb", "dograb"};

void addQtOptions(QCommandLineParser& parser) {
    const auto hidden = [](QCommandLineOption option) {
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        return option;
    };
    for (const char* name : kQtOptionsWithValue)
        parser.addOption(hidden(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value"))));
    for (const char* name : kQtFlags) parser.addOption(hidden(QCommandLineOption(QString::fromLatin1(name))));
}

} // namespace

CommandLineRequest readCommandLine(int argc, const char* const* argv, QtOptions qtOptions) {
    QCommandLineParser parser;
    // Qt's own options are single-dash words: -stylesheet is not -s -t -y ... -h.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Plays and replays Go with a third, mystic stone, two people at one board or one\n"
        "against GNU Go. Qt's own options (-platform, -style, ...) are taken too.\n"
        "See quelda(6)."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help."));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays the version."));
    parser.addOptions({help, version});
    if (qtOptions == QtOptions::OnTheLine) addQtOptions(parser);
    parser.addPositionalArgument(QStringLiteral("RECORD.dvk"),
                                 QStringLiteral("A record file, opened at the empty board."),
                                 QStringLiteral("[RECORD.dvk]"));

    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << fromBytes(argv[i]);
    const bool understood = parser.parse(arguments);
    // Asked for help or the version, the answer comes whatever else the line holds: before the
    // application object exists, Qt's options are still in it.
    if (parser.isSet(help)) return CommandLineInformation{helpText(parser)};
    if (parser.isSet(version)) return CommandLineInformation{"quelda " QUELDA_VERSION "\n"};
    if (!understood) {
        return CommandLineError{"quelda: " + toBytes(parser.errorText()) + "\n" + kUsageLine + "\n"};
    }

    WindowStart start{{argc > 0 ? argv[0] : "quelda"}};
    const QStringList records = parser.positionalArguments();
    if (!records.isEmpty()) start.arguments.push_back(toBytes(records.front()));
    return start;
}

} // namespace quelda
