#pragma once
// What the fuzz targets share: scratch folders in place of the player's data folder and of the
// shipped assets, and checks that turn a broken promise into a crash the fuzzer keeps.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Resources.h"

namespace fuzz {

/// The data folder of the running input: empty at its start, emptied after it.
const std::filesystem::path& DataFolder();
/// The asset folder of the running input: a mirror of the shipped assets (every file a link to
/// the shipped one), in force while the input runs.
const std::filesystem::path& AssetFolder();
/// Writes `text` at `relativePath` in the asset mirror (replacing the link to the shipped file
/// for this input only) and forgets the loaded assets, so the next load reads it.
void WriteAsset(const std::string& relativePath, std::string_view text);
/// Writes `text` as the file `name` in the data folder.
void WriteData(const std::string& name, std::string_view text);
/// Writes `text` as the file `name` of the scratch folder, outside the data and asset folders
/// (a --config file); its path.
std::filesystem::path WriteScratch(const std::string& name, std::string_view text);
/// Runs `cleanup` when the input ends, however it ends (state the engine's reset does not own).
void AtEnd(std::function<void()> cleanup);

/// The lines logged during this input (at most a few hundred, the rest dropped).
const std::vector<std::string>& Logged();

/// Stops the program (a crash the fuzzer keeps) with `what` when `ok` is false.
void Require(bool ok, const std::string& what);
/// The check every asset error must pass: it names a file of the asset or scratch folder, and
/// its message names that file too.
void RequireNamesFile(const engine::AssetError& e, const std::string& file);

/// Splits off the first byte of an input: a selector among `count` choices and the rest.
struct Selected {
    std::size_t index;
    std::string_view rest;
};
Selected Select(std::string_view input, std::size_t count);

/// Sets up the engine as a headless run does (input and rendering systems).
void InstallHeadlessSystems();

}  // namespace fuzz
