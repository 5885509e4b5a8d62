// qingwu-cli generate and compile, run on project and source files written
// by independent tools (tests/core/data/project/make_sample.py).

#include <sys/stat.h>

#include <functional>
#include <utility>

#include "cli_runner.h"

using namespace clitest;

namespace {

// GB18030 bytes of a few fixed texts, spelled out so the tests do not use
// the program's own codec: 億 ends in "|" in GBK.
const std::string kYi = "\x83\x7c";                   // 億
const std::string kTitle = "\xce\xd2\xb5\xc4\xcd\xf8\xd2\xb3";  // 我的网页

class ProjectCommands : public CliFixture {
protected:
    void SetUp() override {
        CliFixture::SetUp();
        for (const auto& entry : fs::directory_iterator(QINGWU_SAMPLES))
            if (entry.path().extension() != ".py") fs::copy_file(entry.path(), dir / entry.path().filename());
    }
};

TEST_F(ProjectCommands, GenerateWritesThePageInTheProjectsMode) {
    CliRun r = run({"generate", path("示例.汀HTML"), path("out.txt")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string page = readBytes(dir / "out.txt");
    // "<文件声明>\r\n<开头>\r\n<开头定义 字符集=gb18030>\r\n<标题>我的网页</标题>\r\n" in GB18030.
    EXPECT_TRUE(page.starts_with("<\xce\xc4\xbc\xfe\xc9\xf9\xc3\xf7>\r\n<\xbf\xaa\xcd\xb7>\r\n"
                                 "<\xbf\xaa\xcd\xb7\xb6\xa8\xd2\xe5 \xd7\xd6\xb7\xfb\xbc\xaf=gb18030>\r\n<\xb1\xea\xcc\xe2>" +
                                 kTitle + "</\xb1\xea\xcc\xe2>\r\n"));
    EXPECT_NE(page.find("\r\n" + kYi + "\xd4\xaa\r\n"), std::string::npos);  // the combo box's item 億元, whole
    // The edit box's two lines come from the contents file, the last one
    // right before the end tag, so the box's value gains no line break.
    EXPECT_NE(page.find("\xb5\xda\xd2\xbb\xd0\xd0\r\n\xb5\xda\xb6\xfe\xd0\xd0</"), std::string::npos);
    EXPECT_TRUE(page.ends_with("</\xce\xc4\xbc\xfe\xc9\xf9\xc3\xf7>\r\n"));
}

TEST_F(ProjectCommands, GenerateModeOptionOverridesTheModeLine) {
    CliRun r = run({"generate", path("示例.汀HTML"), path("en.txt"), "--mode", "en"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string page = readBytes(dir / "en.txt");
    EXPECT_TRUE(page.starts_with("<HTML>\r\n<HEAD>\r\n<META charset=gb18030>\r\n<TITLE>" + kTitle + "</TITLE>\r\n<STYLE>\r\n"));
    EXPECT_NE(page.find("<TR><TD style="), std::string::npos);
    EXPECT_TRUE(page.ends_with("</BODY>\r\n</HTML>\r\n"));

    // The English project needs no option; it has no contents file, which
    // is only a warning.
    r = run({"generate", path("英文.汀HTML"), path("en2.txt")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err, "");
    EXPECT_EQ(readBytes(dir / "en2.txt"),
              "<HTML>\r\n<HEAD>\r\n<META charset=gb18030>\r\n<TITLE>English</TITLE>\r\n<STYLE>\r\n"
              "BODY,INPUT,SELECT,TEXTAREA,TABLE {\r\nfont-family:\"Noto Sans CJK SC\",\"WenQuanYi Micro Hei\",sans-serif; "
              "font-size:12px;\r\n }\r\n</STYLE>\r\n<STYLE>\r\n#\xb0\xb4\xc5\xa5" "1 {\r\n"
              "position:absolute;\r\nleft:5px; top:6px; z-index:1;\r\n }\r\n</STYLE>\r\n</HEAD>\r\n<BODY>\r\n"
              "<DIV id=\xb0\xb4\xc5\xa5" "1>\r\n<INPUT type=Button  value=\"\xc8\xb7\xb6\xa8\" style=width:70px;height:20px; >\r\n"
              "</DIV>\r\n</BODY>\r\n</HTML>\r\n");
}

TEST_F(ProjectCommands, CompileOfAChinesePageTranslatesItsCode) {
    CliRun r = run({"compile", path("示例.汀HTML")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "开始编译：请稍等...\r\n     恭喜...    写出源码文本：" + path("示例") +
                         ".html  成功！\r\n   编译完成...\r\n");
    // The project's code, <文件声明> <内容> <定义元素 身份=标签3> 首页, in HTML
    // (the translated tag line keeps a space before its line break), with
    // its encoding named after the html tag, since the page has no head.
    EXPECT_EQ(readBytes(dir / "示例.html"),
              "<HTML>\r\n<META charset=gb18030>\r\n<BODY>\r\n<DIV id=\xb1\xea\xc7\xa9" "3>\r\n\xca\xd7\xd2\xb3\r\n</DIV>\r\n</BODY>\r\n"
              "</HTML>\r\n");
}

TEST_F(ProjectCommands, CompileOfEachOtherLanguage) {
    fs::create_directory(dir / "out");
    CliRun r = run({"compile", path("英文.汀HTML"), "--out", path("out")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(readBytes(dir / "out/英文.html"),
              "<HTML>\r\n<META charset=gb18030>\r\n<BODY>" + kYi + "</BODY>\r\n</HTML>\r\n");

    // The standard page is UTF-8 and says so; its viewport is the design's
    // width from the project's window line.
    r = run({"compile", path("英文.汀HTML"), "--out", path("out"), "--standard"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(readBytes(dir / "out/英文.html"),
              "<!DOCTYPE html>\r\n<html>\r\n<head><meta charset=\"utf-8\">\r\n<meta name=\"viewport\" content=\"width=500\">\r\n"
              "<style>\r\ninput,textarea,select,button{box-sizing:border-box}\r\n</style>\r\n</head>\r\n"
              "<body>億\r\n\r\n</body>\r\n</html>\r\n");

    r = run({"compile", path("脚本.汀JS")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "开始编译：请稍等...\r\n     恭喜...    写出源码文本：" + path("脚本") + ".JS  成功！\r\n");
    EXPECT_EQ(readBytes(dir / "脚本.JS"), "alert(\"" + kYi + "\");\r\n");

    r = run({"compile", path("样式.汀CSS"), "--out=" + path("out")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "开始编译：请稍等...\r\n     恭喜...    写出源码文本：" + path("out/样式") + ".CSS    成功！\r\n");
    writeBytes(dir / "css.txt", "\xb6\xa8\xd2\xe5\xd4\xaa\xcb\xd8 {\xd7\xf3\xb1\xdf:1px;}\r\n");
    ASSERT_EQ(run({"translate-css", path("css.txt"), path("css-translated.txt")}).code, 0);
    EXPECT_EQ(readBytes(dir / "out/样式.CSS"), readBytes(dir / "css-translated.txt"));
}

TEST_F(ProjectCommands, FailuresNameTheFileAndLeaveNoOutput) {
    struct Case {
        std::vector<std::string> args;
        std::string named;
        int code;
    };
    writeBytes(dir / "坏.汀CSS", "not enciphered");
    writeBytes(dir / "空.汀JS", "");
    writeBytes(dir / "a-file", "x");
    const Case cases[] = {
        {{"compile", path("无此文件.汀CSS")}, path("无此文件.汀CSS"), 1},
        {{"generate", path("无此文件.汀HTML"), path("x.txt")}, path("无此文件.汀HTML"), 1},
        {{"compile", path("坏.汀CSS")}, path("坏.汀CSS"), 1},
        {{"compile", path("空.汀JS")}, path("空.汀JS"), 1},
        {{"generate", path("示例.JM"), path("x.txt")}, path("示例.JM"), 1},
        {{"compile", path("示例.JM")}, path("示例.JM"), 1},
        {{"compile", path("脚本.汀JS"), "--out", path("a-file")}, path("a-file"), 1},
        {{"generate", path("示例.汀HTML"), path("无此文件夹/x.txt")}, path("无此文件夹/x.txt"), 1},
        {{"generate", path("示例.汀HTML")}, "usage", 2},
        {{"generate", path("示例.汀HTML"), path("x.txt"), "--mode", "fr"}, "usage", 2},
        {{"compile", path("脚本.汀JS"), "--out"}, "usage", 2},
    };
    const auto before = std::distance(fs::directory_iterator(dir), fs::directory_iterator());
    for (const Case& c : cases) {
        CliRun r = run(c.args);
        EXPECT_EQ(r.code, c.code) << c.args[1];
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        if (c.code == 1) {
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        }
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), before);
}

// A project only designed so far (its code is empty) compiles as it does in
// the window: the page code is generated from the design, contents file
// included, and then compiled. A missing --out folder is made.
TEST_F(ProjectCommands, CompileOfADesignedPageGeneratesItsCodeFirst) {
    // The sample without its code: everything after the code marker line.
    ASSERT_EQ(run({"decipher", path("示例.汀HTML"), path("plain")}).code, 0);
    std::string plain = readBytes(dir / "plain");
    const size_t marker = plain.find("@#\xa3\xa4");  // @#￥, the code marker's start
    ASSERT_NE(marker, std::string::npos);
    plain.resize(plain.find("\r\n", marker) + 2);
    writeBytes(dir / "plain", plain);
    ASSERT_EQ(run({"encipher", path("plain"), path("设计.汀HTML")}).code, 0);
    fs::copy_file(dir / "示例.JM", dir / "设计.JM");

    const CliRun r = run({"compile", path("设计.汀HTML"), "--out", path("新/更深")});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string page = readBytes(dir / "新/更深/设计.html");
    EXPECT_TRUE(page.starts_with("<HTML>")) << page;
    EXPECT_NE(page.find("<TITLE>" + kTitle + "</TITLE>"), std::string::npos);
    EXPECT_NE(page.find("\xcc\xe1\xbd\xbb"), std::string::npos);  // the button's caption 提交
    EXPECT_NE(page.find("\xb5\xda\xd2\xbb\xd0\xd0"), std::string::npos);  // 第一行, from the contents file
}

// The contents file beside a project is read only when it is a regular file
// within the bound: a FIFO, an endless device, a file beyond 256 MiB or a
// folder there fails with one line naming it, at once, and writes nothing.
TEST_F(ProjectCommands, AContentsFileIsReadOnlyWhenItIsARegularFileWithinTheBound) {
    const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> kinds = {
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"beyond the bound",
         [](const fs::path& p) {
             { std::ofstream created(p); }
             fs::resize_file(p, size_t{300} << 20);  // sparse
         }},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }},
    };
    for (const auto& [kind, make] : kinds) {
        SCOPED_TRACE(kind);
        fs::remove_all(dir / "示例.JM");
        make(dir / "示例.JM");
        const CliRun r = run({"generate", path("示例.汀HTML"), path("page.txt")});
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(path("示例.JM")), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_FALSE(fs::exists(dir / "page.txt"));
    }
}

TEST_F(ProjectCommands, ReadOnlyFolderFailsWithoutPartialOutput) {
    // /proc takes no new files, whoever asks.
    CliRun proc = run({"compile", path("脚本.汀JS"), "--out", "/proc"});
    EXPECT_EQ(proc.code, 1);
    EXPECT_NE(proc.err.find("/proc/脚本.JS"), std::string::npos) << proc.err;
    EXPECT_NE(proc.out.find("   写出源码文本：/proc/脚本.JS  失败，请检查你的代码！\r\n   编译失败...\r\n"),
              std::string::npos) << proc.out;

    fs::create_directory(dir / "ro");
    fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    if (access((dir / "ro").c_str(), W_OK) == 0) GTEST_SKIP() << "this user can write into read-only folders";
    CliRun r = run({"compile", path("脚本.汀JS"), "--out", path("ro")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(path("ro/脚本.JS")), std::string::npos);
    EXPECT_NE(r.out.find("失败"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(dir / "ro"));
    r = run({"generate", path("示例.汀HTML"), path("ro/page.txt")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(fs::is_empty(dir / "ro"));
}

}  // namespace
