/*
 * Checks how the assets folder is found from the path of the executable. Each case lays out empty
 * folders under a fresh root, asks AssetsBeside for a program path in that layout and compares the
 * answer with the folder expected there.
 */
#include "engine/Application.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct AssetsCase {
    const char* name;
    std::vector<std::string> assetFolders;  ///< folders that hold Settings, under the root
    std::string executable;
    std::string found;  ///< under the root; empty: none
};

class AssetsBesideTest : public ::testing::TestWithParam<AssetsCase> {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("pondlet-app-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(root_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path root_;
};

TEST_P(AssetsBesideTest, FindsTheFolderThatGoesWithTheExecutable) {
    const AssetsCase& c = GetParam();
    // Only an empty Settings folder is made in each place, which is enough to mark it as assets.
    for (const auto& folder : c.assetFolders)
        fs::create_directories(root_ / folder / "Settings");
    // The executable itself is not created, only its folder, so the search has to work from the
    // path alone.
    fs::create_directories((root_ / c.executable).parent_path());
    const fs::path found = engine::Application::AssetsBeside(root_ / c.executable);
    EXPECT_EQ(found, c.found.empty() ? fs::path() : root_ / c.found);
}

// InstalledInsideTheSourceTree offers two candidates for inst/bin/pondlet: the installed
// inst/share/pondlet/assets has to win over the assets folder further up.
INSTANTIATE_TEST_SUITE_P(
    Layouts, AssetsBesideTest,
    ::testing::Values(
        AssetsCase{"Installed", {"share/pondlet/assets"}, "bin/pondlet", "share/pondlet/assets"},
        AssetsCase{"BuildTree", {"assets"}, "build/release/pondlet", "assets"},
        AssetsCase{"InstalledInsideTheSourceTree",
                   {"assets", "inst/share/pondlet/assets"},
                   "inst/bin/pondlet",
                   "inst/share/pondlet/assets"},
        AssetsCase{"NoAssetsAnywhere", {}, "bin/pondlet", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
