#pragma once

#include <QFile>
#include <QString>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace varo {

/*!
 * Makes the file at \a path unreadable to the calling thread while it lives,
 * or the folder there one it may not enter, even for root: its mode grants
 * no one anything, and the thread gives up the capabilities that pass over
 * a file's mode (a thread's own, so other threads and later tests keep them).
 */
class UnreadableFile
{
public:
    explicit UnreadableFile(const QString &path) : m_path(path), m_permissions(QFile::permissions(path))
    {
        QFile::setPermissions(path, QFile::Permissions());
        if (::syscall(SYS_capget, &m_header, m_before) != 0)
            return;
        __user_cap_data_struct fewer[2] = {m_before[0], m_before[1]};
        fewer[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
        m_dropped = ::syscall(SYS_capset, &m_header, fewer) == 0;
    }
    ~UnreadableFile()
    {
        if (m_dropped)
            ::syscall(SYS_capset, &m_header, m_before);
        QFile::setPermissions(m_path, m_permissions);
    }
    UnreadableFile(const UnreadableFile &) = delete;
    UnreadableFile &operator=(const UnreadableFile &) = delete;

private:
    QString m_path;
    QFile::Permissions m_permissions;
    __user_cap_header_struct m_header {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_before[2] {};
    bool m_dropped = false;
};

} // namespace varo
