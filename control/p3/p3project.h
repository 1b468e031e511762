#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace varo {

//! A relation of a P3 activity to another activity of its project.
struct P3Relation
{
    //! The other activity: its position in P3Project::activities.
    qsizetype activity = 0;
    //! 1 start-start, 2 finish-start, 3 finish-finish, 4 start-finish; 0 for a type P3 does not name.
    int RelationshipType = 0;
    //! The lag in working days.
    float RelationshipLag = 0;
    //! The type as the file names it, for messages about a relation left out.
    QString typeName;
};

//! An activity of a P3 project, its times in working days of the project's calendar.
struct P3Activity
{
    QString ActivityID;
    QString Description;
    float OriginalDuration = 0;
    //! 0 to 100.
    float PercentComplete = 0;
    std::vector<P3Relation> Predecessors;
    std::vector<P3Relation> Successors;
};

//! A P3 project as a session opens it: its activities in the order P3 gives them.
struct P3Project
{
    QString shortName;
    std::vector<P3Activity> activities;
    //! The relation rows of the project that name an activity the file lacks, left out: "TASKPRED 第 n 行：A → 99".
    QStringList unlinked;
};

} // namespace varo
