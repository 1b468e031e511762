// Hostile XML documents of two sizes each, read by the element stream and
// loaded as a document: one element of many attributes. Reading grows with
// the number of attributes, not with its square.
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
BENCHMARK(BM_StreamManyAttributes)->Arg(50000)->Arg(400000)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_DocumentManyAttributes)->Arg(50000)->Arg(400000)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace varo
