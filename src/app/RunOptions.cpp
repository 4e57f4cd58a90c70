/*
 * Turns the command line into a RunOptions value in one pass from left to right, or into an error
 * text when something does not fit. Parse walks the arguments with an index that its two local
 * helpers share: one takes the next argument as a value, the other also checks it as a number
 * within a range. The first bad argument ends the pass, so the caller gets a full set of options
 * or nullopt, not a half-filled result. The check that ties two options together comes after the
 * loop, so their order on the command line does not matter. When an option with a value is
 * repeated, the later value wins.
 */
#include "app/RunOptions.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

#include "app/AdShowcase.h"

namespace {
// A decimal whole number that fits a long; strtol alone would clamp, and the casts below would
// then wrap (4294967297 became level 1).
bool ParseInt(const std::string& s, long& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    // from_chars skips no leading spaces and takes no plus sign, so " 5" and "+5" fail. A minus
    // sign is read, and the range check in Parse turns negative numbers away.
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    // The whole text must be used up: "12x" parses as 12, but ptr stops at the x and the value is
    // refused.
    return ec == std::errc() && ptr == end;
}
}  // namespace

const char* RunOptions::Usage() {
    return "usage: pondlet [options]\n"
           "  --level N          start level N instead of the map\n"
           "  --headless         run without a window (fixed 1/60 s frames)\n"
           "  --frames N         stop after N frames\n"
           "  --seed S           seed every random choice (repeatable runs)\n"
           "  --screenshot FILE  save the last frame as a PNG (works headless too)\n"
           "  --autoplay         let the bot play the level\n"
           "  --campaign N       with --autoplay: play N levels from the loading screen on,\n"
           "                     through the map and the menus\n"
           "  --report FILE      write a JSON report of the run when it ends\n"
           "  --demo             the physics demo: balls in a box, push them with the mouse\n"
           "  --data-dir DIR     keep saves in DIR instead of $XDG_DATA_HOME/pondlet\n"
           "  --config FILE      service addresses (overrides assets/Settings/Services.json)\n"
           "  --assets DIR       use another asset folder\n"
           "  --dev              developer keys and tools\n"
           "  --show-dialog D    open dialog D (rating, settings, leaderboard, outofmoves, shop, "
           "boostshop, ad)\n"
           "                     once play begins, shopbuy (hammers bought in the shop),\n"
           "                     or coinsshop from the map\n"
           "  --compute-collectables  with --level N: set the level's Collect to the diamonds\n"
           "                     its board offers, in the level asset, and exit\n"
           "  --help             this text\n";
}

std::optional<RunOptions> RunOptions::Parse(int argc, char** argv, std::string& error) {
    RunOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the argument after the option and moves i onto it, so the loop's own ++i then
        // steps past both. The text is taken as it stands, even with leading dashes: "--report
        // --dev" stores "--dev" as the report name and does not switch dev on.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        // Both limits are inclusive. The error can name the option as well as the refused text
        // because a still holds the option; only i has moved.
        auto number = [&](long& out, long min, long max) {
            std::string v;
            if (!value(v)) return false;
            if (!ParseInt(v, out) || out < min || out > max) {
                error = a + " needs a whole number from " + std::to_string(min) + " to " +
                        std::to_string(max) + ", not '" + v + "'";
                return false;
            }
            return true;
        };
        constexpr long kIntMax = std::numeric_limits<int>::max();
        long n = 0;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--show-dialog") {
            // The name is checked here, so a mistyped dialog ends the parse instead of being
            // stored.
            if (!value(o.showDialog)) return std::nullopt;
            if (o.showDialog != "rating" && o.showDialog != "settings" &&
                o.showDialog != "leaderboard" && o.showDialog != "boostshop" &&
                !AdShowcase::Knows(o.showDialog)) {
                error =
                    "--show-dialog takes rating, settings, leaderboard, outofmoves, shop, "
                    "shopbuy, boostshop, ad or coinsshop";
                return std::nullopt;
            }
        } else if (a == "--compute-collectables") {
            o.computeCollectables = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            // Zero is accepted, but the default of -1 cannot be typed in.
            if (!number(n, 0, kIntMax)) return std::nullopt;
            o.frames = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!number(n, 0, std::numeric_limits<long>::max())) return std::nullopt;
            o.seed = static_cast<unsigned long>(n);
            // The default seed is also 1, so only this flag tells "--seed 1" from a run without
            // --seed.
            o.seedGiven = true;
        } else if (a == "--campaign") {
            if (!number(n, 1, kIntMax)) return std::nullopt;
            o.campaign = static_cast<int>(n);
        } else if (a == "--level") {
            // Level 0 means the map, so the option starts at 1.
            if (!number(n, 1, kIntMax)) return std::nullopt;
            o.level = static_cast<int>(n);
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--config") {
            if (!value(o.config)) return std::nullopt;
        } else if (a == "--report") {
            if (!value(o.report)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(o.assets)) return std::nullopt;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // level is still 0 here when --level was not given, since number refuses anything below 1.
    if (o.computeCollectables && o.level <= 0) {
        error = "--compute-collectables needs --level N";
        return std::nullopt;
    }
    return o;
}
