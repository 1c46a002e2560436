# velmarin_source_date_epoch(out source_dir): the time every deliverable
# carries, in seconds since 1970: SOURCE_DATE_EPOCH when it is set, else
# the date of the last commit of the clone in source_dir, else (a source
# tree without its history) the time its CMakeLists.txt was last changed.
# Never the clock: two builds of one commit must give the same bytes.
# Included by the configuration and by CPack as it packages, so that a
# commit made after the tree was configured dates its packages.
function(velmarin_source_date_epoch out source_dir)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  else()
    find_program(VELMARIN_GIT git)
    if(VELMARIN_GIT)
      execute_process(COMMAND ${VELMARIN_GIT} -C ${source_dir} log -1 --format=%ct
                      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                      RESULT_VARIABLE failed ERROR_QUIET)
      if(failed)
        set(epoch "")
      endif()
    endif()
    if(NOT epoch)
      file(TIMESTAMP ${source_dir}/CMakeLists.txt epoch "%s" UTC)
    endif()
  endif()
  if(NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH must be a count of seconds, not '${epoch}'")
  endif()
  set(${out} ${epoch} PARENT_SCOPE)
endfunction()
