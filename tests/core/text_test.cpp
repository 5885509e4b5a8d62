#include <gtest/gtest.h>

#include "text/codec.h"
#include "text/text.h"

using namespace qingwu;

TEST(Codec, RoundTripsChineseThroughGb18030) {
    const std::string utf8 = "定义元素 身份=标签1 億|{}";
    Encoded e = encodeFileText(utf8);
    EXPECT_FALSE(e.damaged);
    // GBK bytes of 定 are B6 A8; the codec writes the old code page's bytes.
    EXPECT_EQ(e.bytes.substr(0, 2), "\xB6\xA8");
    Decoded d = decodeFileText(e.bytes);
    EXPECT_FALSE(d.damaged);
    EXPECT_EQ(d.text, utf8);
}

TEST(Codec, KeepsCharactersOutsideGbk) {
    const std::string utf8 = "€ 😀 ñ";
    Decoded d = decodeFileText(encodeFileText(utf8).bytes);
    EXPECT_FALSE(d.damaged);
    EXPECT_EQ(d.text, utf8);
}

TEST(Codec, DamagedBytesBecomeReplacementCharacters) {
    struct Case { std::string bytes; std::string text; };
    const Case cases[] = {
        {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},          // a byte that starts nothing
        {"ab\xB6", "ab\xEF\xBF\xBD"},                 // a character cut short at the end
        {"\x81\x20" "c", "\xEF\xBF\xBD c"},           // a lead byte with an invalid trail
    };
    for (const Case& c : cases) {
        Decoded d = decodeFileText(c.bytes);
        EXPECT_TRUE(d.damaged);
        EXPECT_EQ(d.text, c.text);
    }
}

TEST(Codec, InvalidUtf8IsReportedWhenEncoding) {
    Encoded e = encodeFileText("a\xC3");
    EXPECT_TRUE(e.damaged);
    EXPECT_EQ(e.bytes, "a?");
}

// A page from elsewhere: what its mark or declaration says; undeclared,
// UTF-8 when it is valid UTF-8, else GB18030 when it reads as Chinese and
// windows-1252 otherwise, as a browser's detector tells them apart.
TEST(Codec, PagesAreReadAsTheyDeclareOrAsBrowsersDetect) {
    const struct {
        std::string bytes;
        std::string text;
        bool damaged;
        const char* encoding;
    } cases[] = {
        {"<p>\xE4\xBD\xA0\xE5\xA5\xBD</p>", "<p>你好</p>", false, "UTF-8"},
        {"\xEF\xBB\xBF<p>a</p>", "<p>a</p>", false, "UTF-8"},  // its byte order mark goes
        {"<p>\xC4\xE3\xBA\xC3</p>", "<p>你好</p>", false, "GB18030"},
        // Traditional characters in GBK, many outside the GB2312 area.
        {"\xDF@\xCA\xC7\xCE\xD2\x82\x83\xB5\xC4\xBEW\xED\x93", "這是我們的網頁", false, "GB18030"},
        // Latin-1 and windows-1252 text, even where GB18030 would read it
        // without an error ("\xE9s" is a GBK character).
        {"<p>caf\xE9 r\xE9sum\xE9 na\xEFve \xFC</p>", "<p>café résumé naïve ü</p>", false, "WINDOWS-1252"},
        {"Gr\xFC\xDF" "e f\xFCr M\xFCller", "Grüße für Müller", false, "WINDOWS-1252"},  // valid GB18030 too
        {"\x93Hi\x94 \x80\x81 \x9F", "“Hi” €\u0081 Ÿ", false, "WINDOWS-1252"},
        {"\xED\xA0\x80", "í\u00A0€", false, "WINDOWS-1252"},  // an encoded surrogate is no UTF-8
        // A declared Latin-1 is windows-1252 too, as in a browser.
        {"<meta charset=iso-8859-1>\x80\xE9", "<meta charset=iso-8859-1>€é", false, "WINDOWS-1252"},
        {"<meta charset=\"UTF-8\"><p>\xC4\xE3</p>", "<meta charset=\"UTF-8\"><p>\xEF\xBF\xBD\xEF\xBF\xBD</p>", true,
         "UTF-8"},
        {"", "", false, "UTF-8"},
    };
    for (const auto& c : cases) {
        const Decoded d = decodePageText(c.bytes);
        EXPECT_EQ(d.text, c.text) << c.bytes;
        EXPECT_EQ(d.damaged, c.damaged) << c.bytes;
        EXPECT_EQ(d.encoding, c.encoding) << c.bytes;
    }
}

TEST(Lines, FinalEmptyLineIsNotProduced) {
    using V = std::vector<std::string_view>;
    EXPECT_EQ(splitLines(""), V{});
    EXPECT_EQ(splitLines("a"), V{"a"});
    EXPECT_EQ(splitLines("a\r\nb\r\n"), (V{"a", "b"}));
    EXPECT_EQ(splitLines("a\r\n\r\n"), (V{"a", ""}));
    EXPECT_EQ(splitLines("\r\n"), V{""});
    EXPECT_EQ(splitLines("a\nb"), V{"a\nb"});  // a lone LF is not a line end
}

TEST(Lines, ToCrLfNormalisesEveryLineEnd) {
    EXPECT_EQ(toCrLf("a\nb\rc\r\nd"), "a\r\nb\r\nc\r\nd");
    EXPECT_EQ(toCrLf("\n\n"), "\r\n\r\n");
    for (const char* text : {"a\r\nb\r\n", "a\nb", "a\r\nb\r", "\r\r\n", ""})
        EXPECT_EQ(toCrLfReusing(std::string(text)), toCrLf(text)) << text;
}

TEST(Colour, TextIsRedGreenBlue) {
    EXPECT_EQ(colourText(255), "#FF0000");
    EXPECT_EQ(colourText(15 + 10 * 256 + 5 * 65536), "#0F0A05");
    EXPECT_EQ(colourText(0xFFFFFF), "#FFFFFF");
    EXPECT_EQ(colourText(0), "#000000");
}

TEST(Number, TextThatIsNotANumberReadsAsZero) {
    struct Case { const char* text; int value; };
    const Case cases[] = {
        {"120", 120}, {"  -7", -7}, {"+3", 3}, {"", 0}, {"abc", 0},
        {"12px", 12}, {"-", 0}, {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1},
    };
    for (const Case& c : cases) EXPECT_EQ(parseNumber(c.text), c.value) << c.text;
}

TEST(HalfWidth, FullWidthFormsBecomeAscii) {
    EXPECT_EQ(toHalfWidth("ＡＢＣ１２３！＝＜＞"), "ABC123!=<>");
    EXPECT_EQ(toHalfWidth("￥　～☆★"), "$ ~**");
    EXPECT_EQ(toHalfWidth("｛ｚ｝"), "{z}");
    EXPECT_EQ(toHalfWidth("￣"), "~");
    // Everything else stays, including ideographs and broken UTF-8.
    EXPECT_EQ(toHalfWidth("定义元素 a\xE5"), "定义元素 a\xE5");
    EXPECT_EQ(toHalfWidth("。，、"), "。,、");  // only full-width forms change
    // A broken lead byte before a full-width form, and one cut off at the end.
    EXPECT_EQ(toHalfWidth("\xE4\xEF\xBC\x81x"), "\xE4!x");
    EXPECT_EQ(toHalfWidth("Ａ\xEF\xBC"), "A\xEF\xBC");
    EXPECT_EQ(toHalfWidth("\xEF\xBC\xEF\xBC\xA1"), "\xEF\xBC" "A");
    std::string appended = "<";
    appendHalfWidth(appended, "ｐ＞");
    EXPECT_EQ(appended, "<p>");
}
