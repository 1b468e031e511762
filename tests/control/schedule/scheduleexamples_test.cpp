/*
 * Makes one parameterized test out of each text file in the VARO_SCHEDULE_DATA folder and runs it
 * through RunScheduleExample, so a new example needs no code.
 */
#include "scheduleexample.h"

#include <QDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varo {

namespace {

//! The examples' base names: each file is one case, named after it.
std::vector<std::string> exampleNames()
{
    std::vector<std::string> names;
    const QDir folder(QStringLiteral(VARO_SCHEDULE_DATA));
    // Sorted by name for a stable order. chopped(4) takes off ".txt", which the test body adds
    // again.
    for (const QString &file : folder.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
        names.push_back(file.chopped(4).toStdString());
    return names;
}

class ScheduleExample : public ::testing::TestWithParam<std::string>
{
};

TEST_P(ScheduleExample, GivesTheExpectedTimes)
{
    RunScheduleExample(QDir(QStringLiteral(VARO_SCHEDULE_DATA)).filePath(QString::fromStdString(GetParam()) + u".txt"));
}

// The base name becomes the test's name, so it has to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, ScheduleExample, ::testing::ValuesIn(exampleNames()),
                         [](const ::testing::TestParamInfo<std::string> &info) { return info.param; });

} // namespace

} // namespace varo
