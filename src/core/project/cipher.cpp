#include "project/cipher.h"

#include <array>
#include <cstdint>
#include <nettle/des.h>

namespace qingwu {
namespace {

constexpr size_t kBlock = DES_BLOCK_SIZE;  // 8
constexpr size_t kLengthField = 4;

std::uint8_t reverseBits(std::uint8_t b) {
    b = static_cast<std::uint8_t>((b & 0xF0u) >> 4 | (b & 0x0Fu) << 4);
    b = static_cast<std::uint8_t>((b & 0xCCu) >> 2 | (b & 0x33u) << 2);
    b = static_cast<std::uint8_t>((b & 0xAAu) >> 1 | (b & 0x55u) << 1);
    return b;
}

// The password is folded into 8 bytes by exclusive or; the format reads key
// bits least significant first, so each byte is bit-reversed before it meets
// a standard DES key schedule.
des_ctx makeContext(std::string_view password) {
    std::array<std::uint8_t, DES_KEY_SIZE> key{};
    for (size_t i = 0; i < password.size(); ++i)
        key[i % key.size()] ^= static_cast<std::uint8_t>(password[i]);
    for (auto& b : key) b = reverseBits(b);
    des_ctx ctx;
    // A weak key is still a valid schedule; the format has no say in which
    // passwords are used.
    (void)des_set_key(&ctx, key.data());
    return ctx;
}

}  // namespace

std::string encipherData(std::string_view plain, std::string_view password) {
    if (plain.empty() || plain.size() > 0xFFFFFFFFu - kBlock) return {};
    const size_t n = plain.size();
    const size_t size = (n + kLengthField + kBlock - 1) / kBlock * kBlock;
    std::string buffer(size, '\0');
    for (size_t i = 0; i < kLengthField; ++i)
        buffer[i] = static_cast<char>((n >> (8 * i)) & 0xFFu);
    buffer.replace(kLengthField, n, plain);

    des_ctx ctx = makeContext(password);
    auto* bytes = reinterpret_cast<std::uint8_t*>(buffer.data());
    des_encrypt(&ctx, size, bytes, bytes);  // ECB: every block on its own
    return buffer;
}

std::string decipherData(std::string_view cipher, std::string_view password) {
    const size_t size = cipher.size();
    if (size == 0 || size % kBlock != 0) return {};
    std::string buffer(cipher);
    des_ctx ctx = makeContext(password);
    auto* bytes = reinterpret_cast<std::uint8_t*>(buffer.data());
    des_decrypt(&ctx, size, bytes, bytes);

    std::uint64_t n = 0;
    for (size_t i = 0; i < kLengthField; ++i) n |= std::uint64_t{bytes[i]} << (8 * i);
    if (n == 0 || n > size - kLengthField || size >= n + 12) return {};
    return buffer.substr(kLengthField, static_cast<size_t>(n));
}

}  // namespace qingwu
