/*
 * Turns editor text into a source file's bytes and back. Saving encodes the UTF-8 text as GB18030,
 * enciphers it with the project password and writes it atomically. Loading reads the whole file,
 * deciphers and decodes it, and reports three things apart: whether the file could be read,
 * whether it deciphered, and whether its text decoded without damage.
 */
#include "project/source_file.h"

#include "project/cipher.h"
#include "project/settings.h"
#include "text/codec.h"

namespace qingwu {

std::string sourceFileBytes(std::string_view editorText) {
    return encipherData(encodeFileText(editorText).bytes, kProjectPassword);
}

SourceText readSourceText(std::string_view fileBytes) {
    SourceText out;
    const std::string plain = decipherData(fileBytes, kProjectPassword);
    // A non-empty file that deciphers to nothing is marked undecipherable; an empty file is not,
    // and reads as an empty text.
    out.undecipherable = !fileBytes.empty() && plain.empty();
    Decoded decoded = decodeFileText(plain);
    out.text = std::move(decoded.text);
    out.damagedText = decoded.damaged;
    return out;
}

FileResult saveSourceFile(const std::string& path, std::string_view editorText) {
    const std::string bytes = sourceFileBytes(editorText);
    // Text too large to encipher gives nothing; that must never replace a file.
    if (bytes.empty() && !editorText.empty()) return {false, "文件太大，无法加密保存（最多 4 GB）"};
    return writeFileAtomically(path, bytes);
}

SourceLoad loadSourceFile(const std::string& path) {
    SourceLoad load;
    auto bytes = readWholeFile(path, &load.error);
    // A read failure leaves ok false with the error filled in. A file that reads but does not
    // decipher still counts as ok, and the flags in source tell why.
    if (!bytes) return load;
    load.ok = true;
    load.source = readSourceText(*bytes);
    return load;
}

}  // namespace qingwu
