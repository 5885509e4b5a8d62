#pragma once
// Runs the built qingwu-cli in a temporary folder of its own and collects
// its exit code, standard output and standard error.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace clitest {

namespace fs = std::filesystem;

struct CliRun {
    int code = -1;
    std::string out;
    std::string err;
};

inline std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeBytes(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class CliFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/qingwu-cli-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(dir, fs::perms::owner_all, ignored);
        fs::remove_all(dir, ignored);
    }

    // Runs qingwu-cli with `args` (each quoted), standard input from `input`.
    // The captured streams live outside the test folder, so listing it shows
    // only what the program wrote.
    CliRun run(const std::vector<std::string>& args, std::string_view input = {}) {
        const fs::path in = dir.string() + ".stdin", out = dir.string() + ".stdout", err = dir.string() + ".stderr";
        writeBytes(in, input);
        std::string command = "'" QINGWU_CLI "'";
        for (const std::string& a : args) command += " '" + a + "'";
        command += " <'" + in.string() + "' >'" + out.string() + "' 2>'" + err.string() + "'";
        int status = std::system(command.c_str());
        CliRun r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readBytes(out);
        r.err = readBytes(err);
        for (const fs::path& p : {in, out, err}) fs::remove(p);
        return r;
    }

    std::string path(std::string_view name) const { return (dir / name).string(); }

    fs::path dir;
};

}  // namespace clitest
