// Publishing a site: N pages of 100 components each (pictures and links),
// sharing 200 pictures. Publishing is linear in pages and files: compare
// the time per page at 10, 25 and 50 pages.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "project/project_writer.h"
#include "project/publish.h"
#include "text/file_io.h"

namespace {

using namespace qingwu;

constexpr int kComponents = 100;
constexpr int kPictures = 200;

// Builds page `page` of a site of `pages`, alternating images (even c) and links (odd c). The
// picture number is (page*100+c)%200, so page 3, c 4 gives 304%200 = 104, and pages reuse the same
// 200 pictures. Link targets (page+c)%pages always name a page of the site.
std::string pageCode(int page, int pages) {
    std::string code = "<html><head><title>第" + std::to_string(page) + "页</title></head><body>\r\n";
    for (int c = 0; c < kComponents; ++c) {
        const std::string id = std::to_string(page * kComponents + c);
        if (c % 2 == 0)
            code += "<img id=\"图片" + id + "\" src=\"图/p" + std::to_string((page * kComponents + c) % kPictures) +
                    ".png\" alt=\"XXX\" style=\"position:absolute;left:" + std::to_string(c * 7) + "px\">\r\n";
        else
            code += "<a id=\"链接" + id + "\" href=\"页" + std::to_string((page + c) % pages) + ".html\">下一页</a>\r\n";
    }
    return code + "</body></html>\r\n";
}

// SetUp writes 200 pictures of 2,048 bytes under site/图 and one project file per page before
// timing starts; if mkdtemp fails, dir stays empty and nothing is written.
class SiteFixture : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State& state) override {
        char pattern[] = "/tmp/qingwu-publish-bench-XXXXXX";
        if (!mkdtemp(pattern)) return;
        dir = pattern;
        const std::string site = dir + "/site";
        std::filesystem::create_directories(site + "/图");
        for (int p = 0; p < kPictures; ++p) writeFileAtomically(site + "/图/p" + std::to_string(p) + ".png", std::string(2048, 'p'));
        const int pages = static_cast<int>(state.range(0));
        for (int p = 0; p < pages; ++p)
            writeFileAtomically(site + "/页" + std::to_string(p) + ".汀HTML", projectFileBytes("", pageCode(p, pages)));
    }
    void TearDown(const benchmark::State&) override { std::filesystem::remove_all(dir); }

    std::string dir;
};

// Each iteration publishes the whole site into dir/out; a report not written or listing any
// problem stops the run with an error rather than timing a partial publish.
BENCHMARK_DEFINE_F(SiteFixture, Publish)(benchmark::State& state) {
    for (auto _ : state) {
        const PublishReport report = publishSite(dir + "/site", dir + "/out", false);
        if (!report.written || !report.problems.empty()) {
            state.SkipWithError("the site did not publish whole");
            break;
        }
        benchmark::DoNotOptimize(report);
    }
    // The page count is the complexity N, so the library fits the times at 10, 25 and 50 pages to
    // a linear curve.
    state.SetComplexityN(state.range(0));
}

BENCHMARK_REGISTER_F(SiteFixture, Publish)->Arg(10)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
