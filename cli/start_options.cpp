#include "cli/start_options.h"

#include <QCommandLineParser>
#include <QStringList>

#include "generated/quelda_version.h"

namespace quelda::cli {

namespace {

// Latin-1 gives every byte a character of its own and back: the parser sees the option names
// it knows, and a file name that is not UTF-8 comes out as the bytes it went in as.
QString fromBytes(const char* bytes) { return QString::fromLatin1(bytes); }

std::string toBytes(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string helpText(const QCommandLineParser& parser) {
    // Qt's first line names the program as it was started (or not at all without an
    // application object): the name it is installed under reads better.
    const QString text = parser.helpText();
    return "Usage: quelda-cli [options] [RECORD.dvk]" + text.mid(text.indexOf(u'\n')).toStdString();
}

} // namespace

StartRequest parseStartOptions(int argc, const char* const* argv) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Plays Go with a third, mystic stone from commands read on standard input, one a line;\n"
        "every command but quit gets one reply line. See quelda-cli(6)."));
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("Starts with a board of <N> lines: 9 (the default), 13 or 19."),
                                  QStringLiteral("N"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help."));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays the version."));
    parser.addOptions({size, help, version});
    parser.addPositionalArgument(QStringLiteral("RECORD.dvk"),
                                 QStringLiteral("A record file, opened at the empty board."),
                                 QStringLiteral("[RECORD.dvk]"));

    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << fromBytes(argv[i]);
    if (!parser.parse(arguments)) return UsageError{toBytes(parser.errorText())};
    if (parser.isSet(help)) return InformationRequest{helpText(parser)};
    if (parser.isSet(version)) return InformationRequest{"quelda-cli " QUELDA_VERSION "\n"};

    StartOptions options;
    if (parser.isSet(size)) {
        const QString value = parser.value(size);
        if (value == u"9") options.boardSize = 9;
        else if (value == u"13") options.boardSize = 13;
        else if (value == u"19") options.boardSize = 19;
        else return UsageError{"--size must be 9, 13 or 19"};
    }
    const QStringList records = parser.positionalArguments();
    if (records.size() > 1) return UsageError{"only one record file can be opened"};
    if (!records.isEmpty()) options.recordPath = toBytes(records.front());
    return options;
}

} // namespace quelda::cli
