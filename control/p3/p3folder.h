#pragma once

#include "p3/p3project.h"
#include "varo_chart_export.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace varo {

//! A project found in a folder: its short name, the file holding it, that file's date and the project's proj_id.
struct P3ProjectFile
{
    QString code;
    QString path;
    QDate date;
    //! Tells apart two projects of one short name in one file; empty names the first project of the short name.
    QString id;
};

/*!
 * The projects of the XER files ("*.xer") of \a folder, files in the order
 * of their names and projects in the order of each file's PROJECT table.
 * Only a file's head, up to the end of that table, is read; a file that is
 * no XER file or holds no PROJECT table is passed over. A file that cannot
 * be read is left out too, and why is added to \a unread, in the user's
 * words naming the file.
 */
VARO_CHART_EXPORT std::vector<P3ProjectFile> ListP3ProjectFiles(const QString &folder, QStringList &unread);

/*!
 * Opens the project of short name \a code, compared without regard to case,
 * and proj_id \a id unless that is empty, from the XER file \a path
 * (ReadXerProject): the file the user picked, as two exports of one project
 * may lie in one folder. Raises invalid argument (5), its description the
 * reason (for a file that cannot be read, in the user's words naming it),
 * when the file does not read or does not list the project.
 */
VARO_CHART_EXPORT P3Project OpenP3Project(const QString &path, const QString &code, const QString &id = {});

} // namespace varo
