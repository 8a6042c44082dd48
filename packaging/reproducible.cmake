# Run by CPack after it has installed the package's files into its staging folder and before it
# packs them (CPACK_PRE_BUILD_SCRIPTS): what makes two builds of one commit the same package.
#  - The compilers' version notes (.comment) go from every ELF file, as lintian asks; CPack's
#    strip keeps them.
#  - The package's times come from SOURCE_DATE_EPOCH: the caller's, else the commit's (taken when
#    the build was configured), which CPack's DEB generator uses for every time it writes.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT CPACK_RF_SOURCE_DATE_EPOCH STREQUAL "")
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_RF_SOURCE_DATE_EPOCH})
endif()

file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file IN LISTS staged)
  if(IS_SYMLINK ${file})
    continue()
  endif()
  file(READ ${file} magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    execute_process(COMMAND ${CPACK_RF_OBJCOPY} --remove-section=.comment ${file} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "could not take .comment out of ${file}")
    endif()
  endif()
endforeach()
