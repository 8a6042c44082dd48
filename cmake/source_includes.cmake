# What the configure-time include checks share: the headers that a source file includes, and how
# their offenders are told.

# Sets `out` to the headers that `source` includes, as written between <> or "".
function(rf_includes_of source out)
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  set(headers "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" header "${line}")
    list(APPEND headers "${header}")
  endforeach()
  set(${out} "${headers}" PARENT_SCOPE)
endfunction()

# Fails with `message` and the offenders, one a line, when there are any.
function(rf_fail_on_offenders message)
  if(ARGN)
    list(JOIN ARGN "\n  " listed)
    message(FATAL_ERROR "${message}:\n  ${listed}")
  endif()
endfunction()

# Fails with `message` when a source of `folders` (under `source_dir`) whose path relative to it
# does not match `exempt` includes a header that matches `forbidden` (matched in lower case).
function(rf_check_headers_kept_out source_dir folders exempt forbidden message)
  set(patterns "")
  foreach(folder IN LISTS folders)
    list(APPEND patterns "${source_dir}/${folder}/*.h" "${source_dir}/${folder}/*.cpp")
  endforeach()
  file(GLOB_RECURSE sources LIST_DIRECTORIES false ${patterns})
  set(offenders "")
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH shown "${source_dir}" "${source}")
    if(shown MATCHES "${exempt}")
      continue()
    endif()
    rf_includes_of("${source}" headers)
    foreach(header IN LISTS headers)
      string(TOLOWER "${header}" lower)
      if(lower MATCHES "${forbidden}")
        list(APPEND offenders "${shown}: ${header}")
      endif()
    endforeach()
  endforeach()
  rf_fail_on_offenders("${message}" ${offenders})
endfunction()
