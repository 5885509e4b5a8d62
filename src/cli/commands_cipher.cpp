#include "commands.h"

#include "project/cipher.h"
#include "project/settings.h"

namespace qingwu::cli {

namespace {

constexpr const char* kTooLarge = "文件太大：项目加密最多能放 4 GB（4294967287 字节）";

}  // namespace

int runEncipher(const Args& args) {
    if (args.size() != 2) return usageError("encipher needs IN and OUT");
    if (writesOverInput(args[1], {args[0]})) return kFailed;
    // Refused before any work: the cipher's length field has 32 bits.
    if (const auto size = fileSize(args[0]); size && !fitsCipher(*size)) return fail(args[0], kTooLarge);
    auto plain = readInput(args[0]);
    if (!plain) return kFailed;
    if (!fitsCipher(plain->size())) return fail(args[0], kTooLarge);
    return writeOutput(args[1], encipherData(*plain, kProjectPassword)) ? kOk : kFailed;
}

int runDecipher(const Args& args) {
    if (args.size() != 2) return usageError("decipher needs IN and OUT");
    if (writesOverInput(args[1], {args[0]})) return kFailed;
    auto cipher = readInput(args[0]);
    if (!cipher) return kFailed;
    // An enciphered file is never empty: an empty one is a file that was
    // cut off or never written, and its "plain text" would be nothing.
    if (cipher->empty()) return fail(args[0], "文件是空的：不是本程序的加密文件，没有写出");
    std::string plain = decipherData(*cipher, kProjectPassword);
    if (plain.empty()) return fail(args[0], "无法解密：不是本程序的加密文件，或文件已损坏");
    return writeOutput(args[1], plain) ? kOk : kFailed;
}

}  // namespace qingwu::cli
