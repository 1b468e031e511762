#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <cstdint>

namespace varo {

class CPics;
class CTxtS;
class Database;

/*
 * The note collections' own reading and writing in the plan's note tables,
 * kept here because the view models cannot reach the database. A read gives
 * the collection its tag and adds the stored notes to what it holds; a save
 * replaces the rows under that tag. Notes come back exactly as they were
 * saved, leader included. Database errors go to the caller.
 */

//! Writes set \a DefArrIndex of \a notes under its tag into \a ldb; nothing without a tag.
VARO_CHART_EXPORT void Save(const CTxtS &notes, Database &ldb, int16_t DefArrIndex = 1);
//! Gives set \a DefArrIndex the tag \a Tname and adds the notes stored under it; true when
//! there were any. An empty \a Tname clears the tag and tells the user.
VARO_CHART_EXPORT bool GetTxt(CTxtS &notes, const QString &Tname, Database &ldb, int16_t DefArrIndex = 1);
//! Writes \a pictures under their tag MTname into \a ldb; nothing without a tag.
VARO_CHART_EXPORT void Save(const CPics &pictures, Database &ldb);
//! Gives \a pictures the tag \a Tname and adds the pictures stored under it, loading each
//! again (a file that cannot be loaded is reported and left out); true when there were
//! any rows. An empty \a Tname clears the tag and tells the user.
VARO_CHART_EXPORT bool GetPic(CPics &pictures, const QString &Tname, Database &ldb);

} // namespace varo
