#pragma once

#include <string>

namespace layouttest {

//! True when \a text is a well-formed result: three sections, counts matching their lines,
//! and every point number of a work or relation line naming a written point.
bool isWellFormedResult(const std::string &text, std::string *why = nullptr);

} // namespace layouttest
