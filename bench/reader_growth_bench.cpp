// Growth of the readers on large and damaged input: the translator and the
// standard writer on 1, 10 and 100 MB pages, the translator on one long 样式=
// line, the standard writer on deep and stray nesting, and the contents file (.JM)
// of a project whose entries lack end keys or whose tags are not numbers.
// Each reports bytes per second at several sizes: the figure stays about
// the same from size to size when the time grows linearly, and falls by the
// size factor when it grows quadratically. Run build/bench/reader_growth_bench.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "page/converter.h"
#include "page/standard_page.h"
#include "page/translator.h"
#include "project/contents_file.h"

namespace {

constexpr size_t kMB = 1024 * 1024;

std::string pageOf(size_t bytes) {
    std::string page;
    page.reserve(bytes + 1024);
    for (int n = 1; page.size() < bytes; ++n) {
        const std::string id = "标签" + std::to_string(n);
        page += "<样式表>\r\n#" + id + " {\r\n定位:绝对定位;\r\n左边:10px; 上边:20px;\r\n }\r\n</样式表>\r\n"
                "<定义元素 身份=" + id + " 样式=宽度:80px;高度:25px;未知:1; >\r\n"
                "<链接 超链接=\"a.htm\">首页</链接>这里是一段普通的文字。\r\n</定义元素>\r\n";
    }
    return page;
}

// One tag line whose 样式= value holds declarations the tables do not know:
// the translator puts a line break after each and takes it out again.
std::string longStyleLineOf(size_t bytes) {
    std::string line = "<定义元素 样式=";
    line.reserve(bytes + 64);
    for (int n = 0; line.size() < bytes; ++n) line += "未知" + std::to_string(n) + ":1px;宽度:2px;";
    line += " >\r\n";
    return line;
}

void BM_TranslatePage(benchmark::State& state) {
    const std::string page = pageOf(static_cast<size_t>(state.range(0)) * kMB);
    for (auto _ : state) benchmark::DoNotOptimize(qingwu::translatePage(page));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}
BENCHMARK(BM_TranslatePage)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_TranslateLongStyleLine(benchmark::State& state) {
    const std::string line = longStyleLineOf(static_cast<size_t>(state.range(0)) * kMB / 4);
    for (auto _ : state) benchmark::DoNotOptimize(qingwu::translatePage(line));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(line.size()));
}
// The argument is four times the size in MB: 1 -> 0.25 MB, 16 -> 4 MB.
BENCHMARK(BM_TranslateLongStyleLine)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

// Pages that never close what they open, which a reader that looks ahead
// for each "<" would scan again and again: "<a" with no ">" anywhere, tags
// whose quoted values never close, a "<" before a closer far away, and the
// same through the standard writer and 转换. The argument is the size in
// 64 KB steps.
std::string damagedOf(size_t bytes, int kind) {
    static const char* pieces[] = {"<a x", "<a b=\"c d ", "<<<<", "<表格 标题=“x "};
    std::string page;
    page.reserve(bytes + 16);
    while (page.size() < bytes) page += pieces[kind];
    if (kind == 2) page += ">";
    return page;
}

void BM_ReadDamagedPage(benchmark::State& state) {
    const std::string page = damagedOf(static_cast<size_t>(state.range(0)) * 64 * 1024, static_cast<int>(state.range(1)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(qingwu::translatePage(page));
        benchmark::DoNotOptimize(qingwu::standardPage(page));
        benchmark::DoNotOptimize(qingwu::convertPage(page, qingwu::TagReading::Html));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}
BENCHMARK(BM_ReadDamagedPage)->ArgsProduct({{1, 4, 16}, {0, 1, 2, 3}})->Unit(benchmark::kMillisecond);

// The standard writer on whole pages of 1, 10 and 100 MB.
void BM_StandardPage(benchmark::State& state) {
    const std::string page = pageOf(static_cast<size_t>(state.range(0)) * kMB);
    for (auto _ : state) benchmark::DoNotOptimize(qingwu::standardPage(page));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}
BENCHMARK(BM_StandardPage)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(2);

// Shapes that would make a writer which searches its open elements for each
// tag quadratic: deep nesting, end tags of nothing open under deep nesting,
// stray cells (each gets a table), a title full of "<", and deep nesting
// inside a button that stops the search for an open paragraph. The argument
// is the size in 64 KB steps.
std::string nestedOf(size_t bytes, int kind) {
    static const char* heads[] = {"", "", "", "<标题>", "<段落><button>"};
    static const char* pieces[] = {"<div>", "<div></span>", "<td>x", "<", "<div>"};
    std::string page = heads[kind];
    page.reserve(bytes + 16);
    while (page.size() < bytes) page += pieces[kind];
    return page;
}

void BM_StandardNestedPage(benchmark::State& state) {
    const std::string page = nestedOf(static_cast<size_t>(state.range(0)) * 64 * 1024, static_cast<int>(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(qingwu::standardPage(page));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}
BENCHMARK(BM_StandardNestedPage)->ArgsProduct({{1, 4, 16}, {0, 1, 2, 3, 4}})->Unit(benchmark::kMillisecond);

// A contents file and the tags a loader looks up in it, as the loader does:
// one index, then every component's entry.
struct Contents {
    std::string text;
    std::vector<std::string> tags;
};

// Entries whose end keys are missing (a file cut by hand or damaged): each
// lookup finds its start key and then no end key.
Contents withoutEndKeys(size_t bytes) {
    Contents c;
    for (int n = 1; c.text.size() < bytes; ++n) {
        c.tags.push_back(std::to_string(n));
        c.text += "编辑框" + c.tags.back() + std::string(qingwu::kStartKeyTail) + "第" + c.tags.back() + "行的内容\r\n";
    }
    return c;
}

// Whole entries whose tags are not numbers (a hand-edited project).
Contents withTextTags(size_t bytes) {
    Contents c;
    for (int n = 1; c.text.size() < bytes; ++n) {
        c.tags.push_back("框" + std::to_string(n));
        c.text += qingwu::contentsEntry(qingwu::ComponentKind::TextBox, c.tags.back(), "一段文字\r\n第二行");
        c.text += "\r\n";
    }
    return c;
}

template <Contents (*make)(size_t), qingwu::ComponentKind kind>
void BM_ContentsLookups(benchmark::State& state) {
    const Contents c = make(static_cast<size_t>(state.range(0)) * kMB / 4);
    for (auto _ : state) {
        const qingwu::ContentsIndex index(c.text);
        size_t found = 0;
        for (const std::string& tag : c.tags) found += index.entry(kind, tag).size();
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(c.text.size()));
    state.counters["entries"] = static_cast<double>(c.tags.size());
}
// The argument is four times the size in MB: 1 -> 0.25 MB, 16 -> 4 MB.
BENCHMARK_TEMPLATE(BM_ContentsLookups, withoutEndKeys, qingwu::ComponentKind::EditBox)
    ->Name("BM_ContentsWithoutEndKeys")->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ContentsLookups, withTextTags, qingwu::ComponentKind::TextBox)
    ->Name("BM_ContentsTextTags")->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
