#pragma once

#include <filesystem>
#include <string>

namespace layouttest {

/*!
 * The shell command that runs the layout driver arroplot_draw on \a input,
 * writing \a output, and, when \a errors is given, its error stream into
 * that file. Every path is quoted.
 */
std::string driverCommand(const std::filesystem::path &input, const std::filesystem::path &output,
                          const std::filesystem::path &errors = {});

} // namespace layouttest
