// Language source files: any bytes read as a source file, and any editor
// text that encodes cleanly is read back as it was written.

#include "fuzz_check.h"
#include "project/source_file.h"
#include "text/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzzInput(data, size);
    const qingwu::SourceText read = qingwu::readSourceText(input);
    FUZZ_CHECK(!read.undecipherable || read.text.empty());

    if (qingwu::encodeFileText(input).damaged) return 0;
    const qingwu::SourceText back = qingwu::readSourceText(qingwu::sourceFileBytes(input));
    FUZZ_CHECK(!back.undecipherable);
    FUZZ_CHECK(!back.damagedText);
    FUZZ_CHECK(back.text == input);
    return 0;
}
