/*
 * Checks the keyword tables that pair the editor's Chinese words with HTML and CSS words, and the
 * completion lists built from them. lookupKeyword answers for one table by exact, case-sensitive
 * match on a whole key and returns the stored value unchanged. buildKeywordIndex parses row text
 * with a given separator into a key-to-value map, and the tests pin its rules on a small sample.
 * completionWords turns the tables into a word list for a mode and source, completionKindAt picks
 * which kind of word the text before the cursor asks for, and completionsFor filters a list by
 * prefix and kind.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "page/keyword_completion.h"
#include "page/keyword_tables.h"

using namespace qingwu;
using T = KeywordTable;

TEST(KeywordTables, LooksUpWholeKeysInEveryTable) {
    struct Case { T table; const char* key; const char* value; };
    // A null value means the key must not be found; 路径以后 is not a key of the attribute table.
    const Case cases[] = {
        {T::HtmlTag, "<定义元素>", "<DIV>"},
        {T::HtmlTag, "</定义元素>", "</DIV>"},
        {T::HtmlTag, "<表格>", "<TABLE>"},
        {T::HtmlTag, "<表格标题>", "<CAPTION>"},   // a key that begins with another key
        {T::HtmlTag, "<音频>", "<AUDIO>"},         // the last pair
        {T::HtmlAttribute, "身份", "id"},
        {T::HtmlAttribute, "超链接", "href"},
        {T::HtmlAttribute, "路径以后", nullptr},
        {T::AttributeValue, "单行输入", "Text"},
        {T::AttributeValue, "固定", "fixed"},
        {T::CssTag, "定义元素", "DIV"},
        {T::CssTag, "表格标题", "CAPTION"},
        {T::CssProperty, "左边", "left"},
        {T::CssProperty, "边框颜色", "border-color"},
        {T::CssProperty, "颜色", "color"},
        {T::CssValue, "绝对定位", "absolute"},
        {T::CssValue, "小型大写字母", "small-caps"},  // a word browsers understand, no trailing colon
    };
    for (const Case& c : cases) {
        auto found = lookupKeyword(c.table, c.key);
        if (c.value == nullptr) {
            EXPECT_FALSE(found) << c.key;
        } else {
            // ASSERT_TRUE leaves this iteration's checks before *found is read on an empty result.
            ASSERT_TRUE(found) << c.key;
            EXPECT_EQ(*found, c.value) << c.key;
        }
    }
}

TEST(KeywordTables, StoredTrailingSpacesAreKept) {
    // Values come back with the trailing space stored in the table, so a lookup result is not
    // always a bare word.
    EXPECT_EQ(lookupKeyword(T::HtmlTag, "<嵌入对象>"), "<OBJECT> ");
    EXPECT_EQ(lookupKeyword(T::HtmlTag, "</嵌入对象>"), "</OBJECT> ");
    EXPECT_EQ(lookupKeyword(T::HtmlAttribute, "检查"), "checked ");
    EXPECT_EQ(lookupKeyword(T::CssTag, "嵌入对象"), "OBJECT ");
    EXPECT_EQ(lookupKeyword(T::CssProperty, "边框阴影"), "box-shadow ");
    EXPECT_EQ(lookupKeyword(T::CssValue, "地址"), "url ");
    // and a neighbour without them stays without
    EXPECT_EQ(lookupKeyword(T::CssProperty, "边框图片"), "border-image");
}

TEST(KeywordTables, ComparisonIsExactAndCaseSensitive) {
    EXPECT_FALSE(lookupKeyword(T::HtmlTag, "<定义元素"));     // part of a key
    EXPECT_FALSE(lookupKeyword(T::HtmlTag, "<定义元素> "));   // key plus a space
    EXPECT_FALSE(lookupKeyword(T::HtmlTag, "定义元素"));      // without brackets
    EXPECT_FALSE(lookupKeyword(T::CssTag, ""));
    // Text is the value stored for 单行输入, so this fails twice over: values are not searched, and
    // the case differs anyway.
    EXPECT_FALSE(lookupKeyword(T::AttributeValue, "text"));   // values are not keys
    // The row separator itself never becomes a key.
    EXPECT_FALSE(lookupKeyword(T::HtmlAttribute, "|kvotrep|"));
}

TEST(KeywordTables, IndexTakesFirstRowSkipsHeadingsAndReadsAfterLastSeparator) {
    // Tracing the rows: the heading has no separator and is skipped; the repeated 检查 keeps checked
    // plus its space; 地址 takes what follows its last separator, with the CR before LF dropped,
    // giving action; a row opening with the separator gives the empty key; the last row, with no
    // line end and nothing after the separator, gives an empty value. That leaves four entries.
    const std::string_view rows =
        "   背景属性\n"             // a heading row: never a key
        "检查|kvotrep|checked \n"
        "检查|kvotrep|其他\n"       // a repeated key: the first row wins
        "地址|kvotrep|x|kvotrep|action\r\n"  // two separators: after the last
        "|kvotrep|empty-key\n"
        "无值|kvotrep|";
    KeywordIndex index = buildKeywordIndex(rows, "|kvotrep|");
    EXPECT_EQ(index.at("检查"), "checked ");
    EXPECT_EQ(index.at("地址"), "action");
    EXPECT_EQ(index.at(""), "empty-key");
    EXPECT_EQ(index.at("无值"), "");
    EXPECT_EQ(index.count("   背景属性"), 0u);
    EXPECT_EQ(index.size(), 4u);
    // Empty row text gives an empty index whatever the separator is.
    EXPECT_TRUE(buildKeywordIndex("", "|qdwn|").empty());
}

TEST(KeywordTables, RepeatedWordsTakeTheirFirstMeaning) {
    // Each of these words has more than one row in the attribute table, and the lookup returns the
    // first row, as buildKeywordIndex does for 检查 above.
    EXPECT_EQ(lookupKeyword(T::HtmlAttribute, "地址"), "action");
    EXPECT_EQ(lookupKeyword(T::HtmlAttribute, "字体"), "face");
    EXPECT_EQ(lookupKeyword(T::HtmlAttribute, "播放"), "autostart");
    EXPECT_EQ(lookupKeyword(T::HtmlAttribute, "暂停"), "pause");
}

// The editors' completion: every tag, attribute and style word of the
// tables, once, in the mode's language, each with its counterpart.
TEST(Completion, EveryWordOnceInBothModes) {
    for (Mode mode : {Mode::Chinese, Mode::English}) {
        SCOPED_TRACE(mode == Mode::Chinese ? "Chinese" : "English");
        for (CompletionSource source : {CompletionSource::Page, CompletionSource::StyleSheet}) {
            const std::vector<CompletionWord> words = completionWords(mode, source);
            // Entries are the kind's number followed by the lowercased word, so the same word may
            // appear once as a tag and once as a style, but two spellings that differ only in case
            // count as one.
            std::set<std::string> seen;  // kind and word
            for (const CompletionWord& w : words) {
                std::string folded = w.word;
                for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                // insert reports false in second when the entry was already there, which marks a
                // word offered twice.
                EXPECT_TRUE(seen.insert(std::to_string(int(w.kind)) + folded).second) << "twice: " << w.word;
                EXPECT_FALSE(w.counterpart.empty()) << w.word;
            }
            // Every first row of the tables the source reads is offered.
            const auto tables = source == CompletionSource::Page
                                    ? std::vector<T>{T::HtmlTag, T::HtmlAttribute, T::CssProperty, T::CssValue}
                                    : std::vector<T>{T::CssTag, T::CssProperty, T::CssValue};
            for (T table : tables) {
                // All three CSS tables, the CSS tag table included, map to the Style kind.
                const CompletionKind kind = table == T::HtmlTag         ? CompletionKind::Tag
                                            : table == T::HtmlAttribute ? CompletionKind::Attribute
                                                                        : CompletionKind::Style;
                for (auto [key, value] : keywordRows(table)) {
                    // Chinese mode offers each row's key and English mode its value.
                    std::string word(mode == Mode::Chinese ? key : value);
                    if (table == T::HtmlTag) {
                        // Tag rows are written in angle brackets; closing rows and anything too
                        // short to hold a name are skipped, and the brackets are cut off, so
                        // <TABLE> becomes TABLE.
                        if (word.size() < 3 || word[1] == '/') continue;  // closing rows
                        word = word.substr(1, word.size() - 2);
                    }
                    // Words holding a space, such as the CSS tag value OBJECT with its trailing
                    // space, are not required to be offered.
                    if (word.find(' ') != std::string::npos) continue;
                    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                    EXPECT_TRUE(seen.count(std::to_string(int(kind)) + word)) << "missing: " << word;
                }
            }
        }
    }
}

TEST(Completion, PrefixesFindTheirWords) {
    const std::vector<CompletionWord> zh = completionWords(Mode::Chinese, CompletionSource::Page);
    std::set<std::string> offered;
    // The prefix 表 with the Tag kind must match the start of the Chinese word and return its
    // English counterpart.
    for (const CompletionWord* w : completionsFor(zh, "表", CompletionKind::Tag))
        offered.insert(w->word + "=" + w->counterpart);
    EXPECT_TRUE(offered.count("表格=TABLE"));
    EXPECT_TRUE(offered.count("表单=FORM"));
    // 表单改变 starts with 表 as well, but it is an attribute, so the kind filter drops it.
    EXPECT_FALSE(offered.count("表单改变=onformchange"));  // an attribute, not a tag
    // What the text before a word asks for.
    const struct {
        const char* before;
        CompletionKind kind;
    } contexts[] = {{"<", CompletionKind::Tag},        {"</", CompletionKind::Tag},
                    {"<表格 ", CompletionKind::Attribute}, {"<表格 边框=1 ", CompletionKind::Attribute},
                    {"<段落>文字 ", CompletionKind::Style}, {"定位:", CompletionKind::Style}};
    for (const auto& c : contexts) EXPECT_EQ(completionKindAt(c.before, CompletionSource::Page), c.kind) << c.before;
    const std::vector<CompletionWord> en = completionWords(Mode::English, CompletionSource::StyleSheet);
    // The prefix is matched without regard to case, so POSIT finds position, and its counterpart
    // is the Chinese word.
    const auto found = completionsFor(en, "POSIT", CompletionKind::Style);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front()->word, "position");
    EXPECT_EQ(found.front()->counterpart, "定位");
}
