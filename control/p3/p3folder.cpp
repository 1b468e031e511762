/*
 * Reads XER exports in two ways: a quick listing of the projects in a folder, and the full load of
 * one project from one file. The path, code and id of a listed entry are what OpenP3Project takes
 * to load it. The listing carries on past a file it cannot use, while opening raises a VbError.
 */
#include "p3/p3folder.h"

#include "p3/xerfile.h"
#include "p3/xerprojectreader.h"

#include "base/readablefile.h"
#include "base/vberror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace varo {

namespace {

const QString projectTable = QStringLiteral("PROJECT");

//! The bytes of \a file up to the end of its PROJECT table (or the whole file when it has none).
QByteArray headOf(QFile &file)
{
    QByteArray head;
    bool inProjects = false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (inProjects && (line.startsWith("%T") || line.startsWith("%E")))
            break;
        // Set after the test above, so the table's own %T line does not end the reading it starts;
        // the next %T or %E line does, and is itself left out.
        inProjects = inProjects || line.trimmed() == "%T\tPROJECT";
        head += line;
    }
    return head;
}

} // namespace

std::vector<P3ProjectFile> ListP3ProjectFiles(const QString &folder, QStringList &unread)
{
    std::vector<P3ProjectFile> found;
    const QDir dir(folder);
    // The pattern minds case, so a file ending in ".XER" is not listed.
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.xer")}, QDir::Files | QDir::CaseSensitive, QDir::Name);
    for (const QFileInfo &info : files) {
        QFile file;
        if (const QString refused = OpenReadableFile(info.filePath(), file); !refused.isEmpty()) {
            unread << refused;
            continue;
        }
        try {
            const XerFile head = XerFile::parse(XerFile::decode(headOf(file)), projectTable);
            const XerTable *projects = head.table(projectTable);
            const qsizetype name = projects ? projects->column(u"proj_short_name") : -1;
            const qsizetype id = projects ? projects->column(u"proj_id") : -1;
            // Without a PROJECT table or a name column, name is negative and the loop ends before
            // the possibly null table is touched. A lacking id column only leaves the ids empty.
            for (qsizetype row = 0; name >= 0 && row < projects->rowCount(); ++row) {
                const QList<QStringView> cells = projects->cells(row);
                found.push_back({cells[name].toString(), info.filePath(), info.lastModified().date(),
                                 id < 0 ? QString() : cells[id].toString()});
            }
        } catch (const VbError &) {
            // Such a file gets no entry in unread, which takes only files that could not be
            // opened.
            continue;
        }
    }
    return found;
}

P3Project OpenP3Project(const QString &path, const QString &code, const QString &id)
{
    QFile file;
    if (const QString refused = OpenReadableFile(path, file); !refused.isEmpty())
        throw VbError(VbError::InvalidArgument, refused);
    return ReadXerProject(XerFile::parse(XerFile::decode(file.readAll())), code, id);
}

} // namespace varo
