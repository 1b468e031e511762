#pragma once

#include "varo_chart_export.h"

#include "p3/p3folder.h"

#include <QDialog>
#include <QString>
#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace varo {

class FileChooser;
class PlanDocument;
struct InteractionState;

/*!
 * The P3 import dialog ("导入P3数据："): the projects of a folder's XER
 * files by short name and date, the folder picker, the login fields and
 * the import of the selected project (ImportP3Project). The dialog stays
 * open after an import, so the user may import again. XER files carry no
 * accounts: the login fields are kept for P3's users, and no password is
 * prefilled or stored.
 */
class VARO_CHART_EXPORT frmOpenP3 : public QDialog
{
    Q_OBJECT

public:
    /*!
     * Lists the projects of \a folder, the path shown at first. \a folders
     * is the control's file dialog, asked for a folder; it must outlive the
     * dialog.
     */
    frmOpenP3(PlanDocument &state, InteractionState &interaction, FileChooser &folders, bool ShowXH,
              const QString &folder, QWidget *parent = nullptr);

    //! Lists the projects of \a path, which takes a trailing "/" when it has none; the first is selected.
    void ListP3Projects(QString &path);
    //! 0 chooses a folder, 1 imports the selected project, 2 closes the dialog.
    void Command1_Click(int Index);

    QLabel *Label1;
    //! The folder the import reads.
    QLabel *laPath;
    /*!
     * The projects, one entry each: short name and date; a project whose
     * file holds another of its short name is named with its proj_id too.
     */
    QTreeWidget *lv;
    QLabel *Label2;
    QLineEdit *txtUser;
    QLabel *Label3;
    QLineEdit *txtPass;
    std::array<QPushButton *, 3> Command1;
    QProgressBar *pb1;
    //! True once an import of the dialog completed.
    bool imported = false;

private:
    void import();

    PlanDocument &m_state;
    InteractionState &m_interaction;
    FileChooser &m_folders;
    bool m_showXH;
    //! The project of each entry of lv, in its order.
    std::vector<P3ProjectFile> m_projects;
};

} // namespace varo
