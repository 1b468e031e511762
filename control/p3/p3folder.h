#pragma once

#include "p3/p3project.h"
#include "varo_chart_export.h"

#include <QDate>
#include <QString>
#include <vector>

namespace varo {

//! A project found in a folder: its short name, the file holding it and that file's date.
struct P3ProjectFile
{
    QString code;
    QString path;
    QDate date;
};

/*!
 * The projects of the XER files ("*.xer") of \a folder, files in the order
 * of their names and projects in the order of each file's PROJECT table.
 * Only a file's head, up to the end of that table, is read; a file that is
 * no XER file or holds no PROJECT table is passed over.
 */
VARO_CHART_EXPORT std::vector<P3ProjectFile> ListP3ProjectFiles(const QString &folder);

/*!
 * Opens the project of short name \a code, compared without regard to case,
 * from the first file of \a folder that lists it (ReadXerProject). Raises
 * invalid argument (5), its description the reason, when no file lists it
 * or its file does not read.
 */
VARO_CHART_EXPORT P3Project OpenP3Project(const QString &folder, const QString &code);

} // namespace varo
