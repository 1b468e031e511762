#pragma once

#include "model/cproject.h"
#include "store/rulertables.h"
#include "store/settingsstore.h"

#include <QString>
#include <memory>
#include <vector>

namespace varo {

class Database;
class PlanDocument;
struct ViewSettings;

/*!
 * What a plan file holds besides its works and notes, read once into a plan
 * read aside and taken over by the control's plan and view once the read
 * cannot fail any more: the project record, the network's nodes and dummy
 * works, the calendar, the bar chart's time axis and the settings.
 */
class PlanParts
{
public:
    //! How much of the project record a read takes.
    enum class ProjectFields {
        //! The name and the start with its time of day.
        Read,
        //! Version, name, code, and the start and end days; the file is remembered.
        Open,
    };

    /*!
     * Reads the parts from the live database of \a staged (the plan file at
     * \a path): the project record as \a fields take it, the nodes, dummy
     * works and calendar into \a staged, the time axis and settings as
     * stored. Raises when the file holds no project record.
     */
    static PlanParts read(PlanDocument &staged, ProjectFields fields, const QString &path);

    //! The project record, as a read of the file into \a project would take it.
    void takeProject(CProject &project) const;
    /*!
     * The paper, time axis, settings and printer metrics, into \a view of
     * the plan \a state (its start taken over). Settings whose members could
     * not take the value stored keep theirs, told in one warning.
     */
    void takeView(PlanDocument &state, ViewSettings &view) const;

private:
    PlanParts(ProjectFields fields, const QString &path) : m_fields(fields), m_path(path) { }
    void readProject(Database &db);

    ProjectFields m_fields;
    QString m_path;
    //! The record read into a project of its own; whether it held a version.
    std::unique_ptr<CProject> m_project = std::make_unique<CProject>();
    bool m_holdsVersion = false;
    std::vector<TimeRulerRow> m_rulers;
    StoredSettings m_settings;
};

} // namespace varo
