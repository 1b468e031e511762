#include "drivercommand.h"

#include <string>

namespace layouttest {

namespace {

void appendQuoted(std::string &command, const std::string &text)
{
    command += '"';
    command += text;
    command += '"';
}

} // namespace

// Appended piece by piece: GCC 12 at -O1 with ThreadSanitizer takes a chain
// of temporary strings (std::string("\"") + ...) for a copy out of bounds
// and fails the build with -Werror.
std::string driverCommand(const std::filesystem::path &input, const std::filesystem::path &output,
                          const std::filesystem::path &errors)
{
    std::string command;
    appendQuoted(command, VARO_ARROPLOT_DRAW);
    command += ' ';
    appendQuoted(command, input.string());
    command += ' ';
    appendQuoted(command, output.string());
    if (!errors.empty()) {
        command += " 2>";
        appendQuoted(command, errors.string());
    }
    return command;
}

} // namespace layouttest
