# Writes a C++ source that holds data files as byte arrays.
# Usage: cmake -DOUT=file.cpp -DNAMESPACE=ns -DDIR=folder -DPREFIX=p -DNAMES=a,b,c -P embed.cmake
# Embeds DIR/a.txt as the string_view PREFIXa, and so on.
include(${CMAKE_CURRENT_LIST_DIR}/embed_bytes.cmake)
set(body "// Generated from data files at build time; edit the data files instead.\n#include <string_view>\n\nnamespace ${NAMESPACE} {\n")
string(REPLACE "," ";" names "${NAMES}")
foreach(base IN LISTS names)
  set(name "${PREFIX}${base}")
  set(path "${DIR}/${base}.txt")
  embed_bytes("${path}" bytes size)
  string(APPEND body "static const char ${name}_bytes[] = {${bytes}'\\0'};\nextern const std::string_view ${name}(${name}_bytes, ${size});\n")
endforeach()
string(APPEND body "}  // namespace ${NAMESPACE}\n")
write_if_changed("${OUT}" "${body}")
