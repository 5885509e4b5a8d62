// Opening and generating a project of many components: reading the project
// and contents files, loading them into a page model and generating the
// page. Target: under 1 s for 2,000 components, linear in their number.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "page/page_follow.h"
#include "page/page_generator.h"
#include "project/project_loader.h"
#include "project/project_writer.h"
#include "text/file_io.h"
#include "big_page.h"

namespace {

using namespace qingwu;

using bench::bigPage;

class ProjectFixture : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State& state) override {
        char pattern[] = "/tmp/qingwu-bench-XXXXXX";
        if (!mkdtemp(pattern)) return;
        dir = pattern;
        projectPath = dir + "/大页面.汀HTML";
        const PageModel page = bigPage(static_cast<int>(state.range(0)));
        saveProjectFiles(projectPath, buildProjectFiles(page, Mode::Chinese, "<文件声明>\r\n</文件声明>\r\n"));
    }
    void TearDown(const benchmark::State&) override { std::filesystem::remove_all(dir); }

    std::string dir;
    std::string projectPath;
};

BENCHMARK_DEFINE_F(ProjectFixture, OpenAndGenerate)(benchmark::State& state) {
    size_t pageBytes = 0;
    for (auto _ : state) {
        PageModel model;
        LoadResult r = loadProjectFile(model, projectPath);
        if (!r.ok || model.componentCount() != static_cast<size_t>(state.range(0))) {
            state.SkipWithError("the project did not load whole");
            break;
        }
        std::string page = generatePageCode(model, model.settings.mode, model.settings);
        pageBytes = page.size();
        benchmark::DoNotOptimize(page);
    }
    state.counters["page_kB"] = static_cast<double>(pageBytes) / 1024.0;
    state.SetComplexityN(state.range(0));
}

BENCHMARK_REGISTER_F(ProjectFixture, OpenAndGenerate)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

// The code following one design change on a page of `count` components
// whose code is present (about 600 KB at 2,000): a component moved, its
// blocks rewritten. Budget: 16 ms at 2,000 for the whole step in the
// window, of which this is the core's share.
void FollowOneMove(benchmark::State& state) {
    PageModel page = bigPage(static_cast<int>(state.range(0)));
    std::string code = generatePageCode(page, Mode::Chinese, page.settings);
    const ControlRef moved = page.pageOrder()[page.pageOrder().size() / 2];
    int step = 0;
    for (auto _ : state) {
        page.component(moved)->left = 100 + (++step % 50);  // each iteration a real change
        FollowedPage followed = followDesign(code, page, Mode::Chinese, page.settings, {});
        code = std::move(followed.code);
        benchmark::DoNotOptimize(code.data());
    }
    state.counters["code_kB"] = static_cast<double>(code.size()) / 1000.0;
}
BENCHMARK(FollowOneMove)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
