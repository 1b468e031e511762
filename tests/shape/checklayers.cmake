# The layers depend one way. Every include of every source folder is
# resolved to the file it names, whatever its form ("model/ctask.h",
# "../model/ctask.h", "ctask.h", <model/ctask.h>), and the folder holding
# that file must be one the including folder may use:
#
#   corelib: base, then profile, then model, then views, then the metafile
#            format wmf, then device (the surfaces, the metafile recorder
#            and player among them); the core uses nothing of the control.
#   control: the platform layers db and jet and the calculation
#            (schedule), then the document, then its store, then the plan
#            operations, then the whole control state (state) and, beside
#            it, the plan interchange (interchange, which also uses the XML
#            layer); the XML layer (xml) uses the core only, and so do the
#            pieces several charts share (chartparts: the time ruler, note
#            drawing, remarks, XOR overlay), a level below the charts. Above them the
#            widget level, in groups: the platform layer ui, the chart
#            drawings, the printed pages that compose them, the
#            controllers, the dialogs, the print preview, the chart
#            windows and the control itself on top. A widget folder uses
#            what lies below the widgets and the groups below its own,
#            never a folder of its own group: what two folders of a group
#            share lives a level down. Below the dialogs no folder
#            includes the whole control state (state/controlstate.h):
#            drawings, pages and controllers take its parts. Every control folder must be placed in one of these
#            lists.
#   layout:  plain C++: nothing of the libraries, no Qt.
#   host:    the headers the package installs (each folder's CMakeLists.txt
#            lists them under FILE_SET HEADERS) and its own, nothing else.
#
# No template takes any type that holds the interaction state (with it,
# the whole control state): a constraint naming InteractionState is
# refused, so an operation names the parts it takes and its caller passes
# them.
#
# No class holds the document, the view settings and the interaction state
# together (members naming all three): that is the whole control state
# again, so a class takes the parts it reads and writes.
#
# Outside the drawing-target guard no source assigns the page model's
# target members Flag and Device.
#
# No type named PageSources bundles again what the printed pages draw:
# the page routines take the page model, the plan, the chart settings and
# the remark texts as the parts they read.
#
# The control itself (shell) reaches the plan's database only through the
# store's named routines: it includes neither the SQL layers (db, jet) nor
# Qt's SQL module, and asks the document for no live database. It runs a
# plan operation as one routine of the plan operations. Nor does it
# draw: its pictures are drawn by the drawings, on surfaces it never opens.
#
# The network windows (netwindow, nodewindow) handle no show or resize event
# themselves: the chart window they share (ui/chartwindow.*) does.
#
# A class declared ahead (class X;) counts as an include of the file
# defining it. Only the widget level and the host include Qt Widgets.
# Variables: SOURCE_DIR; QT_WIDGETS_DIR (the QtWidgets header folder).
cmake_minimum_required(VERSION 3.25)

set(core corelib/base corelib/profile corelib/model corelib/views corelib/device corelib/wmf)
set(uses_corelib/base "")
set(uses_corelib/profile corelib/base)
set(uses_corelib/model corelib/base corelib/profile)
set(uses_corelib/views corelib/base corelib/profile corelib/model)
set(uses_corelib/wmf corelib/base corelib/profile corelib/model corelib/views)
set(uses_corelib/device corelib/base corelib/profile corelib/model corelib/views corelib/wmf)
set(uses_control/db ${core})
set(uses_control/jet ${core} control/db)
set(uses_control/schedule ${core})
set(uses_control/chartparts ${core})
set(uses_control/xml ${core})
set(uses_control/msproject ${core} control/xml)
set(uses_control/p3 ${core})
set(below_document control/db control/jet control/schedule)
set(uses_control/document ${core} ${below_document})
set(uses_control/store ${core} ${below_document} control/document)
set(uses_control/planops ${core} ${below_document} control/document control/store)
set(uses_control/state ${core} ${below_document} control/document control/store control/planops)
set(uses_control/interchange ${core} ${below_document} control/xml control/msproject control/p3
    control/document control/store control/planops)
set(below_widgets ${core} control/db control/jet control/schedule control/chartparts control/xml
    control/msproject control/p3
    control/document control/store control/planops control/state control/interchange)
set(uses_layout "")

# The widget level, group by group from the bottom.
set(widget_groups platform drawings pages controllers dialogs preview windows top)
set(widget_platform control/ui)
set(widget_drawings control/hdtdraw control/netdraw control/nodedraw control/wbsdraw)
set(widget_pages control/pagedraw)
set(widget_controllers control/netedit control/hdtedit control/nodeedit)
set(widget_dialogs control/dialogs control/pagesetup)
set(widget_preview control/previewwindow)
set(widget_windows control/netwindow control/nodewindow control/wbswindow)
set(widget_top control/shell)
set(placed "")
foreach(group IN LISTS widget_groups)
  foreach(folder IN LISTS widget_${group})
    set(uses_${folder} ${below_widgets} ${placed})
    set(group_of_${folder} ${group})
  endforeach()
  list(APPEND placed ${widget_${group}})
endforeach()

# The control itself queries and writes the database through the store.
set(sql_layers control/db control/jet)
list(REMOVE_ITEM uses_control/shell ${sql_layers})
# What drawing on a picture takes, which the control leaves to the drawings.
set(drawing_itself corelib/device/surface.h corelib/device/paintersurface.h corelib/device/recordingsurface.h
    corelib/device/wmfrecorder.h corelib/device/drawobject.h corelib/device/moxmeta.h control/hdtdraw/drawhdt.h)

# The folder a source belongs to: corelib/<x>, control/<x>, layout or host.
function(component_of path out)
  if(path MATCHES "^(corelib|control)/([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}" PARENT_SCOPE)
  elseif(path MATCHES "^(layout|host)/")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# What a component may include: its own folder and what its list names.
function(may_use from to out)
  if(from STREQUAL to)
    set(${out} TRUE PARENT_SCOPE)
  else()
    list(FIND uses_${from} "${to}" found)
    if(found GREATER -1)
      set(${out} TRUE PARENT_SCOPE)
    else()
      set(${out} FALSE PARENT_SCOPE)
    endif()
  endif()
endfunction()

# The widget groups below the dialogs, which hold no whole control state.
set(without_whole_state platform drawings pages controllers)

# Why \a from may not use the file \a target, in words; empty when it may.
function(refusal from target out)
  component_of("${target}" to)
  set(text "")
  may_use("${from}" "${to}" allowed)
  if(NOT allowed)
    direction("${from}" "${to}" text)
  elseif(from STREQUAL "control/shell" AND target IN_LIST drawing_itself)
    set(text "${from} -> ${target}: the control draws nothing itself; the drawings draw its pictures (DrawHdtScreen)")
  elseif(target STREQUAL "control/state/controlstate.h" AND "${group_of_${from}}" IN_LIST without_whole_state)
    set(text "${from} -> ${target}: below the dialogs a folder takes the parts of the control state it needs")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Which way an include breaks the layering, in words.
function(direction from to out)
  if(from STREQUAL "layout")
    set(text "the layout engine uses nothing of the libraries")
  elseif(from MATCHES "^corelib/" AND to MATCHES "^control/")
    set(text "the core includes the control (core -> control)")
  elseif(to STREQUAL "layout")
    set(text "the libraries reach the layout engine only through Main_Draw")
  elseif(from STREQUAL "control/shell" AND to IN_LIST sql_layers)
    set(text "${from} -> ${to}: the control reaches the database through the store's named routines")
  elseif(DEFINED group_of_${from} AND DEFINED group_of_${to})
    set(text "${from} -> ${to}: ${to} (${group_of_${to}}) is not below ${from} (${group_of_${from}})")
  else()
    set(text "${from} -> ${to}: ${to} is not below ${from}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE all_files RELATIVE "${SOURCE_DIR}"
  "${SOURCE_DIR}/corelib/*" "${SOURCE_DIR}/control/*" "${SOURCE_DIR}/layout/*" "${SOURCE_DIR}/host/*")
set(sources "")
foreach(path IN LISTS all_files)
  if(path MATCHES "\\.(h|hpp|cpp|cc)$")
    list(APPEND sources "${path}")
  endif()
endforeach()

# The file an include names, relative to SOURCE_DIR; empty for one outside
# the tree (Qt, the standard library, SQLite).
function(resolve source name out)
  get_filename_component(dir "${source}" DIRECTORY)
  foreach(base IN ITEMS "${dir}" corelib control layout)
    get_filename_component(candidate "${SOURCE_DIR}/${base}/${name}" ABSOLUTE)
    if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
      file(RELATIVE_PATH relative "${SOURCE_DIR}" "${candidate}")
      if(NOT relative MATCHES "^\\.\\.")
        set(${out} "${relative}" PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  # A bare name another folder holds reaches it through an include path.
  if(NOT name MATCHES "/")
    string(REPLACE "." "\\." name_regex "${name}")
    set(matches "")
    foreach(path IN LISTS sources)
      if(path MATCHES "(^|/)${name_regex}$")
        list(APPEND matches "${path}")
      endif()
    endforeach()
    list(LENGTH matches count)
    if(count EQUAL 1)
      set(${out} "${matches}" PARENT_SCOPE)
      return()
    endif()
  endif()
  set(${out} "" PARENT_SCOPE)
endfunction()

# The headers the package installs: those each CMakeLists.txt of the
# libraries names under FILE_SET HEADERS, relative to SOURCE_DIR.
set(installed "")
file(GLOB_RECURSE cmake_lists RELATIVE "${SOURCE_DIR}"
  "${SOURCE_DIR}/corelib/CMakeLists.txt" "${SOURCE_DIR}/control/CMakeLists.txt" "${SOURCE_DIR}/layout/CMakeLists.txt")
foreach(cmake_list IN LISTS cmake_lists)
  get_filename_component(dir "${cmake_list}" DIRECTORY)
  file(READ "${SOURCE_DIR}/${cmake_list}" text)
  string(REGEX REPLACE "#[^\n]*" "" text "${text}")
  string(REGEX MATCHALL "FILE_SET[ \t\n]+HEADERS[^)]*" file_sets "${text}")
  foreach(file_set IN LISTS file_sets)
    string(REGEX REPLACE "^.*[ \t\n]FILES[ \t\n]" "" names "${file_set}")
    string(REGEX REPLACE "[ \t\n](PRIVATE|PUBLIC|INTERFACE)([ \t\n].*)?$" "" names "${names}")
    string(REGEX MATCHALL "[^ \t\n]+\\.h" names "${names}")
    foreach(name IN LISTS names)
      if(NOT name MATCHES "\\$")
        list(APPEND installed "${dir}/${name}")
      endif()
    endforeach()
  endforeach()
endforeach()

# Where each class is defined: a forward declaration names the folder it
# lies in as much as an include of its header does.
foreach(path IN LISTS sources)
  file(STRINGS "${SOURCE_DIR}/${path}" definitions
    REGEX "^[ \t]*(class|struct)[ \t]+([A-Z_]+_EXPORT[ \t]+)?[A-Za-z_][A-Za-z0-9_:]*[^;]*$")
  foreach(line IN LISTS definitions)
    string(REGEX REPLACE "^[ \t]*(class|struct)[ \t]+([A-Z_]+_EXPORT[ \t]+)?([A-Za-z_][A-Za-z0-9_]*::)*([A-Za-z_][A-Za-z0-9_]*).*"
      "\\4" name "${line}")
    list(APPEND defined_in_${name} "${path}")
  endforeach()
endforeach()

set(violations "")
set(unplaced "")
foreach(source IN LISTS sources)
  component_of("${source}" from)
  if(from STREQUAL "")
    continue()
  endif()
  if(from MATCHES "^control/" AND NOT DEFINED uses_${from})
    list(APPEND unplaced "${from}")
    continue()
  endif()
  # A class declared ahead must be defined in a folder this one may use.
  file(STRINGS "${SOURCE_DIR}/${source}" declarations REGEX "^[ \t]*(class|struct)[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*;")
  foreach(line IN LISTS declarations)
    string(REGEX REPLACE "^[ \t]*(class|struct)[ \t]+([A-Za-z_][A-Za-z0-9_]*).*" "\\2" name "${line}")
    set(why "")
    foreach(target IN LISTS defined_in_${name})
      refusal("${from}" "${target}" why)
      if(why STREQUAL "")
        break()
      endif()
      component_of("${target}" to)
    endforeach()
    if(NOT why STREQUAL "" AND NOT from STREQUAL "host")
      string(APPEND violations "\n  ${source}: ${line}\n    names a class of ${to}: ${why}")
    endif()
  endforeach()
  file(STRINGS "${SOURCE_DIR}/${source}" constraints
    REGEX "(derived_from|is_base_of|convertible_to|is_convertible)[^;]*InteractionState")
  foreach(line IN LISTS constraints)
    string(APPEND violations "\n  ${source}: ${line}\n    takes any type holding the interaction state: "
      "an operation takes the parts it uses")
  endforeach()
  file(STRINGS "${SOURCE_DIR}/${source}" bundles
    REGEX "^[ \t]*(class|struct|using)[ \t]+([A-Z_]+_EXPORT[ \t]+)?PageSources([^A-Za-z0-9_]|$)")
  foreach(line IN LISTS bundles)
    string(APPEND violations "\n  ${source}: ${line}\n    bundles what the printed pages draw into one PageSources: "
      "a page routine takes the parts it reads")
  endforeach()
  file(STRINGS "${SOURCE_DIR}/${source}" members
    REGEX "^[ \t]*(const[ \t]+)?(PlanDocument|ViewSettings|InteractionState)[ \t]*[&*][ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]*;")
  set(parts "")
  foreach(line IN LISTS members)
    string(REGEX MATCH "PlanDocument|ViewSettings|InteractionState" part "${line}")
    list(APPEND parts ${part})
  endforeach()
  list(REMOVE_DUPLICATES parts)
  list(LENGTH parts held)
  if(held EQUAL 3)
    string(APPEND violations "\n  ${source}: holds the document, the view settings and the interaction state together: "
      "a class takes the parts it reads and writes")
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" name "${line}")
    resolve("${source}" "${name}" target)
    if(target STREQUAL "")
      get_filename_component(leaf "${name}" NAME)
      if(from STREQUAL "layout" AND (name MATCHES "^Q" OR name MATCHES "^qt" OR name MATCHES "^Qt"))
        string(APPEND violations "\n  ${source}: ${line}\n    the layout engine uses no Qt")
      elseif(from STREQUAL "host")
      elseif(from STREQUAL "control/shell" AND (name MATCHES "^QSql" OR name MATCHES "^QtSql(/|$)"))
        string(APPEND violations "\n  ${source}: ${line}\n    the control reaches the database through the store's named routines, not Qt SQL")
      elseif(NOT QT_WIDGETS_DIR STREQUAL "" AND EXISTS "${QT_WIDGETS_DIR}/${leaf}"
             AND (name MATCHES "^QtWidgets/" OR NOT name MATCHES "/"))
        list(FIND below_widgets "${from}" below)
        if(below GREATER -1 OR from STREQUAL "layout")
          string(APPEND violations "\n  ${source}: ${line}\n    ${from} lies below the widgets and includes Qt Widgets")
        endif()
      endif()
      continue()
    endif()
    component_of("${target}" to)
    if(to STREQUAL "")
      continue()
    endif()
    if(from STREQUAL "host")
      if(NOT to STREQUAL "host" AND NOT target IN_LIST installed)
        string(APPEND violations "\n  ${source}: ${line}\n    the host includes ${target}, which the package does not install")
      endif()
      continue()
    endif()
    refusal("${from}" "${target}" why)
    if(NOT why STREQUAL "")
      string(APPEND violations "\n  ${source}: ${line}\n    ${why}")
    endif()
  endforeach()
endforeach()
# The page model's drawing target (PrintSet::Flag and ::Device) is written
# by its guard alone: any other assignment to a member of those names is
# refused, so that every switch keeps to one way and a scoped one is given
# back however the drawing ends.
set(target_writers corelib/device/drawtargetscope.h corelib/device/drawtargetscope.cpp)
foreach(source IN LISTS sources)
  if(source IN_LIST target_writers)
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" writes REGEX "(^[ \t]*|[.]|->)[ \t]*(Flag|Device)[ \t]*=([^=]|$)")
  foreach(line IN LISTS writes)
    string(APPEND violations "\n  ${source}: ${line}\n    writes the page model's drawing target outside its guard (device/drawtargetscope.h)")
  endforeach()
endforeach()
# Nor does the control take the live database to query it itself, or hold
# and mark the document's reports around steps of its own: a plan operation
# is one named routine of the plan operations.
foreach(source IN LISTS sources)
  if(NOT source MATCHES "^control/shell/")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" takes REGEX "(\\.|->)[ \t]*liveDatabase[ \t]*\\(")
  foreach(line IN LISTS takes)
    string(APPEND violations "\n  ${source}: ${line}\n    the control reaches the database through the store's named routines")
  endforeach()
  file(STRINGS "${SOURCE_DIR}/${source}" steps REGEX "ReportHold|OperationScope|changes\\(\\)[ \t]*\\.[ \t]*mark")
  foreach(line IN LISTS steps)
    string(APPEND violations "\n  ${source}: ${line}\n    the control runs a plan operation as one named routine of the plan operations (planops)")
  endforeach()
endforeach()
# The network windows' scaffolding lives once: a copy of a show or resize
# handler in either window is refused.
set(chart_windows control/netwindow control/nodewindow)
foreach(source IN LISTS sources)
  component_of("${source}" from)
  if(NOT from IN_LIST chart_windows)
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" handlers REGEX "(showEvent|resizeEvent)[ \t]*\\(")
  foreach(line IN LISTS handlers)
    string(APPEND violations "\n  ${source}: ${line}\n    a network window handles a show or resize itself: "
      "ChartWindow (ui/chartwindow.h) does it for both")
  endforeach()
endforeach()
# The control compiles its folders below the widgets apart, without Qt
# Widgets (control/CMakeLists.txt): that list must be this one, or a folder
# placed below the widgets would still compile with them.
if(EXISTS "${SOURCE_DIR}/control/CMakeLists.txt")
  file(READ "${SOURCE_DIR}/control/CMakeLists.txt" chart_lists)
  set(listed ${below_widgets})
  list(FILTER listed INCLUDE REGEX "^control/")
  list(SORT listed)
  set(compiled "")
  if(chart_lists MATCHES "set\\(_below_widgets([^)]*)\\)")
    string(REGEX MATCHALL "[a-z0-9_]+" compiled "${CMAKE_MATCH_1}")
    list(TRANSFORM compiled PREPEND control/)
    list(SORT compiled)
  endif()
  if(NOT compiled STREQUAL listed)
    string(APPEND violations "\n  control/CMakeLists.txt: _below_widgets compiles apart without Qt Widgets "
      "${compiled}, but the folders below the widgets are ${listed}")
  endif()
endif()
list(REMOVE_DUPLICATES unplaced)
foreach(folder IN LISTS unplaced)
  string(APPEND violations "\n  ${folder}: placed in no layer of the control (tests/shape/checklayers.cmake)")
endforeach()
if(violations)
  message(FATAL_ERROR "includes against the layering:${violations}")
endif()
