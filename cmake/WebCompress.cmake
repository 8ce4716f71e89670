# Compresses the page's files beforehand (cmake -P), so the server sends each
# as FILE.br or FILE.gz to a browser that accepts it: gzip at its best level,
# and brotli where Debian's brotli is installed (scripts/setup-web installs
# it). PAGE is the page folder, FILES the files relative to it, BROTLI the
# brotli program or empty, STAMP the file touched when done.
find_program(_gzip gzip REQUIRED)
foreach(_file IN LISTS FILES)
  set(_path "${PAGE}/${_file}")
  # -n: no name or time in the header, so an unchanged file compresses alike.
  execute_process(COMMAND "${_gzip}" -9 -n -k -f "${_path}" RESULT_VARIABLE _failed)
  if(_failed)
    message(FATAL_ERROR "gzip could not compress ${_path}")
  endif()
  if(BROTLI)
    execute_process(COMMAND "${BROTLI}" -q 11 -k -f "${_path}" RESULT_VARIABLE _failed)
    if(_failed)
      message(FATAL_ERROR "brotli could not compress ${_path}")
    endif()
  endif()
endforeach()
file(TOUCH "${STAMP}")
