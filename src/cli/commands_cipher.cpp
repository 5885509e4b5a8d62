#include "commands.h"

#include "project/cipher.h"
#include "project/settings.h"

namespace qingwu::cli {

int runEncipher(const Args& args) {
    if (args.size() != 2) return usageError("encipher needs IN and OUT");
    auto plain = readInput(args[0]);
    if (!plain) return kFailed;
    return writeOutput(args[1], encipherData(*plain, kProjectPassword)) ? kOk : kFailed;
}

int runDecipher(const Args& args) {
    if (args.size() != 2) return usageError("decipher needs IN and OUT");
    auto cipher = readInput(args[0]);
    if (!cipher) return kFailed;
    if (cipher->empty()) return writeOutput(args[1], {}) ? kOk : kFailed;
    std::string plain = decipherData(*cipher, kProjectPassword);
    if (plain.empty()) return fail(args[0], "无法解密：不是本程序的加密文件，或文件已损坏");
    return writeOutput(args[1], plain) ? kOk : kFailed;
}

}  // namespace qingwu::cli
