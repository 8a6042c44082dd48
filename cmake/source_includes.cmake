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
