#pragma once
// The window program's command line: quelda [RECORD.dvk], or --help, or --version. Qt's own
// options (-platform, -style, ...) are the application object's; read it after that took them.

#include <string>
#include <variant>
#include <vector>

namespace quelda {

// What CClientApp::start() takes: the program's name, then the record to open, if one was named.
struct WindowStart {
    std::vector<std::string> arguments;
};

// --help or --version: the text for standard output; the program then ends with status 0.
struct CommandLineInformation {
    std::string text;
};

// The text for standard error; the program then ends with status 2.
struct CommandLineError {
    std::string text;
};

using CommandLineRequest = std::variant<WindowStart, CommandLineInformation, CommandLineError>;

// Before the application object exists Qt's own options are still on the line: read that way,
// they are taken as Qt's (with their values), so that any other unknown option is refused
// before the window system is asked for a display.
enum class QtOptions { OnTheLine, TakenOut };

// A record's name keeps the bytes it was given, UTF-8 or not. Names after the first are
// ignored, as they always were.
CommandLineRequest readCommandLine(int argc, const char* const* argv,
                                   QtOptions qtOptions = QtOptions::TakenOut);

} // namespace quelda
