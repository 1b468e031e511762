#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QLineF>
#include <QList>
#include <QRegularExpression>
#include <QTransform>
#include <QtEndian>
#include <cctype>
#include <cmath>

namespace varo::pdfstrokes {

/*!
 * A path stroked on a page, as a reader draws it: its line width and its
 * dash array (empty when solid), in points of page space.
 */
struct Stroke
{
    double width = 0;
    QList<double> dashes;
    //! The path's straight pieces in page space; curves and rectangles are left out.
    QList<QLineF> segments;
    //! The stroking colour as red, green and blue from 0 to 1.
    QList<double> color{0, 0, 0};
};

namespace detail {

//! The file's objects by number, each from "obj" to "endobj", as Qt writes them (no object streams).
inline QHash<int, QByteArray> objects(const QByteArray &file)
{
    static const QRegularExpression start(u"(\\d+) 0 obj\\b"_qs);
    QHash<int, QByteArray> found;
    const QString latin = QString::fromLatin1(file);
    for (const QRegularExpressionMatch &object : start.globalMatch(latin)) {
        const qsizetype from = object.capturedEnd();
        const qsizetype end = file.indexOf("endobj", from);
        if (end > from)
            found.insert(object.captured(1).toInt(), file.mid(from, end - from));
    }
    return found;
}

//! The object numbers \a key refers to in \a object ("/Key n 0 R" or "/Key [n 0 R m 0 R]").
inline QList<int> references(const QByteArray &object, const QByteArray &key)
{
    const qsizetype at = object.indexOf(QByteArray("/" + key));
    if (at < 0)
        return {};
    qsizetype from = at + key.size() + 1;
    while (from < object.size() && std::isspace(uchar(object[from])))
        ++from;
    const bool array = from < object.size() && object[from] == '[';
    const qsizetype end = array ? object.indexOf(']', from) : object.indexOf('R', from) + 1;
    static const QRegularExpression reference(u"(\\d+) 0 R"_qs);
    QList<int> numbers;
    for (const QRegularExpressionMatch &r : reference.globalMatch(QString::fromLatin1(object.mid(from, end - from))))
        numbers.append(r.captured(1).toInt());
    return numbers;
}

//! The decoded data of a stream object; zlib's own header starts a FlateDecode stream.
inline QByteArray streamData(const QByteArray &object)
{
    qsizetype from = object.indexOf("stream");
    const qsizetype end = object.lastIndexOf("endstream");
    if (from < 0 || end < from)
        return {};
    from += 6;
    if (object.mid(from, 2) == "\r\n")
        from += 2;
    else if (object[from] == '\n')
        ++from;
    QByteArray data = object.mid(from, end - from);
    if (!object.left(from).contains("/FlateDecode"))
        return data;
    // qUncompress takes zlib data after the decoded size, a hint it grows past.
    QByteArray sized(4, '\0');
    qToBigEndian(quint32(data.size() * 4), sized.data());
    return qUncompress(sized + data);
}

inline bool delimiter(char c)
{
    return std::isspace(uchar(c)) || QByteArray("()<>[]{}/%").contains(c);
}

//! The strokes of one content stream, with the graphics state's matrix, width and dashes as q, Q, cm, w and d set them.
inline QList<Stroke> strokesOf(const QByteArray &content)
{
    struct State
    {
        QTransform matrix;
        double width = 1;
        QList<double> dashes;
        QList<double> color{0, 0, 0};
    };
    QList<State> saved;
    State now;
    QList<double> operands;
    QList<double> array;
    bool inArray = false;
    QList<Stroke> strokes;
    static const QList<QByteArray> stroking{"S", "s", "B", "B*", "b", "b*"};
    static const QList<QByteArray> painting{"f", "F", "f*", "n"};
    QList<QLineF> segments;
    QPointF at;
    qsizetype i = 0;
    const qsizetype n = content.size();
    while (i < n) {
        const char c = content[i];
        if (std::isspace(uchar(c)) || c == '>' || c == '{' || c == '}') {
            ++i;
        } else if (c == '%') {
            while (i < n && content[i] != '\n' && content[i] != '\r')
                ++i;
        } else if (c == '[') {
            inArray = true;
            array.clear();
            ++i;
        } else if (c == ']') {
            inArray = false;
            ++i;
        } else if (c == '(') {
            for (int depth = 0; i < n; ++i) {
                if (content[i] == '\\')
                    ++i;
                else if (content[i] == '(')
                    ++depth;
                else if (content[i] == ')' && --depth == 0)
                    break;
            }
            ++i;
        } else if (c == '<') {
            i = content[i + 1] == '<' ? i + 2 : content.indexOf('>', i) + 1;
        } else {
            const qsizetype from = i;
            for (++i; i < n && !delimiter(content[i]); ++i) {
            }
            const QByteArray token = content.mid(from, i - from);
            if (c == '/')
                continue;
            bool number = false;
            const double value = token.toDouble(&number);
            if (number) {
                (inArray ? array : operands).append(value);
                continue;
            }
            if (token == "q") {
                saved.append(now);
            } else if (token == "Q" && !saved.isEmpty()) {
                now = saved.takeLast();
            } else if (token == "cm" && operands.size() >= 6) {
                const auto m = operands.mid(operands.size() - 6);
                now.matrix = QTransform(m[0], m[1], m[2], m[3], m[4], m[5]) * now.matrix;
            } else if (token == "w" && !operands.isEmpty()) {
                now.width = operands.last();
            } else if (token == "d") {
                now.dashes = array;
            } else if ((token == "RG" || token == "SC" || token == "SCN") && operands.size() == 3) {
                now.color = operands;
            } else if ((token == "G" || token == "SC" || token == "SCN") && operands.size() == 1) {
                now.color = {operands[0], operands[0], operands[0]};
            } else if (token == "m" && operands.size() >= 2) {
                at = now.matrix.map(QPointF(operands[operands.size() - 2], operands.last()));
            } else if ((token == "l" || token == "c" || token == "v" || token == "y") && operands.size() >= 2) {
                const QPointF to = now.matrix.map(QPointF(operands[operands.size() - 2], operands.last()));
                if (token == "l")
                    segments.append(QLineF(at, to));
                at = to;
            } else if (stroking.contains(token)) {
                const double scale = std::sqrt(std::abs(now.matrix.determinant()));
                Stroke stroke{now.width * scale, {}, segments, now.color};
                for (const double dash : now.dashes)
                    stroke.dashes.append(dash * scale);
                strokes.append(stroke);
                segments.clear();
            } else if (painting.contains(token)) {
                segments.clear();
            }
            operands.clear();
        }
    }
    return strokes;
}

} // namespace detail

//! The strokes of every page of a PDF file that Qt wrote, page by page.
inline QList<QList<Stroke>> pageStrokes(const QString &pdf)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QHash<int, QByteArray> objects = detail::objects(file.readAll());
    QList<QList<Stroke>> pages;
    for (const QByteArray &object : objects) {
        if (!object.contains("/Type /Pages"))
            continue;
        for (const int page : detail::references(object, "Kids")) {
            QList<Stroke> strokes;
            for (const int contents : detail::references(objects.value(page), "Contents"))
                strokes += detail::strokesOf(detail::streamData(objects.value(contents)));
            pages.append(strokes);
        }
    }
    return pages;
}

} // namespace varo::pdfstrokes
