/*
 * Writes a text as UTF-8 between double quotes, escaping nothing inside.
 */
#include "qstringprinter.h"

#include <ostream>

void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
