# The layering check must refuse each forbidden kind of include: a probe
# tree of two files per case (the includer and the file it names) is
# checked, and the check must fail saying which way the include breaks.
# Variables: CHECK_SCRIPT, WORK_DIR, QT_WIDGETS_DIR.
cmake_minimum_required(VERSION 3.25)

# Each case: the including file | its include line | the file named (none for Qt) | what the check must say
# [| the named file's text, "#pragma once" when left out]. Lists split at semicolons: a field writes one as %3B.
set(cases
  "corelib/model/probe.h|#include \"views/chdt.h\"|corelib/views/chdt.h|corelib/model -> corelib/views"
  "corelib/base/probe.cpp|#include \"../model/ctask.h\"|corelib/model/ctask.h|corelib/base -> corelib/model"
  "corelib/views/probe.cpp|#include \"printset.h\"|corelib/device/printset.h|corelib/views -> corelib/device"
  "corelib/device/probe.h|#include <db/database.h>|control/db/database.h|the core includes the control"
  "corelib/profile/probe.h|  #  include \"model/ctask.h\"|corelib/model/ctask.h|corelib/profile -> corelib/model"
  "control/schedule/probe.cpp|#include \"store/planfiles.h\"|control/store/planfiles.h|control/schedule -> control/store"
  "control/document/probe.cpp|#include \"../planops/outlinemoves.h\"|control/planops/outlinemoves.h|control/document -> control/planops"
  "control/document/probe.h|#include \"store/workrecords.h\"|control/store/workrecords.h|control/document -> control/store"
  "control/store/probe.cpp|#include \"state/controlstate.h\"|control/state/controlstate.h|control/store -> control/state"
  "control/planops/probe.cpp|#include \"../state/controlservices.h\"|control/state/controlservices.h|control/planops -> control/state"
  "control/document/probe.cpp|#include <state/controlstate.h>|control/state/controlstate.h|control/document -> control/state"
  "control/planops/probe.cpp|#include \"ui/messageboxprompt.h\"|control/ui/messageboxprompt.h|control/planops -> control/ui"
  "control/db/probe.cpp|#include \"jet/jetdatabase.h\"|control/jet/jetdatabase.h|control/db -> control/jet"
  "control/store/probe.cpp|#include <QWidget>||control/store lies below the widgets and includes Qt Widgets"
  "corelib/device/probe.cpp|#include <QtWidgets/QDialog>||corelib/device lies below the widgets and includes Qt Widgets"
  "control/CMakeLists.txt|set(_below_widgets db jet schedule)||_below_widgets compiles apart without Qt Widgets"
  "layout/probe.cpp|#include \"model/ctask.h\"|corelib/model/ctask.h|the layout engine uses nothing of the libraries"
  "layout/probe.cpp|#include <QString>||the layout engine uses no Qt"
  "corelib/model/probe.h|#include \"../../layout/mainDraw.h\"|layout/mainDraw.h|only through Main_Draw"
  "corelib/wmf/probe.h|#include \"device/surface.h\"|corelib/device/surface.h|corelib/wmf -> corelib/device"
  "control/hdtdraw/probe.cpp|#include \"hdtedit/hdtcanvascontroller.h\"|control/hdtedit/hdtcanvascontroller.h|control/hdtdraw -> control/hdtedit: control/hdtedit (controllers) is not below control/hdtdraw (drawings)"
  "control/hdtdraw/probe.cpp|#include \"netdraw/drawdwlt.h\"|control/netdraw/drawdwlt.h|control/hdtdraw -> control/netdraw"
  "control/hdtedit/probe.cpp|#include \"dialogs/plandialogs.h\"|control/dialogs/plandialogs.h|control/hdtedit -> control/dialogs: control/dialogs (dialogs) is not below control/hdtedit (controllers)"
  "control/netdraw/probe.cpp|#include \"hdtdraw/drawhdt.h\"|control/hdtdraw/drawhdt.h|control/netdraw -> control/hdtdraw: control/hdtdraw (drawings) is not below control/netdraw (drawings)"
  "control/nodeedit/probe.h|#include \"hdtedit/canvasfeedback.h\"|control/hdtedit/canvasfeedback.h|control/nodeedit -> control/hdtedit: control/hdtedit (controllers) is not below control/nodeedit (controllers)"
  "control/pagesetup/probe.cpp|#include \"dialogs/frmworkinfo.h\"|control/dialogs/frmworkinfo.h|control/pagesetup -> control/dialogs"
  "control/wbswindow/probe.cpp|#include \"netwindow/frmdwlt.h\"|control/netwindow/frmdwlt.h|control/wbswindow -> control/netwindow"
  "control/netwindow/probe.cpp|#include \"shell/usercontrol1.h\"|control/shell/usercontrol1.h|control/netwindow -> control/shell"
  "control/ui/probe.cpp|#include \"hdtdraw/drawhdt.h\"|control/hdtdraw/drawhdt.h|control/ui -> control/hdtdraw"
  "control/newfolder/probe.cpp|#include \"model/ctask.h\"|corelib/model/ctask.h|control/newfolder: placed in no layer"
  "host/probe.cpp|#include \"store/workingdatabase.h\"|control/store/workingdatabase.h|the host includes control/store/workingdatabase.h, which the package does not install"
  "control/hdtedit/probe.cpp|#include \"state/controlstate.h\"|control/state/controlstate.h|control/hdtedit -> control/state/controlstate.h: below the dialogs"
  "control/document/probe.h|class KeptPlanTables%3B|control/store/keptplantables.h|names a class of control/store: control/document -> control/store|class KeptPlanTables\n{\n}%3B"
  "control/planops/wholestate.h|template<class State>\nconcept WholeState = PlanWithView<State> && std::derived_from<State, InteractionState>%3B||takes any type holding the interaction state"
  "control/hdtedit/probe.h|template<class State>\n    requires std::is_base_of_v<InteractionState, State>\nvoid prepare(State &state)%3B||takes any type holding the interaction state"
  "control/hdtedit/probe.h|    PlanDocument &m_state%3B\n    InteractionState &m_interaction%3B\n    ViewSettings &m_settings%3B||holds the document, the view settings and the interaction state together"
  "control/dialogs/probe.h|    const ViewSettings &m_view%3B\n    PlanDocument *m_document%3B\n    InteractionState& m_interaction%3B||holds the document, the view settings and the interaction state together"
  "control/netedit/probe.cpp|    page.Flag = 双代号%3B||writes the page model's drawing target outside its guard"
  "control/previewwindow/probe.cpp|m_state.printSet->Device=打印预览%3B||writes the page model's drawing target outside its guard"
  "corelib/device/probe.cpp|    Device = myp.Device%3B||writes the page model's drawing target outside its guard"
  "control/pagedraw/pagesources.h|struct PageSources\n{\n    PrintSet &print%3B\n}%3B||bundles what the printed pages draw"
  "control/previewwindow/probe.h|struct PageSources%3B||bundles what the printed pages draw"
  "control/shell/probe.h|using PageSources = PreviewSources%3B||bundles what the printed pages draw"
  "control/shell/probe.cpp|#include \"db/database.h\"|control/db/database.h|control/shell -> control/db: the control reaches the database through the store"
  "control/shell/probe.cpp|#include \"hdtdraw/drawhdt.h\"|control/hdtdraw/drawhdt.h|the control draws nothing itself"
  "control/shell/probe.h|class MoxMeta%3B|corelib/device/moxmeta.h|the control draws nothing itself|class MoxMeta\n{\n}%3B"
  "control/shell/probe.cpp|#include <QSqlQuery>||the control reaches the database through the store's named routines, not Qt SQL"
  "control/shell/probe.cpp|#include <QtSql>||the control reaches the database through the store's named routines, not Qt SQL"
  "control/shell/probe.cpp|#include \"device/surface.h\"|corelib/device/surface.h|the control draws nothing itself"
  "control/shell/probe.cpp|    const auto ids = ShownWorkIds(m_state->liveDatabase())%3B||the control reaches the database through the store's named routines"
  "control/shell/probe.cpp|            const PlanDocument::ReportHold hold(state)%3B||runs a plan operation as one named routine"
  "control/shell/probe.cpp|    state.changes().markStructure()%3B||runs a plan operation as one named routine"
  "control/nodewindow/probe.cpp|void frmSWLT::resizeEvent(QResizeEvent *e)||a network window handles a show or resize itself"
  "control/netwindow/probe.h|    void showEvent(QShowEvent *event) override%3B||a network window handles a show or resize itself")

set(failures "")
set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 source)
  list(GET fields 1 line)
  list(GET fields 2 named)
  list(GET fields 3 says)
  set(text "#pragma once")
  list(LENGTH fields count)
  if(count GREATER 4)
    list(GET fields 4 text)
  endif()
  string(REPLACE "%3B" ";" line "${line}")
  string(REPLACE "%3B" ";" text "${text}")
  math(EXPR index "${index} + 1")
  set(tree "${WORK_DIR}/probe-${index}")
  file(REMOVE_RECURSE "${tree}")
  file(WRITE "${tree}/${source}" "${line}\n")
  if(NOT named STREQUAL "")
    file(WRITE "${tree}/${named}" "${text}\n")
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -DQT_WIDGETS_DIR=${QT_WIDGETS_DIR} -P ${CHECK_SCRIPT}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${err}" "${says}" at)
  if(result EQUAL 0 OR at EQUAL -1)
    string(APPEND failures "\n  ${source}: ${line} was not refused with \"${says}\":\n${err}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "the layering check let forbidden includes through:${failures}")
endif()
