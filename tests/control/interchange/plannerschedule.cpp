/*
 * Runs libplanner inside the test process: the library is opened at run time, its C functions are
 * looked up by name, and the document is loaded into a new project whose tasks are read back as
 * finish times. Library, symbols and loading are checked in that order, and the first failure
 * gives an empty optional. The library and its application object are kept between calls, while
 * each call makes its own project.
 */
#include "plannerschedule.h"

#include "base/dayserial.h"

#include <QDateTime>
#include <QLibrary>
#include <QTimeZone>

namespace varo {

namespace {

// What the library's C interface passes, as GLib lays it out.
struct GListNode
{
    void *data;
    GListNode *next;
    GListNode *prev;
};

// Only a pointer to it is handed over: a failed load is told by the return value, and no member is
// read here.
struct GErrorRecord
{
    quint32 domain;
    int code;
    char *message;
};

const char *const plannerLibrary = "/usr/lib/x86_64-linux-gnu/planner/libplanner-1.so.1";

} // namespace

std::optional<QHash<QString, double>> plannerFinishes(const QByteArray &document)
{
    // Kept loaded: the library registers its types with GLib once per process.
    static QLibrary library(QString::fromLatin1(plannerLibrary));
    if (!library.isLoaded() && !library.load())
        return std::nullopt;
    using New = void *(*)();
    using NewProject = void *(*)(void *);
    using Load = int (*)(void *, const char *, GErrorRecord **);
    using Tasks = GListNode *(*)(void *);
    using Name = const char *(*)(void *);
    using Time = long (*)(void *);
    const auto application = reinterpret_cast<New>(library.resolve("mrp_application_new"));
    const auto project = reinterpret_cast<NewProject>(library.resolve("mrp_project_new"));
    const auto load = reinterpret_cast<Load>(library.resolve("mrp_project_load_from_xml"));
    const auto tasks = reinterpret_cast<Tasks>(library.resolve("mrp_project_get_all_tasks"));
    const auto name = reinterpret_cast<Name>(library.resolve("mrp_task_get_name"));
    const auto finish = reinterpret_cast<Time>(library.resolve("mrp_task_get_finish"));
    if (!application || !project || !load || !tasks || !name || !finish)
        return std::nullopt;
    static void *const app = application();
    void *const planned = project(app);
    GErrorRecord *error = nullptr;
    if (!load(planned, document.constData(), &error))
        return std::nullopt;
    QHash<QString, double> finishes;
    // Tasks are keyed by name, so of two with the same name the later in the list keeps its
    // finish.
    for (GListNode *node = tasks(planned); node; node = node->next)
        finishes.insert(QString::fromUtf8(name(node->data)),
                        vb::toSerial(QDateTime::fromSecsSinceEpoch(finish(node->data), QTimeZone::utc())));
    return finishes;
}

} // namespace varo
