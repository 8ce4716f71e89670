# Writes the page's service worker (cmake -P): the template SOURCE with this
# build's version, a hash of the contents of FILES (a list relative to the
# page folder PAGE), and the list of files to cache, into OUTPUT.
set(_hashes "")
set(_files "'./'")
foreach(_file IN LISTS FILES)
  file(SHA256 "${PAGE}/${_file}" _hash)
  string(APPEND _hashes "${_file} ${_hash}\n")
  string(APPEND _files ", '${_file}'")
endforeach()
string(SHA256 _version "${_hashes}")
string(SUBSTRING "${_version}" 0 16 ROLLCRUSH_WEB_VERSION)
set(ROLLCRUSH_WEB_FILES "${_files}")
configure_file("${SOURCE}" "${OUTPUT}" @ONLY)
