# What `cmake --install` puts where, and the files that let another project
# use the installed libraries: the CMake package Scrivel (find_package) and a
# pkg-config file per library. Under the prefix:
#
#   lib/libScrivel{Platform,Host,Draft,Diagram}.so.<version>   the libraries
#   lib/libSarnowe.so, lib/libTilbrack.so        loaded by file name, beside the platform library
#   lib/scrivel/libScrivelDbase.so               the data source's SQLite extension
#   include/scrivel/{platform,draft,diagram}/    the headers, included as in this tree
#   share/scrivel/sysdata/                       the system data folder
#   etc/scrivel/odbcinst.ini, odbc.ini           the data source "Qelvo" of the installed tree
#   bin/scrivel-odbc-setup                       writes them again for the prefix it lies in
#   var/lib/scrivel/Qelvo/                       its folder of dBase tables
#   lib/cmake/Scrivel/                           the CMake package
#   lib/pkgconfig/scrivel-{platform,draft,diagram}.pc
#
# The libraries find their run-time files from where they lie themselves, so
# an installed tree works wherever it is put and needs nothing of the source
# or build tree: the system data folder is SCRIVEL_SYSTEM_DATA_FROM_MODULE
# away from the host library's file (the build tree has the same layout, a
# link to draft/sysdata), and the outside libraries are found beside the
# platform library (platform/core/DynamicLibrary.h). The extension is loaded
# by the ODBC driver, as odbc.ini names it: odbc.ini names the prefix, so a
# tree moved whole is given its data source again by bin/scrivel-odbc-setup.

# Libraries go to lib/ by default, as in the build tree, whatever the
# system's own convention: the relative place of the data is then the same
# in both trees.
set(CMAKE_INSTALL_LIBDIR lib CACHE PATH "Object code libraries (lib)")
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(SCRIVEL_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/scrivel)
set(SCRIVEL_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/scrivel)
set(SCRIVEL_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Scrivel)
set(SCRIVEL_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
set(SCRIVEL_INSTALL_EXTENSIONDIR ${CMAKE_INSTALL_LIBDIR}/scrivel)
set(SCRIVEL_INSTALL_ODBCDIR ${CMAKE_INSTALL_SYSCONFDIR}/scrivel)
set(SCRIVEL_INSTALL_QELVODIR ${CMAKE_INSTALL_LOCALSTATEDIR}/lib/scrivel/Qelvo)

# The system data folder relative to the folder of the host library's file,
# as installed; the build tree gets the same layout below its lib/ (a
# symbolic link to the shipped folder), so one rule serves both trees.
foreach(_dir CMAKE_INSTALL_LIBDIR CMAKE_INSTALL_DATADIR)
  if(IS_ABSOLUTE ${${_dir}})
    message(FATAL_ERROR "${_dir} must be relative to the prefix: the libraries find their data relative to themselves")
  endif()
endforeach()
file(RELATIVE_PATH SCRIVEL_SYSTEM_DATA_FROM_MODULE /prefix/${CMAKE_INSTALL_LIBDIR}
     /prefix/${SCRIVEL_INSTALL_DATADIR}/sysdata)
get_filename_component(SCRIVEL_BUILD_SYSTEM_DATA_DIR
                       ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/${SCRIVEL_SYSTEM_DATA_FROM_MODULE} ABSOLUTE)
string(FIND ${SCRIVEL_BUILD_SYSTEM_DATA_DIR} ${CMAKE_BINARY_DIR}/ _inside)
if(NOT _inside EQUAL 0)
  message(FATAL_ERROR "The system data folder (${SCRIVEL_INSTALL_DATADIR}/sysdata from ${CMAKE_INSTALL_LIBDIR}) "
                      "would lie outside the build tree; choose CMAKE_INSTALL_LIBDIR and CMAKE_INSTALL_DATADIR "
                      "of the same depth")
endif()
get_filename_component(_parent ${SCRIVEL_BUILD_SYSTEM_DATA_DIR} DIRECTORY)
file(MAKE_DIRECTORY ${_parent})
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/draft/sysdata ${SCRIVEL_BUILD_SYSTEM_DATA_DIR} SYMBOLIC)

# The version header: platform/core/ScrivelVersion.h in the build tree,
# included as the other headers are.
set(SCRIVEL_GENERATED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/include)
configure_file(${PROJECT_SOURCE_DIR}/platform/core/ScrivelVersion.h.in
               ${SCRIVEL_GENERATED_INCLUDE_DIR}/platform/core/ScrivelVersion.h @ONLY)

# Makes `target` an installed library: versioned (the file
# lib<target>.so.<version>, its SONAME lib<target>.so.<major>), exported as
# Scrivel::<export_name> (also its name in this tree), and with the headers
# of the folders given (relative to the source root, e.g. draft/host) as its
# header set, installed under include/scrivel with their paths kept; its
# users compile as C++20, as its headers are written. A
# library built with the sanitizers passes them on to its users: its code
# needs their run-time, and the inline code of its headers must be
# instrumented alike.
function(scrivel_install_library target export_name)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "HEADERS")
  set(_headers)
  foreach(dir ${arg_HEADERS})
    file(GLOB _dir_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND _headers ${_dir_headers})
  endforeach()
  target_sources(${target} PUBLIC FILE_SET HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR} FILES ${_headers})
  target_include_directories(${target} INTERFACE $<INSTALL_INTERFACE:${SCRIVEL_INSTALL_INCLUDEDIR}>)
  target_compile_features(${target} PUBLIC cxx_std_20)
  set_target_properties(${target} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
                                             EXPORT_NAME ${export_name} INSTALL_RPATH "$ORIGIN")
  if(SCRIVEL_SANITIZE)
    target_compile_options(${target} INTERFACE "$<INSTALL_INTERFACE:${SCRIVEL_SANITIZE_FLAGS}>")
    target_link_options(${target} INTERFACE "$<INSTALL_INTERFACE:${SCRIVEL_SANITIZE_LINK_FLAGS}>")
  endif()
  add_library(Scrivel::${export_name} ALIAS ${target})
  install(TARGETS ${target} EXPORT ScrivelTargets
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
          FILE_SET HEADERS DESTINATION ${SCRIVEL_INSTALL_INCLUDEDIR})
endfunction()

# A pkg-config file for a library, scrivel-<name>.pc, relocatable (the prefix
# is found from the file's own folder). LIBS: the libraries to link, REQUIRES:
# other packages, CFLAGS: what the library's users compile with besides the
# include folder.
function(scrivel_pkg_config name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION" "LIBS;REQUIRES;CFLAGS")
  file(RELATIVE_PATH PC_TO_PREFIX /prefix/${SCRIVEL_INSTALL_PKGCONFIGDIR} /prefix)
  string(REGEX REPLACE "/$" "" PC_TO_PREFIX ${PC_TO_PREFIX})
  set(PC_NAME scrivel-${name})
  set(PC_DESCRIPTION ${arg_DESCRIPTION})
  list(TRANSFORM arg_LIBS PREPEND -l)
  set(_libs ${arg_LIBS})
  set(_cflags ${arg_CFLAGS})
  if(SCRIVEL_SANITIZE AND NOT arg_REQUIRES)
    # The bottom library carries the sanitizers for every package above it.
    list(APPEND _libs ${SCRIVEL_SANITIZE_LINK_FLAGS})
    list(APPEND _cflags ${SCRIVEL_SANITIZE_FLAGS})
  endif()
  list(JOIN _libs " " PC_LIBS)
  list(JOIN _cflags " " PC_CFLAGS)
  set(PC_REQUIRES)
  foreach(required ${arg_REQUIRES})
    list(APPEND PC_REQUIRES "${required} = ${PROJECT_VERSION}")
  endforeach()
  list(JOIN PC_REQUIRES ", " PC_REQUIRES)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/scrivel.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/${PC_NAME}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${PC_NAME}.pc DESTINATION ${SCRIVEL_INSTALL_PKGCONFIGDIR})
endfunction()

# The package: the export set of every library made with
# scrivel_install_library, its config and version files, the pkg-config
# files, the version header, the run-time files (system data, the data
# source's extension and set-up) and the test that builds examples/consumer
# against an installed tree. Called once, at the end of the top-level list.
function(scrivel_install_package)
  install(EXPORT ScrivelTargets NAMESPACE Scrivel:: DESTINATION ${SCRIVEL_INSTALL_CMAKEDIR})
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/ScrivelConfig.cmake.in
                                ${PROJECT_BINARY_DIR}/ScrivelConfig.cmake
                                INSTALL_DESTINATION ${SCRIVEL_INSTALL_CMAKEDIR})
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/ScrivelConfigVersion.cmake
                                   COMPATIBILITY SameMajorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/ScrivelConfig.cmake ${PROJECT_BINARY_DIR}/ScrivelConfigVersion.cmake
          DESTINATION ${SCRIVEL_INSTALL_CMAKEDIR})

  install(FILES ${SCRIVEL_GENERATED_INCLUDE_DIR}/platform/core/ScrivelVersion.h
          DESTINATION ${SCRIVEL_INSTALL_INCLUDEDIR}/platform/core)

  install(DIRECTORY ${PROJECT_SOURCE_DIR}/draft/sysdata/ DESTINATION ${SCRIVEL_INSTALL_DATADIR}/sysdata)

  # The data source: the extension, and odbcinst.ini and odbc.ini that name
  # the installed extension and a folder of tables under the prefix, written
  # when installing (the prefix may be given then), and the command
  # bin/scrivel-odbc-setup, which writes them again for the prefix it lies
  # in (a tree moved or copied after installing).
  install(TARGETS ScrivelDbase LIBRARY DESTINATION ${SCRIVEL_INSTALL_EXTENSIONDIR})
  include(ScrivelOdbcIni)
  file(RELATIVE_PATH SCRIVEL_SETUP_TO_PREFIX /prefix/${CMAKE_INSTALL_BINDIR} /prefix)
  set(SCRIVEL_EXTENSION_FILE ${CMAKE_SHARED_MODULE_PREFIX}ScrivelDbase${CMAKE_SHARED_MODULE_SUFFIX})
  scrivel_odbc_ini_texts("${SCRIVEL_SQLITE_ODBC_DRIVER}"
                         "\${prefix}/${SCRIVEL_INSTALL_EXTENSIONDIR}/${SCRIVEL_EXTENSION_FILE}"
                         "\${prefix}/${SCRIVEL_INSTALL_QELVODIR}" SCRIVEL_SETUP_ODBCINST SCRIVEL_SETUP_ODBC)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/scrivel-odbc-setup.in ${PROJECT_BINARY_DIR}/scrivel-odbc-setup @ONLY)
  install(PROGRAMS ${PROJECT_BINARY_DIR}/scrivel-odbc-setup DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(CODE "
    include(\"${PROJECT_SOURCE_DIR}/cmake/ScrivelOdbcIni.cmake\")
    get_filename_component(_prefix \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE BASE_DIR \"\${CMAKE_CURRENT_BINARY_DIR}\")
    message(STATUS \"Installing: \$ENV{DESTDIR}\${_prefix}/${SCRIVEL_INSTALL_ODBCDIR}/odbcinst.ini, odbc.ini\")
    scrivel_write_odbc_ini(\"\$ENV{DESTDIR}\" \"\${_prefix}/${SCRIVEL_INSTALL_ODBCDIR}\"
                           \"${SCRIVEL_SQLITE_ODBC_DRIVER}\"
                           \"\${_prefix}/${SCRIVEL_INSTALL_EXTENSIONDIR}/${SCRIVEL_EXTENSION_FILE}\"
                           \"\${_prefix}/${SCRIVEL_INSTALL_QELVODIR}\")")

  # The libraries the table dialogs load by file name: beside the platform
  # library, where LoadLibrary looks.
  foreach(outside Sarnowe Tilbrack)
    if(TARGET ${outside})
      set_target_properties(${outside} PROPERTIES INSTALL_RPATH "$ORIGIN")
      install(TARGETS ${outside} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
    endif()
  endforeach()

  scrivel_pkg_config(platform DESCRIPTION "The platform layer of the Scrivel libraries" LIBS ScrivelPlatform
                     CFLAGS -std=c++20)
  if(TARGET ScrivelDraft)
    scrivel_pkg_config(draft DESCRIPTION "ScrivelDraft, the drafting-command library (GBK texts)"
                       LIBS ScrivelDraft ScrivelHost REQUIRES scrivel-platform CFLAGS -D_MBCS ${SCRIVEL_GBK_FLAGS})
  endif()
  if(TARGET ScrivelDiagram)
    scrivel_pkg_config(diagram DESCRIPTION "ScrivelDiagram, the block-diagram framework (UTF-16 texts)"
                       LIBS ScrivelDiagram REQUIRES scrivel-platform CFLAGS -DUNICODE -D_UNICODE)
  endif()

  # examples/consumer, built against this tree installed into a scratch
  # prefix and run there (scripts/check-consumer.sh).
  if(SCRIVEL_TESTS AND TARGET ScrivelDraft AND TARGET ScrivelDiagram)
    add_test(NAME consumer_package
             COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-consumer.sh ${PROJECT_BINARY_DIR} ${CMAKE_CXX_COMPILER})
    set_tests_properties(consumer_package PROPERTIES TIMEOUT 900)
  endif()
endfunction()
