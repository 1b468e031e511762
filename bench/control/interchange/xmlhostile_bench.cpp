// Hostile XML documents of sizes eight times apart, read by the element
// stream and loaded as a document: one element of many attributes, one whose
// attribute names are chosen to collide in the standard library's hash, and
// one element of many attributes followed by as many elements. Reading grows
// with the number of attributes and elements, not with its square.
#include "xml/xmldocument.h"
#include "xml/xmlelementstream.h"

#include <QString>
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <string_view>

namespace varo {

namespace {

//! One element of \a count attributes, about 5 MB at 400,000.
QString manyAttributes(int count)
{
    QString text = QStringLiteral("<r");
    for (int i = 0; i < count; ++i)
        text += QStringLiteral(" a%1=\"%1\"").arg(i);
    return text + QStringLiteral("/>");
}

void BM_StreamManyAttributes(benchmark::State &bench)
{
    const QString text = manyAttributes(int(bench.range(0)));
    for (auto _ : bench) {
        XmlElementStream in(text);
        benchmark::DoNotOptimize(in.next());
    }
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
BENCHMARK(BM_StreamManyAttributes)->Arg(25000)->Arg(50000)->Arg(200000)->Arg(400000)->Unit(benchmark::kMillisecond);

void BM_DocumentManyAttributes(benchmark::State &bench)
{
    const QString text = manyAttributes(int(bench.range(0)));
    for (auto _ : bench) {
        XmlDocument document;
        if (!document.loadXML(text))
            bench.SkipWithError("the document was refused");
    }
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
BENCHMARK(BM_DocumentManyAttributes)->Arg(25000)->Arg(50000)->Arg(200000)->Arg(400000)->Unit(benchmark::kMillisecond);

/*!
 * One element of \a count attributes whose names the standard library's
 * fixed-seed hash puts in the first 4,096 of a million slots, and so in one
 * cluster of any table of them up to that size: about 1.3 MB at 100,000.
 */
QString collidingAttributes(int count)
{
    constexpr size_t slots = (1 << 20) - 1;
    constexpr size_t window = 1 << 12;
    QString text = QStringLiteral("<r");
    std::string name;
    for (uint64_t candidate = 0; count > 0; ++candidate) {
        name = 'n' + QByteArray::number(qulonglong(candidate), 36).toStdString();
        if ((std::hash<std::string_view> {}(name) & slots) >= window)
            continue;
        text += u' ' + QString::fromLatin1(name) + QStringLiteral("=\"\"");
        --count;
    }
    return text + QStringLiteral("/>");
}

void BM_StreamCollidingNames(benchmark::State &bench)
{
    const QString text = collidingAttributes(int(bench.range(0)));
    for (auto _ : bench) {
        XmlElementStream in(text);
        if (in.next() != XmlElementStream::StartElement)
            bench.SkipWithError("the document was refused");
    }
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
BENCHMARK(BM_StreamCollidingNames)->Arg(12500)->Arg(100000)->Unit(benchmark::kMillisecond);

//! One element of \a count attributes, then \a count elements of one attribute each.
QString attributesThenElements(int count)
{
    QString text = QStringLiteral("<r>") + manyAttributes(count);
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("<e a=\"%1\"/>").arg(i);
    return text + QStringLiteral("</r>");
}

void BM_StreamAttributesThenElements(benchmark::State &bench)
{
    const QString text = attributesThenElements(int(bench.range(0)));
    for (auto _ : bench) {
        XmlElementStream in(text);
        XmlElementStream::Event event = XmlElementStream::StartElement;
        while (event != XmlElementStream::End && event != XmlElementStream::Failed)
            event = in.next();
        if (event == XmlElementStream::Failed)
            bench.SkipWithError("the document was refused");
    }
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
BENCHMARK(BM_StreamAttributesThenElements)->Arg(12500)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace varo
