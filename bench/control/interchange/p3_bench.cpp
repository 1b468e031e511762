// A P3 project of 1,000 to 100,000 activities in an XER file: opened
// (the file read into activities), and imported into an empty plan (opened,
// its works built, filed, calculated and written to the works table); and a
// hostile XER file of many tables, read whole.
#include "interchange/p3import.h"
#include "p3/p3folder.h"
#include "p3/xerfile.h"

#include "state/controlstate.h"
#include "store/workingdatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace varo {

namespace {

const QString projectCode = QStringLiteral("BIG");

/*!
 * A folder holding one XER file of \a activities activities, each after the
 * one before it by the four relation types in turn, lags of 0 to 8 hours.
 */
class XerFolder
{
public:
    explicit XerFolder(int activities)
    {
        QFile file(m_folder.filePath(QStringLiteral("big.xer")));
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the XER file");
        QByteArray text = "ERMHDR\t8.0\t2026-12-01\tProject\n"
                          "%T\tCALENDAR\n%F\tclndr_id\tday_hr_cnt\n%R\t1\t8\n"
                          "%T\tPROJECT\n%F\tproj_id\tproj_short_name\tclndr_id\n%R\t1\tBIG\t1\n"
                          "%T\tTASK\n%F\ttask_id\tproj_id\twbs_id\tclndr_id\ttask_code\ttask_name\ttask_type\t"
                          "phys_complete_pct\ttarget_drtn_hr_cnt\tremain_drtn_hr_cnt\n";
        for (int i = 1; i <= activities; ++i)
            text += "%R\t" + QByteArray::number(i) + "\t1\t1\t1\tA" + QByteArray::number(i) + "\t作业 " +
                    QByteArray::number(i) + "\tTT_Task\t0\t" + QByteArray::number(8 * (1 + i % 5)) + "\t0\n";
        text += "%T\tTASKPRED\n%F\ttask_pred_id\ttask_id\tpred_task_id\tproj_id\tpred_proj_id\tpred_type\tlag_hr_cnt\n";
        static const char *const types[] = {"PR_FS", "PR_SS", "PR_FF", "PR_SF"};
        for (int i = 2; i <= activities; ++i)
            text += "%R\t" + QByteArray::number(i) + '\t' + QByteArray::number(i) + '\t' + QByteArray::number(i - 1) +
                    "\t1\t1\t" + types[i % 4] + '\t' + QByteArray::number(4 * (i % 3)) + '\n';
        file.write(text + "%E\n");
    }

    //! The XER file.
    QString path() const { return m_folder.filePath(QStringLiteral("big.xer")); }

private:
    QTemporaryDir m_folder;
};

void BM_OpenP3Project(benchmark::State &bench)
{
    const XerFolder folder(int(bench.range(0)));
    for (auto _ : bench)
        benchmark::DoNotOptimize(OpenP3Project(folder.path(), projectCode));
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
BENCHMARK(BM_OpenP3Project)->Arg(100000)->Unit(benchmark::kMillisecond);

// A hostile file of many small tables, as a folder listing reads it whole when its project table comes
// last: reading and looking up its tables grows with their number, not with its square.
void BM_XerManyTables(benchmark::State &bench)
{
    const int tables = int(bench.range(0));
    QString text = QStringLiteral("ERMHDR\t8.0\n");
    for (int i = 0; i < tables; ++i)
        text += QStringLiteral("%T\tT%1\n%F\tf\n%R\t1\n").arg(i);
    text += QStringLiteral("%T\tPROJECT\n%F\tproj_id\tproj_short_name\n%R\t1\tBIG\n%E\n");
    for (auto _ : bench) {
        const XerFile file = XerFile::parse(text);
        benchmark::DoNotOptimize(file.table(u"PROJECT"));
    }
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
BENCHMARK(BM_XerManyTables)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ImportP3Project(benchmark::State &bench)
{
    const XerFolder folder(int(bench.range(0)));
    for (auto _ : bench) {
        bench.PauseTiming();
        {
            ControlState control;
            CreateWorkingDatabase(control);
            bench.ResumeTiming();
            if (!ImportP3Project(control, control, {projectCode, folder.path(), {}, {}}, false))
                bench.SkipWithError("the import was refused");
            bench.PauseTiming();
        }
        bench.ResumeTiming();
    }
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
BENCHMARK(BM_ImportP3Project)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

} // namespace varo
