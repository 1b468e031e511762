# The libraries depend one way: base, then model, then views, then the
# device layer (the page model reads the view models), then the control. A
# header from a later layer included by an earlier one fails this check; so
# does any platform layer in base, and the widget (ui), database (db) and
# Jet file (jet) layers and the store in the core.
# Variable: SOURCE_DIR.
set(layers "corelib/base" "corelib/model" "corelib/views" "corelib/device" "control")
set(forbidden_for_corelib/base "model/" "views/" "device/" "schedule/" "store/" "profile/" "wmf/" "ui/" "db/" "jet/")
set(forbidden_for_corelib/model "views/" "device/" "schedule/" "store/" "ui/" "db/" "jet/")
set(forbidden_for_corelib/views "device/" "schedule/" "store/" "ui/" "db/" "jet/")
set(forbidden_for_corelib/device "schedule/" "store/" "ui/" "db/" "jet/")
set(forbidden_for_control)

set(violations "")
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
      foreach(prefix IN LISTS forbidden_for_${layer})
        if(line MATCHES "^#include \"${prefix}")
          file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
          string(APPEND violations "\n  ${shown}: ${line}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(violations)
  message(FATAL_ERROR "includes against the layering:${violations}")
endif()
