/*
 * Turns the journal of a pair write into text and back. pairJournalText writes a fixed first line,
 * then the five fields of each of the two entries as length-prefixed fields, with numbers in
 * decimal. readPairJournal walks the same layout with takeField and takeNumber. It accepts the
 * text only when it holds exactly two entries, nothing after them, and new and kept files with the
 * program's own hidden names.
 */
#include "text/pair_journal.h"

#include <cstdint>

namespace qingwu {
namespace {

constexpr std::string_view kMagic = "qingwu pair journal 1\n";

// Writes "abc" as "3:abc\n": because the length comes first, a name holding ':' or a line end
// still reads back whole.
void putField(std::string& out, std::string_view field) {
    out += std::to_string(field.size());
    out += ':';
    out += field;
    out += '\n';
}

// A decimal number as pairJournalText writes one: no sign, no leading zero.
std::optional<std::uint64_t> numberOf(std::string_view digits) {
    // At most 20 digits, as many as UINT64_MAX has; "0" passes but "07" does not, so each value
    // has one spelling only.
    if (digits.empty() || digits.size() > 20 || (digits.size() > 1 && digits[0] == '0') ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > (UINT64_MAX - digit) / 10) return std::nullopt;  // beyond any inode number
        value = value * 10 + digit;
    }
    return value;
}

std::optional<std::string> takeField(std::string_view& in) {
    const size_t colon = in.find(':');
    // The length may take at most six digits, so no field reaches a million bytes and `*length +
    // 1` cannot wrap. For "3:abc\n" the colon is at 1, four bytes follow it, and the byte after
    // the field is the line end.
    if (colon == std::string_view::npos || colon > 6) return std::nullopt;
    const std::optional<std::uint64_t> length = numberOf(in.substr(0, colon));
    if (!length || in.size() - colon - 1 < *length + 1 || in[colon + 1 + *length] != '\n') return std::nullopt;
    std::string field(in.substr(colon + 1, *length));
    in.remove_prefix(colon + 1 + *length + 1);
    return field;
}

std::optional<std::uint64_t> takeNumber(std::string_view& in) {
    const std::optional<std::string> field = takeField(in);
    return field ? numberOf(*field) : std::nullopt;
}

std::string_view nameOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string pairJournalText(const PairJournal& journal) {
    std::string out(kMagic);
    for (const PairJournalEntry& e : journal) {
        putField(out, e.target);
        putField(out, e.temp);
        putField(out, std::to_string(e.tempInode));
        putField(out, e.kept);
        putField(out, std::to_string(e.keptInode));
    }
    return out;
}

std::optional<PairJournal> readPairJournal(std::string_view text) {
    if (!text.starts_with(kMagic)) return std::nullopt;
    text.remove_prefix(kMagic.size());
    PairJournal journal;
    for (PairJournalEntry& e : journal) {
        std::optional<std::string> target = takeField(text), temp = takeField(text);
        const std::optional<std::uint64_t> tempInode = takeNumber(text);
        std::optional<std::string> kept = takeField(text);
        const std::optional<std::uint64_t> keptInode = takeNumber(text);
        // A failed take leaves `text` as it was, and the whole journal is refused if any of the
        // five failed.
        if (!target || !temp || !tempInode || !kept || !keptInode || target->empty()) return std::nullopt;
        if (!nameOf(*temp).starts_with(kTempPrefix)) return std::nullopt;
        if (!kept->empty() && !nameOf(*kept).starts_with(kKeptPrefix)) return std::nullopt;
        e = {std::move(*target), std::move(*temp), *tempInode, std::move(*kept), *keptInode};
    }
    if (!text.empty()) return std::nullopt;
    return journal;
}

}  // namespace qingwu
