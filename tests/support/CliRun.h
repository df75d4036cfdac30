#pragma once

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

} // namespace koyo::test
