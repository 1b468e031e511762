#include "p3/p3folder.h"

#include "p3/xerfile.h"
#include "p3/xerprojectreader.h"

#include "base/vberror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace varo {

namespace {

const QString projectTable = QStringLiteral("PROJECT");

//! The bytes of \a path up to the end of its PROJECT table (or the whole file when it has none).
QByteArray headOf(const QString &path)
{
    QFile file(path);
    QByteArray head;
    if (!file.open(QIODevice::ReadOnly))
        return head;
    bool inProjects = false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (inProjects && (line.startsWith("%T") || line.startsWith("%E")))
            break;
        inProjects = inProjects || line.trimmed() == "%T\tPROJECT";
        head += line;
    }
    return head;
}

} // namespace

std::vector<P3ProjectFile> ListP3ProjectFiles(const QString &folder)
{
    std::vector<P3ProjectFile> found;
    const QDir dir(folder);
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.xer")}, QDir::Files | QDir::CaseSensitive, QDir::Name);
    for (const QFileInfo &info : files) {
        try {
            const XerFile head = XerFile::parse(XerFile::decode(headOf(info.filePath())), projectTable);
            const XerTable *projects = head.table(projectTable);
            const qsizetype name = projects ? projects->column(u"proj_short_name") : -1;
            const qsizetype id = projects ? projects->column(u"proj_id") : -1;
            for (qsizetype row = 0; name >= 0 && row < projects->rowCount(); ++row) {
                const QList<QStringView> cells = projects->cells(row);
                found.push_back({cells[name].toString(), info.filePath(), info.lastModified().date(),
                                 id < 0 ? QString() : cells[id].toString()});
            }
        } catch (const VbError &) {
            continue;
        }
    }
    return found;
}

P3Project OpenP3Project(const QString &path, const QString &code, const QString &id)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw VbError(VbError::InvalidArgument, QStringLiteral("文件 %1 不能打开：%2").arg(path, file.errorString()));
    return ReadXerProject(XerFile::parse(XerFile::decode(file.readAll())), code, id);
}

} // namespace varo
