// Runs the built qingwu-cli on files in a temporary folder and checks the
// bytes it writes, what it prints and its exit codes.

#include <algorithm>

#include "cli_runner.h"

using namespace clitest;

namespace {

std::string fromHex(std::string_view hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

using Cli = CliFixture;

// GBK bytes of a small Chinese page and its enciphering by an independent DES
// (OpenSSL des-ecb, key d66ef62e4ea60e00: the folded, bit-reversed password).
const std::string kPlain = "<\xB6\xA8\xD2\xE5\xD4\xAA\xCB\xD8 \xC9\xED\xB7\xDD=\xB1\xEA\xC7\xA9" "1>\r\n"
                           "\xB6\xA8\xCE\xBB:\xBE\xF8\xB6\xD4\xB6\xA8\xCE\xBB;\r\n";
const std::string kCipherHex =
    "47a31f1fa91efef400b57c81f51981de309b845dcf1a750a6728bbde3a858cdc1e2660b3790af79cf0dd55a57a42ccd4";

}  // namespace

TEST_F(Cli, EncipherMatchesIndependentDesAndDecipherReverses) {
    writeBytes(dir / "plain", kPlain);
    CliRun r = run({"encipher", path("plain"), path("sealed")});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(readBytes(dir / "sealed"), fromHex(kCipherHex));

    r = run({"decipher", path("sealed"), path("back")});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(readBytes(dir / "back"), kPlain);
}

TEST_F(Cli, DashIsStandardInputAndOutput) {
    CliRun r = run({"encipher", "-", "-"}, kPlain);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, fromHex(kCipherHex));
    r = run({"decipher", "-", "-"}, fromHex(kCipherHex));
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, kPlain);
    // Empty in, empty out, both ways.
    r = run({"encipher", "-", "-"}, "");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "");
}

TEST_F(Cli, TranslatesPagesAndStyleSheetsInGbk) {
    // LF line ends are made CR LF first, as pasting into an editor does.
    writeBytes(dir / "page", "<\xB6\xA8\xD2\xE5\xD4\xAA\xCB\xD8 \xC9\xED\xB7\xDD=a>\n");  // <定义元素 身份=a>
    CliRun r = run({"translate-page", path("page"), path("page.html")});
    EXPECT_EQ(r.code, 0) << r.err;
    // The page declares the encoding it is written in, as a compile does.
    EXPECT_EQ(readBytes(dir / "page.html"), "<META charset=gb18030>\r\n<DIV id=a>\r\n");

    r = run({"translate-css", "-", "-"}, "\xB6\xA8\xCE\xBB:\xBE\xF8\xB6\xD4\xB6\xA8\xCE\xBB;\n");  // 定位:绝对定位;
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "position:absolute;\r\n");

    // Chinese text that stays is written back in GBK.
    r = run({"translate-page", "-", "-"}, "\xCD\xF8\xD2\xB3");  // 网页
    EXPECT_EQ(r.out, "<META charset=gb18030>\r\n\xCD\xF8\xD2\xB3");
    // A page that declares UTF-8 is written in UTF-8.
    r = run({"translate-page", "-", "-"}, "<\xBF\xAA\xCD\xB7\xB6\xA8\xD2\xE5 charset=utf-8>\xCD\xF8\xD2\xB3");
    EXPECT_EQ(r.out, "<META charset=utf-8>\xE7\xBD\x91\xE9\xA1\xB5");
}

// 转换 from the command line: a UTF-8 page and a GBK one, out in GBK.
TEST_F(Cli, ConvertsPagesFromUtf8OrGbk) {
    writeBytes(dir / "utf8.html", "<p>\xE7\xBD\x91\xE9\xA1\xB5</p>\n");  // <p>网页</p>
    CliRun r = run({"convert-page", path("utf8.html"), path("out.txt")});
    EXPECT_EQ(r.code, 0) << r.err;
    // <段落>网页</段落> in GB18030.
    EXPECT_EQ(readBytes(dir / "out.txt"), "<\xB6\xCE\xC2\xE4>\xCD\xF8\xD2\xB3</\xB6\xCE\xC2\xE4>\r\n");
    r = run({"convert-page", "-", "-"}, "<p>\xCD\xF8\xD2\xB3</p>");
    EXPECT_EQ(r.out, "<\xB6\xCE\xC2\xE4>\xCD\xF8\xD2\xB3</\xB6\xCE\xC2\xE4>");
    r = run({"convert-css", "-", "-"}, "position:absolute;");
    EXPECT_EQ(r.out, "\xB6\xA8\xCE\xBB:\xBE\xF8\xB6\xD4\xB6\xA8\xCE\xBB;");  // 定位:绝对定位;
    r = run({"convert-page", "-", "-"}, "<meta charset=utf-8>\xFF");
    EXPECT_EQ(r.code, 1);
    // A page from elsewhere is read as a browser reads it: "<表格>" is text
    // there, and stays text after compiling.
    r = run({"convert-page", "-", "-"}, "<p>1<\xE8\xA1\xA8\xE6\xA0\xBC>2</p>");  // <p>1<表格>2</p>
    EXPECT_EQ(r.out, "<\xB6\xCE\xC2\xE4>1&lt;\xB1\xED\xB8\xF1>2</\xB6\xCE\xC2\xE4>");  // <段落>1&lt;表格>2</段落>
}

// A page in any encoding iconv knows is read as it declares, or by its
// byte-order mark; standard error names the encoding used.
TEST_F(Cli, ConvertReadsTheEncodingAPageDeclares) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string bytes;
        const char* text;      // the <p>'s text, in GB18030
        const char* encoding;  // as named on standard error
    };
    const Case cases[] = {
        {"ISO-8859-1 (read as windows-1252, as browsers do)", "<meta charset=iso-8859-1><p>caf\xE9</p>", "caf\xA8\xA6", "WINDOWS-1252"},
        {"windows-1251", "<meta http-equiv=Content-Type content=\"text/html; charset=windows-1251\"><p>\xCC\xE8\xF0</p>",
         "\xA7\xAE\xA7\xDA\xA7\xE2", "WINDOWS-1251"},
        {"KOI8-R", "<meta charset=\"koi8-r\"><p>\xED\xC9\xD2</p>", "\xA7\xAE\xA7\xDA\xA7\xE2", "KOI8-R"},
        {"Big5", "<meta charset=big5><p>\xA4\xA4\xA4\xE5</p>", "\xD6\xD0\xCE\xC4", "BIG5"},
        {"Shift_JIS", "<meta charset=shift_jis><p>\x93\xFA\x96\x7B</p>", "\xC8\xD5\xB1\xBE", "SHIFT_JIS"},
        {"EUC-KR", "<meta charset=euc-kr><p>\xC7\xD1\xB1\xDB</p>", "\x83\x36\x84\x33\x82\x38\x84\x37", "EUC-KR"},
        {"UTF-16LE with its mark", "\xFF\xFE<\0p\0>\0-N\x87\x65<\0/\0p\0>\0"s, "\xD6\xD0\xCE\xC4", "UTF-16LE"},
        {"UTF-16BE with its mark", "\xFE\xFF\0<\0p\0>N-e\x87\0<\0/\0p\0>"s, "\xD6\xD0\xCE\xC4", "UTF-16BE"},
        {"GBK declared", "<meta charset=gbk><p>\xD6\xD0\xCE\xC4</p>", "\xD6\xD0\xCE\xC4", "GB18030"},
        {"nothing declared, UTF-8", "<p>\xE4\xB8\xAD\xE6\x96\x87</p>", "\xD6\xD0\xCE\xC4", "UTF-8"},
        {"nothing declared, GBK", "<p>\xD6\xD0\xCE\xC4</p>", "\xD6\xD0\xCE\xC4", "GB18030"},
        {"nothing declared, Latin-1 (windows-1252, as browsers read it)", "<p>caf\xE9 na\xEFve \x80</p>",
         "caf\xA8\xA6 na\x81\x30\x8A\x37ve \xA2\xE3", "WINDOWS-1252"},
        {"an unknown label: UTF-8 or GB18030 as before", "<meta charset=x-unknown><p>\xD6\xD0\xCE\xC4</p>", "\xD6\xD0\xCE\xC4", "GB18030"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(dir / "page.html", c.bytes);
        CliRun r = run({"convert-page", path("page.html"), path("out.txt")});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.err.find(std::string("按 ") + c.encoding + " 编码读入"), std::string::npos) << r.err;
        const std::string out = readBytes(dir / "out.txt");
        // <段落>text</段落> in GB18030
        const std::string expected = "<\xB6\xCE\xC2\xE4>" + std::string(c.text) + "</\xB6\xCE\xC2\xE4>";
        EXPECT_NE(out.find(expected), std::string::npos) << out;
    }
}

TEST_F(Cli, FailuresNameTheFileAndLeaveNoOutput) {
    writeBytes(dir / "plain", kPlain);
    writeBytes(dir / "not-sealed", "this is not enciphered at all!!!");  // 32 bytes
    writeBytes(dir / "damaged-text", "ok \x81\x20 broken");
    writeBytes(dir / "keep", "previous content");
    writeBytes(dir / "empty", "");

    struct Case {
        std::vector<std::string> args;
        std::string named;  // the file the message must name
        const char* untouched;  // an output that must not appear or change
    };
    const Case cases[] = {
        {{"decipher", path("missing"), path("out1")}, path("missing"), "out1"},
        {{"decipher", path("not-sealed"), path("keep")}, path("not-sealed"), "keep"},
        {{"decipher", path("plain"), path("out2")}, path("plain"), "out2"},  // length not a multiple of 8
        {{"decipher", path("empty"), path("out5")}, path("empty"), "out5"},  // no enciphered file is empty
        {{"encipher", path("plain"), path("no-such-folder/out")}, path("no-such-folder/out"), nullptr},
        {{"encipher", path("plain"), dir.string()}, dir.string(), nullptr},  // output is a folder
        {{"translate-page", path("damaged-text"), path("out3")}, path("damaged-text"), "out3"},
        {{"translate-css", dir.string(), path("out4")}, dir.string(), "out4"},  // input is a folder
    };
    for (const Case& c : cases) {
        CliRun r = run(c.args);
        EXPECT_EQ(r.code, 1) << c.named;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.out, "");
        if (c.untouched && std::string(c.untouched) == "keep") {
            EXPECT_EQ(readBytes(dir / "keep"), "previous content");
        } else if (c.untouched) {
            EXPECT_FALSE(fs::exists(dir / c.untouched)) << c.untouched;
        }
    }
    // No temporary file is left behind by a failed write either.
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().rfind(".qingwu-", 0), std::string::npos) << entry.path();
}

TEST_F(Cli, UsageErrorsExitTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {}, {"--help"}, {"encipher", "--help"}, {"frobnicate", "a", "b"}, {"encipher", "only-one"},
        {"decipher", "a", "b", "c"}, {"translate-page"}, {"translate-css", "a"},
    };
    for (const auto& args : cases) {
        CliRun r = run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE((r.out + r.err).find("usage: qingwu-cli"), std::string::npos);
    }
}
