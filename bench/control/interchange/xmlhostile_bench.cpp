// Hostile XML documents of sizes eight times apart, read by the element
// stream and loaded as a document: one element of many attributes, and one
// such element followed by as many elements. Reading grows with the number
// of attributes and elements, not with its square.
#include "xml/xmldocument.h"
#include "xml/xmlelementstream.h"

#include <QString>
#include <benchmark/benchmark.h>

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
