#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace varo {

//! \a program with \a arguments as a TestProgram's command, in the system's encoding of file names.
inline std::vector<std::string> toolCommand(const QString &program, const QStringList &arguments)
{
    std::vector<std::string> command {QFile::encodeName(program).toStdString()};
    for (const QString &argument : arguments)
        command.push_back(QFile::encodeName(argument).toStdString());
    return command;
}

} // namespace varo
