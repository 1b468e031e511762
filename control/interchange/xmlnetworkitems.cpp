/*
 * Turns one finished child element of a note, node or dummy work into one member of the object
 * being filled. PlanWalk::endField calls a reader for each such element; the reader wraps its
 * arguments in an Element, finds the name by a chain of comparisons and stores the converted text.
 * The flag returned decides about more than the one value: a single false makes PlanWalk::endItem
 * leave out the whole item. Nothing is kept between calls, so the elements may come in any order.
 */
#include "interchange/xmlnetworkitems.h"

#include "interchange/xmlfieldvalue.h"
#include "interchange/xmlskipped.h"
#include "interchange/xmltaskreader.h"

#include "model/cfwork.h"
#include "model/cnode.h"
#include "views/ctxt.h"

namespace varo {

namespace XmlNetworkItems {

namespace {

//! One element of an item: its name, text and line, and whether its value was taken.
class Element
{
public:
    // Holds views and a reference and copies nothing, so it must not outlive the reader call that
    // made it.
    Element(QStringView name, QStringView text, int64_t line, XmlSkipped &skipped)
        : m_name(name), m_text(text), m_line(line), m_skipped(skipped)
    {
    }

    bool is(QStringView name) const { return m_name.compare(name, Qt::CaseInsensitive) == 0; }

    //! Sets \a member from the text by \a convert; a blank text leaves it. False when the text is none of it.
    template<class T, class Member>
    bool into(Member &member, std::optional<T> (*convert)(QStringView)) const
    {
        // A blank text counts as good, so the item is still added, with the member as it was.
        if (m_text.trimmed().isEmpty())
            return true;
        // The parameter type of convert picks the QStringView overload where XmlFieldValue also
        // has one for UTF-8.
        const std::optional<T> value = convert(m_text);
        if (!value) {
            m_skipped.value(m_line, m_name, m_text);
            return false;
        }
        // Reached only after a successful conversion: a refused text leaves an earlier value in
        // place.
        member = *value;
        return true;
    }
    //! Sets \a member to the text, unless it is longer than the \a most characters of its column.
    bool text(QString &member, QStringView value, qsizetype most) const
    {
        // Counts UTF-16 units and never shortens: with a limit of 20, 20 units are stored and 21
        // are refused.
        if (value.size() > most) {
            m_skipped.tooLong(m_line, m_name, most);
            return false;
        }
        member = value.toString();
        return true;
    }
    bool text(QString &member, qsizetype most) const { return text(member, m_text, most); }

private:
    QStringView m_name;
    QStringView m_text;
    int64_t m_line;
    XmlSkipped &m_skipped;
};

} // namespace

// The widths are those of the plan file's note, node and dummy-work columns.
bool readNote(CTxt &note, QStringView name, QStringView text, int64_t line, XmlSkipped &skipped)
{
    const Element e(name, text, line, skipped);
    if (e.is(u"id"))
        return e.into(note.Id, XmlFieldValue::leadingInt32);
    if (e.is(u"mtop"))
        return e.into(note.Mtop, XmlFieldValue::leadingSingle);
    if (e.is(u"mleft"))
        return e.into(note.Mleft, XmlFieldValue::leadingSingle);
    if (e.is(u"mwidth"))
        return e.into(note.MWIDTH, XmlFieldValue::leadingInt32);
    if (e.is(u"mheight"))
        return e.into(note.MHEIGHT, XmlFieldValue::leadingInt32);
    if (e.is(u"mtext"))
        return e.text(note.mText, text.trimmed(), XmlTaskReader::longestText);
    if (e.is(u"mfont"))
        return e.text(note.MFONT, 20);
    if (e.is(u"mfsize"))
        return e.into(note.MFSIZE, XmlFieldValue::leadingInt32);
    if (e.is(u"bnbold"))
        return e.into(note.bnbold, XmlFieldValue::boolean);
    if (e.is(u"bnitalic"))
        return e.into(note.bnItalic, XmlFieldValue::boolean);
    if (e.is(u"mcolor"))
        return e.into(note.Mcolor, XmlFieldValue::int32);
    // An unknown name must not give false, or one foreign element would cost the document the
    // whole item.
    return true;
}

bool readNode(CNode &node, QStringView name, QStringView text, int64_t line, XmlSkipped &skipped)
{
    const Element e(name, text, line, skipped);
    if (e.is(u"n"))
        return e.into(node.n, XmlFieldValue::leadingInt32);
    if (e.is(u"nx"))
        return e.into(node.Nx, XmlFieldValue::leadingSingle);
    if (e.is(u"ny"))
        return e.into(node.Ny, XmlFieldValue::leadingInt32);
    if (e.is(u"text"))
        return e.text(node.Text, 5);
    if (e.is(u"color"))
        return e.into(node.color, XmlFieldValue::int32);
    if (e.is(u"stype"))
        return e.into(node.Stype, XmlFieldValue::leadingByte);
    return true;
}

bool readDummyWork(CFwork &dummy, QStringView name, QStringView text, int64_t line, XmlSkipped &skipped)
{
    const Element e(name, text, line, skipped);
    if (e.is(u"id"))
        return e.into(dummy.Id, XmlFieldValue::leadingInt32);
    if (e.is(u"s"))
        return e.into(dummy.S, XmlFieldValue::leadingInt32);
    if (e.is(u"e"))
        return e.into(dummy.E, XmlFieldValue::leadingInt32);
    if (e.is(u"mrel"))
        return e.text(dummy.Mrel, 20);
    if (e.is(u"color"))
        return e.into(dummy.c, XmlFieldValue::int32);
    if (e.is(u"y"))
        return e.into(dummy.Y, XmlFieldValue::leadingInt32);
    if (e.is(u"vh"))
        return e.into(dummy.Vh, XmlFieldValue::leadingByte);
    return true;
}

} // namespace XmlNetworkItems

} // namespace varo
