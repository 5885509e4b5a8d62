// The journal of a pair write: a journal is read only when it is exactly
// what the writer writes (any bytes read back and written again give the
// same bytes), and every journal the writer writes, whatever its file names
// hold, reads back whole. The input's parts between NUL bytes make the
// names of the second check.

#include <string>
#include <vector>

#include "fuzz_check.h"
#include "text/pair_journal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzzInput(data, size);
    if (const std::optional<qingwu::PairJournal> read = qingwu::readPairJournal(input)) {
        FUZZ_CHECK(qingwu::pairJournalText(*read) == input);
    }

    std::vector<std::string_view> parts;
    for (std::string_view rest = input; parts.size() < 4;) {
        const auto [part, after] = splitAtNul(rest);
        parts.push_back(part);
        if (after.data() == nullptr || after.empty()) break;
        rest = after;
    }
    parts.resize(4);
    qingwu::PairJournal journal;
    for (int i = 0; i < 2; ++i) {
        qingwu::PairJournalEntry& e = journal[static_cast<size_t>(i)];
        e.target = "/" + std::string(parts[static_cast<size_t>(2 * i)]);
        e.temp = e.target + "/" + std::string(qingwu::kTempPrefix) + "1";
        e.tempInode = size * 2654435761u + static_cast<std::uint64_t>(i);
        if (!parts[static_cast<size_t>(2 * i + 1)].empty()) {
            e.kept = std::string(parts[static_cast<size_t>(2 * i + 1)]) + "/" + std::string(qingwu::kKeptPrefix) + "2";
            e.keptInode = ~std::uint64_t{0} - size;
        }
    }
    const std::string text = qingwu::pairJournalText(journal);
    const std::optional<qingwu::PairJournal> back = qingwu::readPairJournal(text);
    FUZZ_CHECK(back && *back == journal);
    return 0;
}
