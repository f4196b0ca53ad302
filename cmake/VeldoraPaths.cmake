# Install locations. The print system's folders come from cups-config; the
# package's own data and settings follow GNUInstallDirs. Every value is a
# cache variable, so a packager (or a test) can point it elsewhere.

find_program(CUPS_CONFIG cups-config)
set(_serverbin /usr/lib/cups)
set(_datadir_cups /usr/share/cups)
if(CUPS_CONFIG)
  execute_process(COMMAND ${CUPS_CONFIG} --serverbin OUTPUT_VARIABLE _serverbin
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${CUPS_CONFIG} --datadir OUTPUT_VARIABLE _datadir_cups
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()

set(VELDORA_CUPS_SERVERBIN "${_serverbin}" CACHE PATH "CUPS server programs (filter/ and backend/ below it)")
set(VELDORA_CUPS_FILTERDIR "${VELDORA_CUPS_SERVERBIN}/filter" CACHE PATH "Where the CUPS filters go")
set(VELDORA_PPDDIR "${CMAKE_INSTALL_FULL_DATADIR}/ppd/veldora" CACHE PATH "Where the sample PPDs go")
set(VELDORA_DATADIR "${CMAKE_INSTALL_FULL_DATADIR}/veldora" CACHE PATH "Per-model data; the model folders go below it")
set(VELDORA_MODEL_DIR_FORMAT "${VELDORA_DATADIR}/%@" CACHE STRING
    "A model's data folder; %@ stands for the model name")
set(VELDORA_SYSCONFDIR "${CMAKE_INSTALL_FULL_SYSCONFDIR}/veldora" CACHE PATH "The package's settings")
set(VELDORA_DEVQUERY_CONF "${VELDORA_SYSCONFDIR}/devquery.conf" CACHE FILEPATH
    "devcmdfilter and optprobe settings (SNMP community)")
set(VELDORA_SYSTEM_VERSION_PLIST "${VELDORA_SYSCONFDIR}/SystemVersion.plist" CACHE FILEPATH
    "System-version property list that psjobfilter reads; missing means 10.5.0")
set(VELDORA_RENDERER_RESOURCES "${VELDORA_DATADIR}/renderer" CACHE PATH
    "renderer's resource folder (localised strings)")
set(VELDORA_CORVANE_TRUST_ANCHORS "/etc/ssl/certs/ca-certificates.crt" CACHE FILEPATH
    "Trust anchors (a PEM bundle) of the print dialog's HTTPS requests to the device")
set(VELDORA_PANES_LIBDIR "${CMAKE_INSTALL_FULL_LIBDIR}/veldora" CACHE PATH
    "The print-dialog panes' shared runtime")
set(VELDORA_PANES_DIR "${VELDORA_PANES_LIBDIR}/panes" CACHE PATH
    "Where the pane bundles (<Name>.plugin) go and panehost finds them by name")
set(VELDORA_USER_PLIST_SUBDIR "veldora" CACHE STRING
    "The panes' per-user property lists: this folder under $XDG_CONFIG_HOME (~/.config)")
set(VELDORA_ADMIN_PLIST_DIR "${VELDORA_SYSCONFDIR}" CACHE PATH
    "The panes' administrator property lists")
set(VELDORA_PANES_DEFAULT_KEY "VELDORA tarvix protected values" CACHE STRING
    "The colour panes' default key text for the protected values (the administrator may set one)")
set(VELDORA_ADMIN_PREFERENCES "${VELDORA_SYSCONFDIR}/xq.veldora.printers.T9.plist" CACHE FILEPATH
    "The administrator preference file whose writability the mono panes probe")
set(VELDORA_STARTLOG "/tmp/startlog" CACHE FILEPATH "Diagnostics switch and log registry")
set(VELDORA_PANESUITE_HELP_FORMAT "${VELDORA_DATADIR}/help/%@/PaneSuite.bundle" CACHE STRING
    "PaneSuite's help book; %@ stands for the PPD's manufacturer")

configure_file(${CMAKE_CURRENT_LIST_DIR}/InstallPaths.h.in
               ${CMAKE_BINARY_DIR}/generated/veldora/InstallPaths.h @ONLY)
add_library(veldora_paths INTERFACE)
target_include_directories(veldora_paths INTERFACE ${CMAKE_BINARY_DIR}/generated)
