# Writes a C++ source that holds every .txt file under a folder as a byte
# array, with its path relative to the folder (without ".txt") as its name.
# Usage: cmake -DOUT=file.cpp -DNAMESPACE=ns -DDIR=folder -DNAME=files -P embed_folder.cmake
# Defines `extern const qingwu::EmbeddedFile NAME[]` and `extern const std::size_t NAME_count`.
include(${CMAKE_CURRENT_LIST_DIR}/embed_bytes.cmake)
file(GLOB_RECURSE paths RELATIVE "${DIR}" "${DIR}/*.txt")
list(SORT paths)
set(body "// Generated from data files at build time; edit the data files instead.\n#include \"text/embedded_file.h\"\n\nnamespace ${NAMESPACE} {\n")
set(entries "")
set(count 0)
foreach(path IN LISTS paths)
  string(REGEX REPLACE "\\.txt$" "" name "${path}")
  string(HEX "${name}" nameHex)
  string(LENGTH "${nameHex}" nameHexLength)
  math(EXPR nameSize "${nameHexLength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" nameEscaped "${nameHex}")
  embed_bytes("${DIR}/${path}" bytes size)
  string(APPEND body "static const char file${count}[] = {${bytes}'\\0'};\n")
  string(APPEND entries "    {std::string_view(\"${nameEscaped}\", ${nameSize}), std::string_view(file${count}, ${size})},\n")
  math(EXPR count "${count} + 1")
endforeach()
string(APPEND body "extern const qingwu::EmbeddedFile ${NAME}[] = {\n${entries}};\nextern const std::size_t ${NAME}_count = ${count};\n}  // namespace ${NAMESPACE}\n")
write_if_changed("${OUT}" "${body}")
