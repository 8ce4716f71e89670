# Links every top-level entry of the source assets (SOURCE) into the build's
# asset folder (TARGET), where the built binary looks for them. Runs on every
# build, so a folder added to the assets shows up; links whose source is gone
# are removed, and what the build itself put there (the font) stays.
file(GLOB entries RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(entry IN LISTS entries)
  set(link "${TARGET}/${entry}")
  if(IS_SYMLINK "${link}")
    file(READ_SYMLINK "${link}" current)
    if(current STREQUAL "${SOURCE}/${entry}")
      continue()
    endif()
    file(REMOVE "${link}")
  elseif(EXISTS "${link}")
    message(FATAL_ERROR "${link} is in the way of the link to ${SOURCE}/${entry}")
  endif()
  file(CREATE_LINK "${SOURCE}/${entry}" "${link}" SYMBOLIC)
endforeach()
file(GLOB present "${TARGET}/*")
foreach(link IN LISTS present)
  if(IS_SYMLINK "${link}" AND NOT EXISTS "${link}")
    file(REMOVE "${link}")
  endif()
endforeach()
