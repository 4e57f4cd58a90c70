/*
 * Builds a throwaway asset folder in which only level 1 differs from the real assets. The
 * constructor links everything else, reads the real level 1 pair (level settings and scene),
 * changes both in memory and writes them as new files beside the links. Board does the scene half:
 * it walks the scene's objects by name, dropping, resizing or refilling those it knows and passing
 * the others through unchanged. The destructor deletes the folder, so the object has to outlive
 * whatever runs on its assets().
 */
#include "GeneratedBoard.h"

#include <unistd.h>

#include <fstream>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Application.h"

namespace bench {

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

constexpr float kHalfWidth = 4.0f;  // eight balls a row
constexpr float kRowHeight = 0.88f;
constexpr float kBottom = 0.57f;

// A missing or malformed file makes parse throw, so a board is not built from half-read data.
json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// The stream is a temporary, closed at the end of the statement, so the file is complete before
// the next step.
void WriteJson(const fs::path& file, const json& j) {
    std::ofstream(file) << j.dump(1);
}

// Every entry of `from` linked into `to`, except the names given.
void LinkAll(const fs::path& from, const fs::path& to, std::initializer_list<const char*> skip) {
    fs::create_directories(to);
    // Not recursive: a subfolder becomes one link to the whole real folder. The link stores the
    // path as given, so `from` has to be absolute to resolve from the new place.
    for (const auto& e : fs::directory_iterator(from)) {
        const std::string name = e.path().filename().string();
        bool skipped = false;
        for (const char* s : skip)
            skipped = skipped || name == s;
        if (!skipped) fs::create_symlink(e.path(), to / name);
    }
}

// A closed loop from the floor at y = 0: the first corner is repeated as the fifth point to close
// the left side.
json Outline(float height) {
    return json::array({{-kHalfWidth, 0},
                        {kHalfWidth, 0},
                        {kHalfWidth, height},
                        {-kHalfWidth, height},
                        {-kHalfWidth, 0}});
}

json Board(int balls, int colours) {
    const fs::path real = engine::Application::assetsPath();
    json scene = ReadJson(real / "Scenes/level1.json");
    // Two rows hold 15 balls, so this is balls / 7.5 rounded up: 100 balls give 214 / 15 = 14 rows
    // and a height of 0.57 + 12.32 + 3 = 15.89.
    const int rows = (balls * 2 + 14) / 15;
    const float height = kBottom + kRowHeight * static_cast<float>(rows) + 3.0f;
    // Seeded by the ball count, so the same count gives the same colours on every run.
    std::mt19937 rng(static_cast<unsigned>(balls));
    std::uniform_int_distribution<int> colour(0, colours - 1);
    json objects = json::array();
    for (json& o : scene.at("objects")) {
        const std::string name = o.at("name").get<std::string>();
        if (name == "Walls") continue;
        if (name == "Board") {
            for (json& c : o.at("components")) {
                // The collider and the drawn line take the same outline, so the visible wall stays
                // where the balls stop.
                if (c.at("type") == "EdgeCollider2D") c["points"] = Outline(height);
                if (c.at("type") == "LineRenderer") {
                    json positions = json::array();
                    for (const json& p : Outline(height))
                        positions.push_back({p[0], p[1], 0});
                    c["positions"] = positions;
                }
            }
        } else if (name == "Generator1") {
            o["position"] = {0, height - 0.8f};
        } else if (name == "Items") {
            json items = json::array();
            // Rows of eight and seven, each seated in the gaps of the one below.
            for (int row = 0; static_cast<int>(items.size()) < balls; ++row) {
                const bool odd = row % 2 == 1;
                for (int column = 0;
                     column < (odd ? 7 : 8) && static_cast<int>(items.size()) < balls; ++column) {
                    // Even rows run from -3.5 to 3.5 and odd rows from -3 to 3, which keeps each
                    // ball of radius 0.5 inside the walls at ±4.
                    const float x = -3.5f + static_cast<float>(column) + (odd ? 0.5f : 0.0f);
                    const float y = kBottom + kRowHeight * static_cast<float>(row);
                    items.push_back(
                        {{"template", "Prefabs/Items/Item"},
                         {"position", {x, y}},
                         {"components",
                          {{{"type", "IColorableComponent"}, {"color", colour(rng)}}}}});
                }
            }
            o["children"] = items;
        } else if (name == "Pieces") {
            json kept = json::array();
            // A child without a "template" key reads as an empty string and is dropped with the
            // rest.
            for (const json& p : o.at("children"))
                if (p.value("template", "") == "Prefabs/Specials/Chain") kept.push_back(p);
            o["children"] = kept;
        }
        objects.push_back(o);
    }
    scene["objects"] = objects;
    return scene;
}
}  // namespace

GeneratedBoard::GeneratedBoard(int balls) {
    const fs::path real = engine::Application::assetsPath();
    // The process id and the count keep apart boards of different runs and sizes. Two boards of
    // the same size in one process would share a folder, so they must not be alive together.
    dir_ = fs::temp_directory_path() /
           ("pondlet-bench-board-" + std::to_string(::getpid()) + "-" + std::to_string(balls));
    std::error_code ec;
    // Leftovers have to go first, because creating a link over an existing name throws.
    fs::remove_all(dir_, ec);
    // Scenes and Levels must be real folders here: through a linked folder, or a linked
    // level1.json, the writes below would land in the real assets.
    LinkAll(real, dir_, {"Scenes", "Levels"});
    LinkAll(real / "Scenes", dir_ / "Scenes", {"level1.json"});
    LinkAll(real / "Levels", dir_ / "Levels", {"level1.json"});
    json level = ReadJson(real / "Levels/level1.json");
    // The most a level may ask (a board of no diamonds is never won, 10000 moves never run out).
    level["Collect"] = 10000;
    level["Moves"] = 10000;
    // No tutorial page: an idle board plays without anyone to close it.
    level.erase("Tutorial");
    WriteJson(dir_ / "Levels/level1.json", level);
    WriteJson(dir_ / "Scenes/level1.json", Board(balls, level.at("ColorLimit").get<int>()));
}

GeneratedBoard::~GeneratedBoard() {
    std::error_code ec;
    fs::remove_all(dir_, ec);  // links are removed, never followed
}

}  // namespace bench
