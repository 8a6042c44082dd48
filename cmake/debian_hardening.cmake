# Debian's hardening for the normal Linux build (the programs, the drawing layer, the module and
# the tests alike): the flags that dpkg-buildflags gives Debian's own packages with
# DEB_BUILD_MAINT_OPTIONS=hardening=+all, asked of it at configure time. Not in the ASan, fuzz or
# Windows builds, which include this file not at all or skip it here.
#
# Which flags: the hardening ones always (-D_FORTIFY_SOURCE, -fstack-protector-strong, -Wformat
# -Werror=format-security, -Wl,-z,relro, -Wl,-z,now; PIE through CMake below) and the rest that
# are not about optimisation (-Wdate-time, -ffile-prefix-map). dpkg's -O2 -g only where the build
# type gives no level of its own (no build type, or debhelper's None); with Release,
# RelWithDebInfo, MinSizeRel or Debug the build type's -O and -g stand. _FORTIFY_SOURCE needs
# optimisation, so a Debug build goes without it (glibc would warn, and -Werror stop the build).
option(RUNEFACE_DEBIAN_HARDENING "Build the Linux programs with Debian's hardening flags (dpkg-buildflags)" ON)
if(NOT RUNEFACE_DEBIAN_HARDENING OR WIN32 OR RUNEFACE_SANITIZE OR RUNEFACE_FUZZ)
  return()
endif()

find_program(RF_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT RF_DPKG_BUILDFLAGS)
  message(FATAL_ERROR "Debian's hardening flags come from dpkg-buildflags (dpkg-dev): run scripts/install-deps build, "
                      "or configure with -DRUNEFACE_DEBIAN_HARDENING=OFF")
endif()

# rf_dpkg_buildflag(FLAG VAR): dpkg-buildflags --get FLAG, as a list. Run in the source tree, whose
# path -ffile-prefix-map then maps to ".".
function(rf_dpkg_buildflag flag var)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${RF_DPKG_BUILDFLAGS} --get ${flag}
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "dpkg-buildflags --get ${flag} failed")
  endif()
  separate_arguments(value UNIX_COMMAND "${value}")
  set(${var} ${value} PARENT_SCOPE)
endfunction()

set(rf_optimising $<NOT:$<CONFIG:Debug>>)
set(rf_no_build_type $<OR:$<STREQUAL:$<CONFIG>,>,$<CONFIG:None>>)
foreach(lang C CXX)
  rf_dpkg_buildflag(CPPFLAGS cppflags)
  rf_dpkg_buildflag(${lang}FLAGS flags)
  foreach(flag IN LISTS cppflags flags)
    if(flag MATCHES "^-D_FORTIFY_SOURCE")
      add_compile_options($<$<AND:$<COMPILE_LANGUAGE:${lang}>,${rf_optimising}>:${flag}>)
    elseif(flag MATCHES "^-(O|g)")
      add_compile_options($<$<AND:$<COMPILE_LANGUAGE:${lang}>,${rf_no_build_type}>:${flag}>)
    else()
      add_compile_options($<$<COMPILE_LANGUAGE:${lang}>:${flag}>)
    endif()
  endforeach()
endforeach()

rf_dpkg_buildflag(LDFLAGS ldflags)
add_link_options(${ldflags})

# PIE: Debian's compiler makes it by default (dpkg-buildflags lists it as built in and gives no
# flag); CMake asks for it outright, -fPIE with POSITION_INDEPENDENT_CODE and -pie at the link.
include(CheckPIESupported)
check_pie_supported(LANGUAGES C CXX)
