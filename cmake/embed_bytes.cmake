# Shared by the embedding scripts.

# embed_bytes(path bytesVar sizeVar): the file's bytes as a C++ initialiser
# list of character literals, and their count.
function(embed_bytes path bytesVar sizeVar)
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR size "${hexLength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(REGEX REPLACE "(([^,]*,){32})" "\\1\n" bytes "${bytes}")
  set(${bytesVar} "${bytes}" PARENT_SCOPE)
  set(${sizeVar} "${size}" PARENT_SCOPE)
endfunction()

# write_if_changed(path text): rewrites the file only when its text changes,
# so an unchanged data file does not rebuild what includes it.
function(write_if_changed path text)
  file(WRITE "${path}.tmp" "${text}")
  file(COPY_FILE "${path}.tmp" "${path}" ONLY_IF_DIFFERENT)
  file(REMOVE "${path}.tmp")
endfunction()
