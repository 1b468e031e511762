// The element stream's reading: what it gives of well-formed documents,
// however they are encoded and wherever its buffer cuts them, and what it
// refuses, with the place.
#include "xml/xmlelementstream.h"

#include "qstringprinter.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varo {

namespace {

//! The events of \a in as "<name", "text" (pieces joined) and ">name", separated by "|"; "!" and the reason on failure.
QString eventsOf(XmlElementStream &in)
{
    QStringList events;
    QString text;
    for (;;) {
        const XmlElementStream::Event event = in.next();
        if (event != XmlElementStream::Text && !text.isEmpty()) {
            events << text;
            text.clear();
        }
        switch (event) {
        case XmlElementStream::StartElement:
            events << u'<' + in.baseName().toString();
            break;
        case XmlElementStream::Text:
            text += in.text();
            break;
        case XmlElementStream::EndElement:
            events << u'>' + in.baseName().toString();
            break;
        case XmlElementStream::End:
            return events.join(u'|');
        case XmlElementStream::Failed:
            return u'!' + in.error().reason;
        }
    }
}

QString eventsOf(const QString &text)
{
    XmlElementStream in(text);
    return eventsOf(in);
}

QString fileEvents(const QByteArray &bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"doc.xml"_qs);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return u"!not written"_qs;
    file.close();
    return eventsOf(*XmlElementStream::ofFile(path));
}

} // namespace

TEST(XmlElementStream, GivesElementsAndTextsAsWritten)
{
    const struct
    {
        const char *what;
        QString text;
        QString events;
    } cases[] = {
        {"a text's byte-order mark", u"\uFEFF<?xml version=\"1.0\"?><r/>"_qs, u"<r|>r"_qs},
        {"declaration, empty element", u"<?xml version=\"1.0\" standalone=\"yes\"?>\n<r><a/></r>"_qs, u"<r|<a|>a|>r"_qs},
        {"blanks between elements", u"<r>\n  <a>x</a>\n</r>\n"_qs, u"<r|\n  |<a|x|>a|\n|>r"_qs},
        {"references", u"<r>&lt;&gt;&amp;&apos;&quot;&#65;&#x4e2d;&#x1F600;</r>"_qs,
         u"<r|<>&'\"A中\U0001F600|>r"_qs},
        {"CDATA keeps markup", u"<r>a<![CDATA[<b>&amp;]]>c</r>"_qs, u"<r|a<b>&amp;c|>r"_qs},
        {"line ends", u"<r>a\r\nb\rc</r>"_qs, u"<r|a\nb\nc|>r"_qs},
        {"comments and instructions passed over", u"<!--x--><?pi a?><r><!-- c -->a<?p?>b</r><!--y-->"_qs,
         u"<r|ab|>r"_qs},
        {"prefix dropped", u"<p:r xmlns:p=\"u\"><p:a>1</p:a></p:r>"_qs, u"<r|<a|1|>a|>r"_qs},
        {"names and text beyond ASCII", u"<计划><工作 名称=\"土方\">挖 ✓</工作></计划>"_qs, u"<计划|<工作|挖 ✓|>工作|>计划"_qs},
        {"names mixing ASCII and beyond", u"<r><a中1.b-c é=\"1\"/></r>"_qs, u"<r|<a中1.b-c|>a中1.b-c|>r"_qs},
        {"a closing bracket alone", u"<r>a]b]]c</r>"_qs, u"<r|a]b]]c|>r"_qs},
    };
    for (const auto &c : cases)
        EXPECT_EQ(eventsOf(c.text), c.events) << c.what;
}

TEST(XmlElementStream, AttributesAreDecodedAndNormalised)
{
    XmlElementStream in(u"<r a='1 &amp; 2' b=\"x\ty\r\nz&#10;\" c = \"&lt;\"/>"_qs);
    ASSERT_EQ(in.next(), XmlElementStream::StartElement);
    EXPECT_EQ(in.attribute(u"a"_qs), u"1 & 2"_qs);
    EXPECT_EQ(in.attribute(u"b"_qs), u"x y z\n"_qs);
    EXPECT_EQ(in.attribute(u"c"_qs), u"<"_qs);
    EXPECT_EQ(in.attribute(u"d"_qs), std::nullopt);
}

// Whatever the encoding, the same events; pieces of a megabyte cut nothing apart.
TEST(XmlElementStream, FilesReadTheSameInEveryEncodingAndAtEveryCut)
{
    const QString document = u"<r n=\"é\"><a>中文 &amp; é</a></r>"_qs;
    const QString events = u"<r|<a|中文 & é|>a|>r"_qs;
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const struct
    {
        const char *what;
        QByteArray bytes;
    } encoded[] = {
        {"UTF-8", document.toUtf8()},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + document.toUtf8()},
        {"UTF-16 with its mark", utf16(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>"_qs + document)},
        {"Latin-1 as declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r n=\"\xE9\"><a>&#x4e2d;&#25991; &amp; \xE9</a></r>"},
    };
    for (const auto &c : encoded)
        EXPECT_EQ(fileEvents(c.bytes), events) << c.what;
    EXPECT_TRUE(fileEvents("<?xml version=\"1.0\" encoding=\"no-such\"?><r/>").startsWith(u'!'));

    // Texts of several megabytes with references and characters of two to four bytes, a tag longer than the buffer.
    const QString unit = u"a&amp;é中\U0001F600\r\n"_qs;
    const QString decoded = u"a&é中\U0001F600\n"_qs;
    const qsizetype repeats = 300000;
    const QString longValue(1024 * 1024, u'v');
    QByteArray big = "<r><t>" + unit.repeated(repeats).toUtf8() + "</t><e a=\"" + longValue.toUtf8() + "\"/></r>";
    EXPECT_EQ(fileEvents(big), u"<r|<t|"_qs + decoded.repeated(repeats) + u"|>t|<e|>e|>r"_qs);
    EXPECT_EQ(eventsOf(QString::fromUtf8(big)), u"<r|<t|"_qs + decoded.repeated(repeats) + u"|>t|<e|>e|>r"_qs);
}

TEST(XmlElementStream, RefusesWhatIsNoWellFormedXmlWithThePlace)
{
    QByteArray twentyAttributes = "<r ";
    for (int i = 0; i < 19; ++i)
        twentyAttributes += "a" + QByteArray::number(i) + "=\"\" ";
    twentyAttributes += "a7=\"\"/>";
    const struct
    {
        const char *what;
        QByteArray bytes;
        int64_t line;
    } refused[] = {
        {"empty", "", 1},
        {"not XML", "task;name;5", 1},
        {"no root", "<?xml version=\"1.0\"?>\n<!-- nothing -->", 2},
        {"unclosed", "<root>\n<tasks></root>", 2},
        {"two roots", "<a/>\n<b/>", 2},
        {"DOCTYPE", "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n<r>&x;</r>", 2},
        {"undeclared entity", "<r>\n&x;</r>", 2},
        {"reference without end", "<r>&amp</r>", 1},
        {"character reference to nothing allowed", "<r>&#0;</r>", 1},
        {"text outside the root", "<r/>x", 1},
        {"]]> in text", "<r>]]></r>", 1},
        {"malformed UTF-8", "<r>\xC0\xAF</r>", 1},
        {"a control character", "<r>\x01</r>", 1},
        {"two attributes of a name", "<r a=\"1\" a=\"2\"/>", 1},
        {"< in an attribute", "<r a=\"<\"/>", 1},
        {"attribute without quotes", "<r a=1/>", 1},
        {"declaration not first", " <?xml version=\"1.0\"?><r/>", 1},
        {"-- in a comment", "<r><!-- a -- b --></r>", 1},
        {"unended comment", "<r><!-- a", 1},
        {"CDATA outside the root", "<![CDATA[x]]><r/>", 1},
        {"a name starting with a digit", "<r><1/></r>", 1},
        {"the end in a tag", "<r><a b=\"1\"", 1},
        {"the twentieth attribute a repeat", twentyAttributes, 1},
        {"line three, column four", "<r>\n<a>\n<b></a>", 3},
    };
    QTemporaryDir dir;
    for (const auto &c : refused) {
        SCOPED_TRACE(c.what);
        QFile file(dir.filePath(u"doc.xml"_qs));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        const auto stream = XmlElementStream::ofFile(file.fileName());
        XmlElementStream &in = *stream;
        XmlElementStream::Event event = XmlElementStream::StartElement;
        while (event != XmlElementStream::End && event != XmlElementStream::Failed)
            event = in.next();
        ASSERT_EQ(event, XmlElementStream::Failed);
        EXPECT_TRUE(in.error().failed());
        EXPECT_EQ(in.error().line, c.line);
        EXPECT_EQ(in.next(), XmlElementStream::Failed) << "a failed read stays failed";
    }
    XmlElementStream in(u"<r>\n<a>\n<b></a>"_qs);
    while (in.next() != XmlElementStream::Failed) {
    }
    EXPECT_EQ(in.error().column, 4);
}

// A value, name or tag too long for any member is refused where it starts, naming it, its buffer never
// holding more than it may: a read stays within bounded memory however long the construct.
TEST(XmlElementStream, AConstructTooLongIsRefusedNamingIt)
{
    const QByteArray mega(1 << 20, 'x');
    const struct
    {
        const char *what;
        QByteArray bytes;
        int64_t line;
        QString reason;
    } refused[] = {
        {"a 3 MB attribute", "<?xml version=\"1.0\"?>\n<root\nname=\"" + mega + mega + mega + "\"/>", 3,
         u"元素 root 的属性 name 的值长于 1048576 字节"_qs},
        {"an unended 3 MB attribute", "<root>\n<a b='" + mega + mega + mega, 2, u"元素 a 的属性 b 的值长于 1048576 字节"_qs},
        {"a long name", "<root>\n<" + QByteArray(5000, 'n') + "/></root>", 2, u"名称长于 4096 字节"_qs},
        {"a 17 MB comment", "<root><!--" + mega.repeated(17) + "--></root>", 1, u"一个标记长于 16777216 字节"_qs},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        QFile file(dir.filePath(u"doc.xml"_qs));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        const auto in = XmlElementStream::ofFile(file.fileName());
        EXPECT_EQ(eventsOf(*in), u'!' + c.reason);
        EXPECT_EQ(in->error().line, c.line);
    }
    // An attribute as long as the limit is read.
    XmlElementStream in(u"<r a=\""_qs + QString(1 << 20, u'v') + u"\"/>"_qs);
    ASSERT_EQ(in.next(), XmlElementStream::StartElement);
    EXPECT_EQ(in.attribute(u"a"_qs).value_or(QString()).size(), 1 << 20);
}

// Many attributes on one element are read, and a repeat among them found, in time that grows with their number.
TEST(XmlElementStream, ManyAttributesAreRead)
{
    QString text = u"<r"_qs;
    for (int i = 0; i < 50000; ++i)
        text += QStringLiteral(" a%1=\"%1\"").arg(i);
    XmlElementStream in(text + u"/>"_qs);
    ASSERT_EQ(in.next(), XmlElementStream::StartElement);
    EXPECT_EQ(in.attribute(u"a49999"_qs), u"49999"_qs);
    XmlElementStream repeated(text + u" a0=\"\"/>"_qs);
    EXPECT_EQ(eventsOf(repeated), u"!属性 a0 给了两次"_qs);
    // Around the counts at which the names are looked up otherwise, or their table grows.
    for (const int count : {15, 16, 17, 31, 32, 33, 63, 64, 65}) {
        QString tag = u"<r"_qs;
        for (int i = 0; i < count; ++i)
            tag += QStringLiteral(" a%1=\"\"").arg(i);
        EXPECT_EQ(eventsOf(tag + u"/>"_qs), u"<r|>r"_qs) << count;
        EXPECT_EQ(eventsOf(tag + u" a0=\"\"/>"_qs), u"!属性 a0 给了两次"_qs) << count;
        EXPECT_EQ(eventsOf(tag + QStringLiteral(" a%1=\"\"/>").arg(count - 1)),
                  QStringLiteral("!属性 a%1 给了两次").arg(count - 1))
            << count;
    }
}

// Names that share all but their last characters, or are each other's beginnings, are told apart among many,
// and a repeat of any of them is found wherever it stands.
TEST(XmlElementStream, ARepeatAmongManyLikeNamesIsFound)
{
    const QString stem(200, u's');
    QStringList names;
    for (int i = 1; i <= 60; ++i)
        names << QString(i, u'p') << stem + QString::number(i) << QString::number(i, 36).prepend(u"名"_qs);
    QString tag = u"<r"_qs;
    for (const QString &name : names)
        tag += u' ' + name + u"=\"\""_qs;
    EXPECT_EQ(eventsOf(tag + u"/>"_qs), u"<r|>r"_qs);
    for (const QString &name : {names.first(), names[91], names.last()})
        EXPECT_EQ(eventsOf(tag + u' ' + name + u"=\"\"/>"_qs), u"!属性 "_qs + name.left(40) + u" 给了两次"_qs)
            << name.toStdString();
}

// A start tag longer than the reader's buffer is read whole, a ">" or the
// other quote inside its values included, and leaves nothing behind: the
// many elements after it are read, those of many attributes each still
// found to repeat one; one the document ends in, or whose value is too
// long, is refused as a shorter one is.
TEST(XmlElementStream, ATagLongerThanTheBufferIsReadWholeAndLeavesNothingBehind)
{
    QString big = u"<r"_qs;
    for (int i = 0; i < 40000; ++i)
        big += QStringLiteral(" a%1=\"%1>'\" b%1='\"%1'").arg(i);
    QString many;
    for (int i = 0; i < 20; ++i)
        many += QStringLiteral(" c%1=\"%1\"").arg(i);
    const QString after = QString(u"<e"_qs + many + u"/>"_qs).repeated(10000);
    XmlElementStream in(big + u">"_qs + after + u"</r>"_qs);
    ASSERT_EQ(in.next(), XmlElementStream::StartElement);
    EXPECT_EQ(in.attribute(u"a39999"_qs), u"39999>'"_qs);
    EXPECT_EQ(in.attribute(u"b39999"_qs), u"\"39999"_qs);
    int elements = 0;
    for (XmlElementStream::Event event = in.next(); event != XmlElementStream::End; event = in.next()) {
        ASSERT_NE(event, XmlElementStream::Failed) << in.error().reason.toStdString();
        if (event == XmlElementStream::StartElement && in.attribute(u"c19"_qs) == u"19"_qs)
            ++elements;
    }
    EXPECT_EQ(elements, 10000);

    const struct
    {
        const char *what;
        QString text;
        QString events;
    } refused[] = {
        {"a repeat after it", big + u">"_qs + after + u"<e"_qs + many + u" c7=\"\"/></r>"_qs, u"!属性 c7 给了两次"_qs},
        {"the document ending in it", big, u"!文档在标记当中就完了"_qs},
        {"a value too long in it", big + u" v=\""_qs + QString(1 << 20, u'v') + u"x\"/>"_qs,
         u"!元素 r 的属性 v 的值长于 1048576 字节"_qs},
    };
    for (const auto &c : refused)
        EXPECT_EQ(eventsOf(c.text), c.events) << c.what;
}

TEST(XmlElementStream, EventsGiveTheLineTheyEndOn)
{
    XmlElementStream in(u"<r>\n<a\n b=\"1\">x\ny</a></r>"_qs);
    QList<int64_t> lines;
    while (in.next() != XmlElementStream::End)
        lines << in.line();
    EXPECT_EQ(lines, QList<int64_t>({1, 2, 3, 4, 4, 4}));
}

} // namespace varo
