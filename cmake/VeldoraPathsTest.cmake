# Where the device-query programs read their configuration file and where
# the mono panes probe the administrator preference file, for the install
# prefixes packagers use: configures a project of VeldoraPaths.cmake
# alone for each and reads the generated header. Also that the README says
# so. Run with cmake -DSOURCE_DIR=... -DWORK_DIR=... -P this file.
cmake_minimum_required(VERSION 3.22)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/project)
file(WRITE ${WORK_DIR}/project/CMakeLists.txt
  "cmake_minimum_required(VERSION 3.22)\n"
  "project(paths NONE)\n"
  "include(GNUInstallDirs)\n"
  "include(${SOURCE_DIR}/cmake/VeldoraPaths.cmake)\n")

set(failures "")
function(expect_conf name expected expected_admin)
  set(build ${WORK_DIR}/${name})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK_DIR}/project -B ${build} ${ARGN}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    set(failures "${failures}${name}: configure failed: ${errors}\n" PARENT_SCOPE)
    return()
  endif()
  file(STRINGS ${build}/generated/veldora/InstallPaths.h line REGEX "kDevQueryConf")
  if(NOT line MATCHES "\"${expected}\"")
    set(failures "${failures}${name}: ${line}, expected ${expected}\n" PARENT_SCOPE)
  endif()
  file(STRINGS ${build}/generated/veldora/InstallPaths.h admin REGEX "kAdminPreferences =")
  if(NOT admin MATCHES "\"${expected_admin}\"")
    set(failures "${failures}${name}: ${admin}, expected ${expected_admin}\n" PARENT_SCOPE)
  endif()
endfunction()

set(_admin xq.veldora.printers.T9.plist)
expect_conf(default /usr/local/etc/veldora/devquery.conf /usr/local/etc/veldora/${_admin})
expect_conf(usr /etc/veldora/devquery.conf /etc/veldora/${_admin} -DCMAKE_INSTALL_PREFIX=/usr)
expect_conf(opt /etc/opt/veldora/veldora/devquery.conf /etc/opt/veldora/veldora/${_admin}
            -DCMAKE_INSTALL_PREFIX=/opt/veldora)
expect_conf(set /srv/print/devquery.conf /srv/print/${_admin}
            -DVELDORA_DEVQUERY_CONF=/srv/print/devquery.conf
            -DVELDORA_ADMIN_PREFERENCES=/srv/print/${_admin})

file(READ ${SOURCE_DIR}/README.md readme)
foreach(text "/usr/local/etc/veldora/devquery.conf" "/etc/veldora/devquery.conf"
             "-DCMAKE_INSTALL_PREFIX=/usr" "VELDORA_DEVQUERY_CONF" "VELDORA_ADMIN_PREFERENCES"
             "/etc/veldora/xq.veldora.printers.T9.plist")
  string(FIND "${readme}" "${text}" at)
  if(at EQUAL -1)
    set(failures "${failures}README.md does not name ${text}\n")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
