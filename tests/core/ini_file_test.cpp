/*
 * Checks that IniFile reads and rewrites settings files while keeping their bytes, and that the
 * interface colour settings go out and come back through it. Every case first builds an IniFile
 * with IniFile::parse from raw bytes, then either reads with value or edits with setValue and
 * compares bytes(), so bytes() must reflect every setValue made before it. The colour tests write
 * with writeInterfaceSettings and read with readInterfaceColours and readSetBoxes on the same
 * IniFile form. They also compare against the file found at QINGWU_SHIPPED_COLOUR_FILE.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "project/ini_file.h"
#include "project/interface_colours.h"
#include "text/codec.h"
#include "text/file_io.h"

using namespace qingwu;
using namespace std::string_literals;

namespace {

// Cases are written as readable UTF-8 literals; this turns them into the bytes encodeFileText
// produces, which is what parse then sees on disk. Only the bytes field of that result is kept.
std::string gbk(std::string_view utf8) { return encodeFileText(utf8).bytes; }

}  // namespace

TEST(IniFile, ReadsValuesFromFilesOtherToolsWrite) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* section;
        const char* key;
        std::optional<std::string> value;
    };
    // Each row pairs raw file bytes with the expected lookup, where std::nullopt means value finds
    // nothing. The rows pin down the parse rules: the first of repeated keys wins, a key under a
    // second [a] is still found, lines opening with ; or # are not keys, only the first = splits,
    // and a line opening [ without ] starts no section. The garbage row needs the s suffix so its
    // embedded zero byte is kept rather than ending the literal.
    const Case cases[] = {
        {"GBK, CR LF", gbk("[工具条2的颜色]\r\n背景颜色=255\r\n"), "工具条2的颜色", "背景颜色", "255"},
        {"GBK, LF", gbk("[甲]\n乙=丙\n"), "甲", "乙", "丙"},
        {"UTF-8 after a byte-order mark", "\xEF\xBB\xBF[甲]\r\n乙=丙\r\n", "甲", "乙", "丙"},
        {"spaces around names and =", " [ a ] \n  k  =  v  \n", "a", "k", "v"},
        {"no final line end", "[a]\nk=v", "a", "k", "v"},
        {"missing section", "[a]\nk=v\n", "b", "k", std::nullopt},
        {"missing key", "[a]\nk=v\n", "a", "x", std::nullopt},
        {"a key before any section", "k=v\n[a]\n", "a", "k", std::nullopt},
        {"first of duplicate keys", "[a]\nk=1\nk=2\n", "a", "k", "1"},
        {"first of duplicate sections", "[a]\nj=0\n[b]\n[a]\nk=2\n", "a", "k", "2"},
        {"comments are not keys", "[a]\n;k=1\n#k=2\nk=3\n", "a", "k", "3"},
        {"empty value", "[a]\nk=\n", "a", "k", ""},
        {"value holding =", "[a]\nk=x=y\n", "a", "k", "x=y"},
        {"garbage lines around", "\xFF\xFE\x00\x81\n[a]\n\x80\x80=\xFF\nk=v\n"s, "a", "k", "v"},
        {"empty file", "", "a", "k", std::nullopt},
        {"section line without its bracket", "[a\nk=v\n", "a", "k", std::nullopt},
    };
    // value is called on a temporary parse result, so each row parses its bytes afresh and no
    // state carries over between rows.
    for (const Case& c : cases) EXPECT_EQ(IniFile::parse(c.bytes).value(c.section, c.key), c.value) << c.name;
}

// Setting a value changes that line alone: comments, other sections, the
// order, the line ends, the encoding and even damaged bytes stay.
TEST(IniFile, WritingKeepsEveryOtherLine) {
    // The two raw bytes appended after the encodeFileText output come from no text; every expected
    // result still holds them in place, even in the third case where the new section lands after
    // them.
    const std::string before = gbk("; 我们的注释\r\n[甲]\r\n乙=1\r\n其他=保留\r\n\r\n[丙]\r\n丁=2\r\n") + "\xFF\xFE\r\n";
    struct Case {
        const char* name;
        const char* section;
        const char* key;
        std::string after;
    };
    // A new key goes after the last line of its section and before the blank line that separates
    // sections; a new section is appended at the end with CR LF, the line end the rest of this
    // file uses.
    const Case cases[] = {
        {"an existing key", "甲", "乙",
         gbk("; 我们的注释\r\n[甲]\r\n乙=9\r\n其他=保留\r\n\r\n[丙]\r\n丁=2\r\n") + "\xFF\xFE\r\n"},
        {"a new key ends its section", "甲", "戊",
         gbk("; 我们的注释\r\n[甲]\r\n乙=1\r\n其他=保留\r\n戊=9\r\n\r\n[丙]\r\n丁=2\r\n") + "\xFF\xFE\r\n"},
        {"a new section ends the file", "己", "庚",
         gbk("; 我们的注释\r\n[甲]\r\n乙=1\r\n其他=保留\r\n\r\n[丙]\r\n丁=2\r\n") + "\xFF\xFE\r\n" + gbk("[己]\r\n庚=9\r\n")},
    };
    for (const Case& c : cases) {
        IniFile file = IniFile::parse(before);
        file.setValue(c.section, c.key, "9");
        EXPECT_EQ(file.bytes(), c.after) << c.name;
        EXPECT_EQ(file.value(c.section, c.key), "9") << c.name;
    }

    // The line end follows the file: this LF file has no final line end, so one LF is put before
    // the new section and none after it.
    IniFile lf = IniFile::parse("[a]\nk=1");
    lf.setValue("b", "k", "2");
    EXPECT_EQ(lf.bytes(), "[a]\nk=1\n[b]\nk=2");
    // After the byte-order mark the value is written as UTF-8, not through encodeFileText, and the
    // mark and CR LF stay.
    IniFile bom = IniFile::parse("\xEF\xBB\xBF[a]\r\nk=1\r\n");
    bom.setValue("a", "k", "真");
    EXPECT_EQ(bom.bytes(), "\xEF\xBB\xBF[a]\r\nk=真\r\n");
    // An empty file has no line end of its own, so the new section comes out in encodeFileText
    // bytes with CR LF.
    IniFile fresh = IniFile::parse("");
    fresh.setValue("甲", "乙", "假");
    EXPECT_EQ(fresh.bytes(), gbk("[甲]\r\n乙=假\r\n"));
}

TEST(InterfaceColours, AllTwentyItemsGoThereAndBack) {
    InterfaceColours colours{};
    SetBoxes ticked{};
    for (int n = 1; n <= kInterfaceColourCount; ++n) {
        // n * 65793 gives each item a different value, e.g. item 3 holds 3 * 65793 = 197379, and
        // every third box is ticked, so a swapped item or box would fail the comparison.
        colours[static_cast<size_t>(n - 1)] = static_cast<std::uint32_t>(n * 65793);
        ticked[static_cast<size_t>(n - 1)] = n % 3 == 0;
    }
    IniFile file = IniFile::parse("");
    writeInterfaceSettings(file, colours, ticked);
    const IniFile reread = IniFile::parse(file.bytes());
    EXPECT_EQ(readInterfaceColours(reread), colours);
    EXPECT_EQ(readSetBoxes(reread), ticked);
    // The number is stored in decimal under that section and key; ticked boxes are written as 真
    // and unticked as 假 in sections of their own.
    EXPECT_EQ(reread.value("工具条1的文本颜色", "标题颜色"), std::to_string(3 * 65793));
    EXPECT_EQ(reread.value("sz工具条1的文本颜色", "选择框sz3"), "真");
    EXPECT_EQ(reread.value("sz主界面的背景颜色", "选择框sz20"), "假");
}

// A missing file, section or key, and a value that is not a colour number,
// read as the item's default, never as black for a background.
TEST(InterfaceColours, MissingOrDamagedValuesReadAsDefaults) {
    EXPECT_EQ(readInterfaceColours(IniFile::parse("")), defaultInterfaceColours());
    EXPECT_EQ(readSetBoxes(IniFile::parse("")), SetBoxes{});
    // 蓝 is no number and 16777216 and -1 are rejected, so their items take kDefaultBackground,
    // while 255 is kept; index 4 is never written and gets kDefaultText.
    const InterfaceColours read = readInterfaceColours(IniFile::parse(
        gbk("[工具条2的颜色]\r\n背景颜色=蓝\r\n[工具条1的颜色]\r\n背景颜色=16777216\r\n"
            "[工具条1的文本颜色]\r\n标题颜色=255\r\n[主界面的背景颜色]\r\n背景颜色=-1\r\n")));
    EXPECT_EQ(read[0], kDefaultBackground);
    EXPECT_EQ(read[1], kDefaultBackground);
    EXPECT_EQ(read[2], 255u);
    EXPECT_EQ(read[19], kDefaultBackground);
    EXPECT_EQ(read[4], kDefaultText);
    EXPECT_EQ(interfaceColourItem(10).key, "表头背景颜色");
}

// The file shipped with the program holds the defaults and no ticked box,
// in the form the program writes.
TEST(InterfaceColours, ShippedFileHoldsTheDefaults) {
    // ASSERT_TRUE ends the test here if the file cannot be read, since the lines after it
    // dereference shipped.
    const std::optional<std::string> shipped = readWholeFile(QINGWU_SHIPPED_COLOUR_FILE);
    ASSERT_TRUE(shipped);
    const IniFile file = IniFile::parse(*shipped);
    EXPECT_EQ(readInterfaceColours(file), defaultInterfaceColours());
    EXPECT_EQ(readSetBoxes(file), SetBoxes{});
    // Writing the defaults into an empty file must give the shipped bytes exactly, so the shipped
    // file's order, encoding and line ends must match what writeInterfaceSettings produces.
    IniFile written = IniFile::parse("");
    writeInterfaceSettings(written, defaultInterfaceColours(), SetBoxes{});
    EXPECT_EQ(written.bytes(), *shipped);
}
