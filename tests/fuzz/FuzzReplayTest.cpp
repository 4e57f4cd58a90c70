// Every input the fuzzers keep, replayed through the fuzz targets' own entry points in this
// build (GCC, and its ASan + UBSan build under `test.sh all`): the starting inputs in
// fuzz/corpus and the inputs that once crashed a target, kept in fuzz/regressions after their
// fix. A target breaks one of its promises by throwing; a crash is a crash here as in the fuzzer.
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFuzzDir = PONDLET_FUZZ_DIR;

std::vector<fs::path> Inputs(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzReplayTest : public EngineTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FuzzReplayTest, EveryKeptInputRunsClean) {
    const std::string name = GetParam();
    const fuzz::Entry entry = fuzz::Find(name);
    ASSERT_NE(entry, nullptr) << "no fuzz target " << name;
    const auto corpus = Inputs(kFuzzDir / "corpus" / name);
    EXPECT_FALSE(corpus.empty()) << "fuzz/corpus/" << name << " holds no seed";
    auto inputs = corpus;
    const auto regressions = Inputs(kFuzzDir / "regressions" / name);
    inputs.insert(inputs.end(), regressions.begin(), regressions.end());
    for (const fs::path& file : inputs) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        try {
            fuzz::RunInput(entry, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                           bytes.size());
        } catch (const std::exception& e) {
            ADD_FAILURE() << fs::relative(file, kFuzzDir).string() << ": " << e.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplayTest,
                         ::testing::Values("records", "levels", "scenes", "templates", "services",
                                           "remote_config", "http_answers"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
