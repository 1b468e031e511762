#pragma once

#include <QString>
#include <iosfwd>

// Shows texts readably in test failures. GoogleTest finds printers by
// argument-dependent lookup, so this one lives in QString's own (global)
// namespace; a test file includes it to have its texts printed.
void PrintTo(const QString &text, std::ostream *os);
