#pragma once

#include <QByteArray>
#include <QString>

namespace varo {

/*!
 * An element or attribute name together with its UTF-8 bytes, so that a
 * writer emitting the same name millions of times encodes it once. The
 * name is taken as a valid XML name: the tree checks names it is given by
 * its callers, and the plan writer names only its own constants.
 */
struct XmlTag
{
    explicit XmlTag(const QString &text) : name(text), utf8(text.toUtf8()) {}

    QString name;
    QByteArray utf8;
};

} // namespace varo
