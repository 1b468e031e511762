#include "xml/xmllocalfile.h"

#include "base/readablefile.h"

#include <QFileInfo>

namespace varo {

QString openLocalXmlFile(const QString &path, QFile &file)
{
    if (path.contains(QStringLiteral("://")))
        return QStringLiteral("只读入本机的文件，不读入网址: ") + path;
    if (const QFileInfo info(path); info.exists() && !info.isFile())
        return QStringLiteral("不是文件: ") + path;
    return OpenReadableFile(path, file);
}

} // namespace varo
