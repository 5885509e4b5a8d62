// The settings file: any bytes parse; the interface colours read from them;
// a value set is the value read, also after writing and parsing the file
// again; the colours written are the colours read back.

#include <string>

#include "fuzz_check.h"
#include "project/ini_file.h"
#include "project/interface_colours.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzzInput(data, size);
    qingwu::IniFile file = qingwu::IniFile::parse(input);
    (void)qingwu::readInterfaceColours(file);
    (void)qingwu::readSetBoxes(file);
    (void)file.bytes();

    file.setValue("工具条2的颜色", "背景颜色", "123");
    FUZZ_CHECK(file.value("工具条2的颜色", "背景颜色") == "123");
    file.setValue("new section", "key", "value");
    FUZZ_CHECK(file.value("new section", "key") == "value");
    const qingwu::IniFile again = qingwu::IniFile::parse(file.bytes());
    FUZZ_CHECK(again.value("工具条2的颜色", "背景颜色") == "123");
    FUZZ_CHECK(again.value("new section", "key") == "value");

    qingwu::InterfaceColours colours = qingwu::defaultInterfaceColours();
    qingwu::SetBoxes boxes{};
    for (int i = 0; i < qingwu::kInterfaceColourCount; ++i) {
        colours[static_cast<size_t>(i)] = static_cast<std::uint32_t>(i * 65793);
        boxes[static_cast<size_t>(i)] = i % 3 == 0;
    }
    qingwu::writeInterfaceSettings(file, colours, boxes);
    const qingwu::IniFile written = qingwu::IniFile::parse(file.bytes());
    FUZZ_CHECK(qingwu::readInterfaceColours(written) == colours);
    FUZZ_CHECK(qingwu::readSetBoxes(written) == boxes);
    return 0;
}
