#include "interchange/xmlnetworkitems.h"

#include "interchange/xmlbadvalue.h"
#include "interchange/xmlfieldvalue.h"

#include "model/cfwork.h"
#include "model/cnode.h"
#include "views/ctxt.h"

namespace varo {

namespace XmlNetworkItems {

namespace {

//! One element of an item: its name, text and line, and whether it was taken.
class Element
{
public:
    Element(QStringView name, QStringView text, int64_t line) : m_name(name), m_text(text), m_line(line) {}

    bool is(QStringView name) const { return m_name.compare(name, Qt::CaseInsensitive) == 0; }

    //! Sets \a member from the text by \a convert; a blank text leaves it.
    template<class T, class Member>
    void into(Member &member, std::optional<T> (*convert)(QStringView)) const
    {
        if (m_text.trimmed().isEmpty())
            return;
        const std::optional<T> value = convert(m_text);
        if (!value)
            RefuseXmlValue(m_line, m_name, m_text);
        member = *value;
    }
    void text(QString &member) const { member = m_text.toString(); }

private:
    QStringView m_name;
    QStringView m_text;
    int64_t m_line;
};

} // namespace

void readNote(CTxt &note, QStringView name, QStringView text, int64_t line)
{
    const Element e(name, text, line);
    if (e.is(u"id"))
        e.into(note.Id, XmlFieldValue::leadingInt32);
    else if (e.is(u"mtop"))
        e.into(note.Mtop, XmlFieldValue::leadingSingle);
    else if (e.is(u"mleft"))
        e.into(note.Mleft, XmlFieldValue::leadingSingle);
    else if (e.is(u"mwidth"))
        e.into(note.MWIDTH, XmlFieldValue::leadingInt32);
    else if (e.is(u"mheight"))
        e.into(note.MHEIGHT, XmlFieldValue::leadingInt32);
    else if (e.is(u"mtext"))
        note.mText = text.trimmed().toString();
    else if (e.is(u"mfont"))
        e.text(note.MFONT);
    else if (e.is(u"mfsize"))
        e.into(note.MFSIZE, XmlFieldValue::leadingInt32);
    else if (e.is(u"bnbold"))
        e.into(note.bnbold, XmlFieldValue::boolean);
    else if (e.is(u"bnitalic"))
        e.into(note.bnItalic, XmlFieldValue::boolean);
    else if (e.is(u"mcolor"))
        e.into(note.Mcolor, XmlFieldValue::int32);
}

void readNode(CNode &node, QStringView name, QStringView text, int64_t line)
{
    const Element e(name, text, line);
    if (e.is(u"n"))
        e.into(node.n, XmlFieldValue::leadingInt32);
    else if (e.is(u"nx"))
        e.into(node.Nx, XmlFieldValue::leadingSingle);
    else if (e.is(u"ny"))
        e.into(node.Ny, XmlFieldValue::leadingInt32);
    else if (e.is(u"text"))
        e.text(node.Text);
    else if (e.is(u"color"))
        e.into(node.color, XmlFieldValue::int32);
    else if (e.is(u"stype"))
        e.into(node.Stype, XmlFieldValue::leadingByte);
}

void readDummyWork(CFwork &dummy, QStringView name, QStringView text, int64_t line)
{
    const Element e(name, text, line);
    if (e.is(u"id"))
        e.into(dummy.Id, XmlFieldValue::leadingInt32);
    else if (e.is(u"s"))
        e.into(dummy.S, XmlFieldValue::leadingInt32);
    else if (e.is(u"e"))
        e.into(dummy.E, XmlFieldValue::leadingInt32);
    else if (e.is(u"mrel"))
        e.text(dummy.Mrel);
    else if (e.is(u"color"))
        e.into(dummy.c, XmlFieldValue::int32);
    else if (e.is(u"y"))
        e.into(dummy.Y, XmlFieldValue::leadingInt32);
    else if (e.is(u"vh"))
        e.into(dummy.Vh, XmlFieldValue::leadingByte);
}

} // namespace XmlNetworkItems

} // namespace varo
