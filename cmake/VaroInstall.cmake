# Installs the three libraries with their public headers and a CMake package,
# so that a host writes find_package(Varo) and links Varo::core, Varo::chart
# and Varo::arroplot.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(_varo_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Varo)

# The control finds varocore, and later arroplot, beside itself.
set_target_properties(varocore varochart arroplot varojetconvert PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS varocore varochart arroplot
  EXPORT VaroTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/varo)
# The control starts the conversion of old Jet plan files from its own folder.
install(TARGETS varojetconvert RUNTIME DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT VaroTargets NAMESPACE Varo:: DESTINATION ${_varo_package_dir})

configure_package_config_file(cmake/VaroConfig.cmake.in ${PROJECT_BINARY_DIR}/VaroConfig.cmake
  INSTALL_DESTINATION ${_varo_package_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VaroConfigVersion.cmake COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VaroConfig.cmake ${PROJECT_BINARY_DIR}/VaroConfigVersion.cmake
  DESTINATION ${_varo_package_dir})
