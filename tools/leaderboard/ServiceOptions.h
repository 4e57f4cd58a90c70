#pragma once
// The command line of pondlet-leaderboard.
#include <optional>
#include <string>

namespace leaderboard_service {

class ServiceOptions {
  public:
    int port = -1;
    std::string bind = "127.0.0.1";
    std::string dataDir;    ///< SQLite backend: the folder of the database file
    std::string redisHost;  ///< Redis backend when not empty
    int redisPort = 0;
    int threads = 32;
    bool help = false;

    /// Reads `argv`; on a fault returns nothing and says why in `error`.
    static std::optional<ServiceOptions> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};

}  // namespace leaderboard_service
