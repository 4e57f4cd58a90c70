/*
 * Turns the argument vector into a filled options object or a one-line reason for refusing it. The
 * loop walks flag and value pairs from left to right and writes each value over the member
 * defaults; the required settings are checked only after it, so flags may come in any order and a
 * repeated flag keeps its last value.
 */
#include "ServiceOptions.h"

#include <charconv>

namespace leaderboard_service {

namespace {

bool ParseInt(const std::string& text, int low, int high, int& out) {
    int value = 0;
    // from_chars skips no leading space, takes no plus sign and reports overflow in ec. The end
    // check refuses leftovers, so "80x" fails although 80 was read; out is then left unchanged.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return false;
    out = value;
    return true;
}

}  // namespace

const char* ServiceOptions::Usage() {
    return "usage: pondlet-leaderboard --port N --data-dir DIR [--redis HOST:PORT]\n"
           "                           [--bind ADDR] [--threads N]\n"
           "  --port N           port to listen on (0 picks a free one)\n"
           "  --data-dir DIR     folder of the SQLite database (the default backend)\n"
           "  --redis HOST:PORT  keep players and boards in Redis instead (shared by services)\n"
           "  --bind ADDR        address to listen on (default 127.0.0.1)\n"
           "  --threads N        connections served at once (default 32)\n";
}

std::optional<ServiceOptions> ServiceOptions::Parse(int argc, char** argv, std::string& error) {
    ServiceOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Help returns before the required settings are checked, so the caller must test help
        // first: port may still be -1.
        if (a == "--help" || a == "-h") {
            o.help = true;
            return o;
        }
        if (i + 1 >= argc) {
            error = a.starts_with("--") ? a + " needs a value" : "unknown argument " + a;
            return std::nullopt;
        }
        const std::string v = argv[++i];
        if (a == "--port") {
            if (!ParseInt(v, 0, 65535, o.port)) {
                error = "--port takes a number from 0 to 65535";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            o.dataDir = v;
        } else if (a == "--bind") {
            o.bind = v;
        } else if (a == "--threads") {
            if (!ParseInt(v, 1, 1024, o.threads)) {
                error = "--threads takes a number from 1 to 1024";
                return std::nullopt;
            }
        } else if (a == "--redis") {
            const auto colon = v.rfind(':');
            // The last colon splits the value: "cache:7000" has it at 5, giving host "cache" and
            // port 7000. A colon at 0 would mean an empty host.
            if (colon == std::string::npos || colon == 0 ||
                !ParseInt(v.substr(colon + 1), 1, 65535, o.redisPort)) {
                error = "--redis takes HOST:PORT";
                return std::nullopt;
            }
            o.redisHost = v.substr(0, colon);
        } else {
            error = "unknown argument " + a;
            return std::nullopt;
        }
    }
    // The default -1 lies outside the range ParseInt accepts, so it can only mean that the flag
    // was not given.
    if (o.port < 0) {
        error = "--port is required";
        return std::nullopt;
    }
    if (o.dataDir.empty() && o.redisHost.empty()) {
        error = "--data-dir is required (or --redis HOST:PORT)";
        return std::nullopt;
    }
    return o;
}

}  // namespace leaderboard_service
