// Translation speed on generated Chinese-keyword pages and style sheets.
// Reports bytes per second; run with sizes 1, 2.5 and 5 MB to see that the
// time grows linearly with the input. Target: at least 30 MB/s.

#include <benchmark/benchmark.h>

#include <string>

#include "page/translator.h"
#include "project/compile_writer.h"

namespace {

// One component block as the generator writes it in Chinese mode.
std::string pageBlock(int n) {
    const std::string id = "标签" + std::to_string(n);
    return "<样式表>\r\n#" + id + " {\r\n定位:绝对定位;\r\n左边:10px; 上边:20px; 宽度:80px; 高度:25px;\r\n }\r\n</样式表>\r\n"
           "<定义元素 身份=" + id + ">\r\n"
           "<输入域 类型=单行输入 标题=你好 样式=宽度:80px;高度:25px; >\r\n"
           "<链接 超链接=\"a.htm\">首页</链接>\r\n"
           "<表格列><表格行>a</表格行><表格行>b</表格行></表格列>\r\n"
           "这里是一段普通的文字，没有标记。\r\n"
           "</定义元素>\r\n";
}

std::string cssBlock(int n) {
    return "定义元素 {\r\n  定位:绝对定位;\r\n  左边:" + std::to_string(n) + "px; 上边:20px;\r\n}\r\n"
           "段落 {颜色:红色; 背景颜色:#FFFFFF;}\r\n"
           "链接:hover {文本装饰:下划线;}\r\n"
           "背景图片:url(a.jpg);\r\n";
}

std::string build(size_t bytes, std::string (*block)(int)) {
    std::string text;
    text.reserve(bytes + 1024);
    for (int n = 1; text.size() < bytes; ++n) text += block(n);
    return text;
}

void BM_TranslatePage(benchmark::State& state) {
    const std::string page = build(static_cast<size_t>(state.range(0)) * 1024 * 1024 / 2, pageBlock);
    for (auto _ : state) benchmark::DoNotOptimize(qingwu::translatePage(page));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}

void BM_TranslateCss(benchmark::State& state) {
    const std::string css = build(static_cast<size_t>(state.range(0)) * 1024 * 1024 / 2, cssBlock);
    for (auto _ : state) benchmark::DoNotOptimize(qingwu::translateCss(css));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(css.size()));
}

// What 实时预览 does after a pause in typing: the whole page translated in
// memory with its encoding declared. Budget: 50 ms for a 1 MB page, so it
// runs on the interface thread without typing ever stuttering.
void BM_LivePreviewPage(benchmark::State& state) {
    const std::string page = build(static_cast<size_t>(state.range(0)) * 1024 * 1024 / 2, pageBlock);
    for (auto _ : state) benchmark::DoNotOptimize(qingwu::compiledPage(qingwu::Mode::Chinese, page, false));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}
BENCHMARK(BM_LivePreviewPage)->Arg(2)->Unit(benchmark::kMillisecond);

// The argument is twice the size in MB: 2 -> 1 MB, 5 -> 2.5 MB, 10 -> 5 MB.
BENCHMARK(BM_TranslatePage)->Arg(2)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TranslateCss)->Arg(2)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
