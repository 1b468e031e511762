#include "planreplacement.h"

#include "interchange/projectexport.h"
#include "interchange/projectexportview.h"
#include "interchange/projectimport.h"
#include "interchange/projectimportprogress.h"

#include "base/vbnumbers.h"
#include "qstringprinter.h"
#include "scriptedprompt.h"
#include "store/planfiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>

namespace varo {

namespace {

//! A relation list's entries, each as id, type and lag ("12FS0"), sorted: "12" and "12FS0" are one relation.
QStringList relations(const QString &list)
{
    QStringList entries;
    for (const QString &entry : list.split(u';', Qt::SkipEmptyParts)) {
        qsizetype digits = 0;
        while (digits < entry.size() && entry[digits].isDigit())
            ++digits;
        const QString type = digits == entry.size() ? QStringLiteral("FS") : entry.mid(digits, 2);
        const float lag = digits == entry.size() ? 0.0f : float(vb::Val(QStringView(entry).mid(digits + 2)));
        entries << entry.left(digits) + type + vb::singleText(lag);
    }
    entries.sort();
    return entries;
}

//! What of a work goes through a Microsoft Project file and back; \a original is the work exported.
QString carried(const CTask &w, const CTask &original)
{
    const CTaskPtr parent = w.Parent();
    // Power 1 to 4 has a priority of its own; every other power comes back as 5.
    const int power = w.power >= 1 && w.power <= 4 ? w.power : 5;
    // A master plan leaves as a start constraint on its drawn start.
    const bool constrained = original.kind != 工作计划;
    return QStringList {QString::number(w.Id),
                        w.Name,
                        QString::number(w.BLevel),
                        parent ? QString::number(parent->Id) : QString(),
                        vb::singleText(w.PlanTime),
                        constrained ? QString::number(w.forceType) : QString(),
                        constrained && w.forceType ? QString::number(std::floor(w.forceTime), 'f', 0) : QString(),
                        QString::number(power),
                        QString::number(std::round(w.percent1)),
                        w.factS ? QString::number(std::floor(w.factS), 'f', 0) : QString(),
                        relations(w.join).join(u' '),
                        relations(w.join1).join(u' ')}
        .join(u'|');
}

//! carried() of every work of \a works that \a exported holds.
QStringList carriedWorks(const CTasks &works, const CTasks &exported)
{
    QStringList lines;
    for (const CTaskPtr &w : works)
        if (const CTaskPtr original = exported.Item(QString::number(w->Id)); original && original->Flow != 99)
            lines << carried(*w, *original);
    lines.sort();
    return lines;
}

} // namespace

// The sample plan written as a Microsoft Project file and read back in place
// of another plan: works, outline, durations, relations with type and lag,
// constraints, priorities, progress and rest days come back.
TEST(ProjectRoundTrip, TheSamplePlanComesBack)
{
    PlanControl written;
    QString sample = QStringLiteral(VARO_SAMPLE_PLAN);
    ASSERT_TRUE(OpenFile(written.state, sample));
    const QString target = QDir(written.dir.path()).filePath(QStringLiteral("sample"));
    {
        ScriptedPrompt prompt;
        ProjectExportView quiet;
        ProjectExport exporter(*written.state.Project, *written.state.Calendar, *written.state.Tasks, quiet);
        EXPECT_EQ(exporter.run(target), ProjectExport::Outcome::Done) << prompt.texts().join(u'\n').toStdString();
        prompt.texts();
    }

    PlanControl read;
    ProjectImportProgress quiet;
    ImportProjectFile(read.state, ProjectExport::targetPath(target), false, quiet);

    const QStringList expected = carriedWorks(*written.state.Tasks, *written.state.Tasks);
    const QStringList got = carriedWorks(*read.state.Tasks, *written.state.Tasks);
    EXPECT_GT(got.size(), 200);
    EXPECT_EQ(got.size(), expected.size());
    for (qsizetype i = 0; i < std::min(expected.size(), got.size()); ++i)
        ASSERT_EQ(got[i].toStdString(), expected[i].toStdString());
    for (const CTaskPtr &w : *read.state.Tasks)
        EXPECT_EQ(w->WBS.count(u'.') + 1, w->BLevel) << w->WBS.toStdString();

    const CProject &project = *written.state.Project;
    for (double d = project.StartDate; d < project.StartDate + project.restTime; ++d)
        ASSERT_EQ(read.state.Calendar->IsRest(d), written.state.Calendar->IsRest(d)) << d;
}

} // namespace varo
