#pragma once

#include "db/database.h"

namespace varo {

/*!
 * Makes every later commit that wrote works rows into \a working fail, after
 * whatever ran before the commit (a calculation, its messages): each row
 * written leaves a deferred reference to nothing.
 */
inline void failCommitsWritingWorks(Database &working)
{
    working.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    working.execute(QStringLiteral("CREATE TABLE referred (id INTEGER PRIMARY KEY)"));
    working.execute(QStringLiteral(
        "CREATE TABLE referring (id INTEGER REFERENCES referred (id) DEFERRABLE INITIALLY DEFERRED)"));
    working.execute(QStringLiteral(
        "CREATE TRIGGER refuse AFTER INSERT ON 工作表 BEGIN INSERT INTO referring VALUES (-1); END"));
}

} // namespace varo
