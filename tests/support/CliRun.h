#pragma once

#include "calendar/DateTime.h"
#include "cli/CliArgs.h"
#include "cli/NewCommand.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace koyo::test {

// A koyo-cli command as its entry point: arguments, standard input, output, errors.
using CliCommand = int (*)(const std::vector<std::string>&, std::istream&, std::ostream&,
                           std::ostream&);

struct CliResult {
    int code = -1;
    std::string out, err;
};

// Runs a command in this process on string streams, as the program would
// with input on its standard input.
inline CliResult RunCli(CliCommand command, const std::vector<std::string>& args,
                        const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    CliResult result;
    result.code = command(args, in, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

// A new diary in a temporary folder, at a fixed time, with fast password
// hashes and the messages recorded; Run keeps the last command's output.
class CliDiaryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(Run(cli::NewCommand, {diary}), cli::kExitOk); }

    int Run(CliCommand command, const std::vector<std::string>& args, const std::string& input = {}) {
        const CliResult result = RunCli(command, args, input);
        lastOut = result.out;
        lastErr = result.err;
        return result.code;
    }

    ScopedFastPasswordHashes fast;
    TempDir dir;
    ScopedClock clock{DateTime(2026, 4, 1, 21, 30, 0)};
    RecordingSink sink;
    std::string diary = dir.File("日記.dyr");
    std::string lastOut, lastErr;
};

} // namespace koyo::test
