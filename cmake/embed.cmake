# Writes a C++ source that holds data files as byte arrays.
# Usage: cmake -DOUT=file.cpp -DNAMESPACE=ns -DDIR=folder -DPREFIX=p -DNAMES=a,b,c -P embed.cmake
# Embeds DIR/a.txt as the string_view PREFIXa, and so on.
set(body "// Generated from data files at build time; edit the data files instead.\n#include <string_view>\n\nnamespace ${NAMESPACE} {\n")
string(REPLACE "," ";" names "${NAMES}")
foreach(base IN LISTS names)
  set(name "${PREFIX}${base}")
  set(path "${DIR}/${base}.txt")
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR size "${hexLength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(REGEX REPLACE "(([^,]*,){32})" "\\1\n" bytes "${bytes}")
  string(APPEND body "static const char ${name}_bytes[] = {${bytes}'\\0'};\nextern const std::string_view ${name}(${name}_bytes, ${size});\n")
endforeach()
string(APPEND body "}  // namespace ${NAMESPACE}\n")
file(WRITE "${OUT}.tmp" "${body}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
