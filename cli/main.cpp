// koyo-cli: the command-line companion of the diary, for scripts, exports and
// backups. Each command lives in its own file; this only picks one.

#include "cli/BackupCommand.h"
#include "cli/CliArgs.h"
#include "cli/DayCommand.h"
#include "cli/ExportCommand.h"
#include "cli/HolidaysCommand.h"
#include "cli/ImportCommand.h"
#include "cli/InfoCommand.h"
#include "cli/ListCommand.h"
#include "cli/NewCommand.h"
#include "cli/SearchCommand.h"
#include "cli/PasswordCommand.h"
#include "cli/ShowCommand.h"
#include "cli/WriteCommand.h"

#include "KoyoVersion.h"

#include <clocale>
#include <exception>
#include <iostream>
#include <string_view>

namespace {

using Command = int (*)(const std::vector<std::string>&, std::istream&, std::ostream&,
                        std::ostream&);

struct NamedCommand {
    std::string_view name;
    Command run;
};

int Holidays(const std::vector<std::string>& args, std::istream&, std::ostream& out,
             std::ostream& err) {
    return koyo::HolidaysCommand(args, out, err);
}

constexpr NamedCommand kCommands[] = {
    {"new", koyo::cli::NewCommand},       {"write", koyo::cli::WriteCommand},
    {"show", koyo::cli::ShowCommand},     {"info", koyo::cli::InfoCommand},
    {"export", koyo::cli::ExportCommand}, {"holidays", Holidays},
    {"backup", koyo::cli::BackupCommand}, {"day", koyo::cli::DayCommand},
    {"search", koyo::cli::SearchCommand}, {"list", koyo::cli::ListCommand},
    {"password", koyo::cli::PasswordCommand}, {"import", koyo::cli::ImportCommand},
};

int Run(const std::vector<std::string>& words) {
    if (words.empty())
        return koyo::cli::UsageError(std::cerr);
    if (words[0] == "--version") {
        std::cout << "koyo-cli " << koyo::kProgramVersion << '\n';
        return koyo::cli::FinishOutput(std::cout, std::cerr);
    }
    if (words[0] == "help" || words[0] == "--help" || words[0] == "-h") {
        koyo::cli::PrintUsage(std::cout);
        return koyo::cli::FinishOutput(std::cout, std::cerr);
    }
    const std::vector<std::string> args(words.begin() + 1, words.end());
    for (const NamedCommand& command : kCommands)
        if (command.name == words[0])
            return command.run(args, std::cin, std::cout, std::cerr);
    return koyo::cli::UsageError(std::cerr);
}

} // namespace

int main(int argc, char** argv) {
    // Dates in "info" follow the user's locale, as the program's stamps do.
    // Only the time category is taken: texts are written as the bytes they
    // are, and each further category costs a start-up that reads its files.
    std::setlocale(LC_TIME, "");
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        // The store reports file failures itself; this is the last guard
        // against anything else (memory), so the exit never looks like success.
        std::cerr << "koyo-cli: " << error.what() << '\n';
        return koyo::cli::kExitFailure;
    }
}
