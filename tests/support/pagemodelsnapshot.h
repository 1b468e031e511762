#pragma once

#include "device/printset.h"

#include <QString>
#include <QStringList>
#include <map>

namespace varo {

/*!
 * Every value member of a page model and the settings of its four view
 * models (which must all be set), as text by name: a test takes one before
 * and one after, and a refused or untouched dialog must leave no difference.
 */
class PageModelSnapshot
{
public:
    explicit PageModelSnapshot(const PrintSet &printSet);

    //! The names of the members whose value differs in \a other.
    QStringList differences(const PageModelSnapshot &other) const;

private:
    void add(const char *name, const QString &value);
    template<typename T>
    void add(const char *name, T value)
    {
        add(name, QString::number(value));
    }
    void add(const char *name, bool value) { add(name, QString::number(int(value))); }
    void add(const char *name, const FontType &font);
    void addPrintSet(const PrintSet &p);
    void addViews(const PrintSet &p);

    std::map<QString, QString> m_members;
};

} // namespace varo
