// pondlet-leaderboard-load: drives a leaderboard service on loopback for bench/leaderboard-load.sh.
//
//   register --url U --players N --out FILE            registers N players, one token a line
//   load --url U [--url U2 ...] --players FILE --seconds S [--fetch-percent P] --acks FILE
//                                                      mixed submits and fetches; prints figures
//   verify --url U --players FILE --acks FILE          counts acknowledged scores that are gone
//
// Each load thread owns its own players, and a player's values only grow, so a stored value
// below the last acknowledged one is a lost write and nothing else.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The index into this array is the board number that Load writes to the acks file and Verify reads
// back, so reordering the names breaks acks files already written.
const char* const kBoards[] = {"bench_levels", "bench_scores_week_14-12-2026"};

struct Args {
    std::string mode;
    std::vector<std::string> urls;
    std::string playersFile, acksFile;
    int players = 10000, threads = 32, seconds = 10, fetchPercent = 50;
};

// Options are read in name and value pairs after the mode, and an unknown name rejects the whole
// line. The mode itself is checked later, in main.
bool ParseArgs(int argc, char** argv, Args& a) {
    if (argc < 2) return false;
    a.mode = argv[1];
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string k = argv[i], v = argv[i + 1];
        if (k == "--url")
            a.urls.push_back(v);
        else if (k == "--players" && a.mode == "register")
            a.players = std::stoi(v);
        else if (k == "--players" || k == "--out")
            a.playersFile = v;
        else if (k == "--acks")
            a.acksFile = v;
        else if (k == "--threads")
            a.threads = std::stoi(v);
        else if (k == "--seconds")
            a.seconds = std::stoi(v);
        else if (k == "--fetch-percent")
            a.fetchPercent = std::stoi(v);
        else
            return false;
    }
    return !a.urls.empty();
}

// Keep-alive lets one client reuse its connection across requests, so a latency figure is not
// mostly connection set-up. The timeouts are in seconds.
std::unique_ptr<httplib::Client> Connect(const std::string& url) {
    auto client = std::make_unique<httplib::Client>(url);
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    client->set_connection_timeout(2);
    client->set_read_timeout(10);
    return client;
}

// A file that cannot be opened gives an empty list, the same as an empty file.
std::vector<std::string> ReadLines(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// Runs `work(thread)` on `threads` threads and waits for all.
template <typename Work>
void OnThreads(int threads, Work work) {
    std::vector<std::thread> all;
    // Each thread gets its own copy of the callable, but the lambdas passed here capture by
    // reference, so the copies share the caller's locals. Joining before the return keeps those
    // references valid.
    for (int t = 0; t < threads; ++t)
        all.emplace_back(work, t);
    for (auto& thread : all)
        thread.join();
}

int Register(const Args& a) {
    std::vector<std::string> tokens(a.players);
    std::atomic<int> next{0}, failed{0};
    OnThreads(a.threads, [&](int) {
        auto client = Connect(a.urls[0]);
        // The atomic increment hands each index to one thread, so the writes to the token slots
        // need no lock. A failed request moves on to a new index and is not retried.
        for (int i; (i = next++) < a.players;) {
            auto res = client->Get("/api/v1/gamesdk/user");
            if (!res || res->status != 200) {
                ++failed;
                continue;
            }
            tokens[i] = nlohmann::json::parse(res->body)["data"]["user"]["token"];
        }
    });
    std::ofstream out(a.playersFile);
    // Failed slots are left out, so a player's number in the later modes is its position in this
    // file, not its registration index.
    for (const auto& t : tokens)
        if (!t.empty()) out << t << "\n";
    std::printf("registered=%d failed=%d\n", a.players - failed.load(), failed.load());
    return failed ? 1 : 0;
}

int Load(const Args& a) {
    const auto tokens = ReadLines(a.playersFile);
    if (tokens.empty()) return std::fprintf(stderr, "no players in %s\n", a.playersFile.c_str()), 2;
    const auto start = Clock::now();
    const auto until = start + std::chrono::seconds(a.seconds);
    // Values grow with the wall clock, so a later run never writes below an earlier one.
    const auto base = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count() %
                      10000000000LL * 1000;
    std::mutex merge;
    std::vector<std::uint32_t> latencies;
    std::map<std::pair<int, int>, long long> acked;  // (player, board) -> last value acknowledged
    long long ok = 0, failed = 0;
    OnThreads(a.threads, [&](int t) {
        std::vector<std::unique_ptr<httplib::Client>> clients;
        for (const auto& url : a.urls)
            clients.push_back(Connect(url));
        // A fixed seed per thread repeats the same sequence of draws from run to run.
        std::mt19937 random(1234u + static_cast<unsigned>(t));
        std::vector<std::uint32_t> mine;
        std::map<std::pair<int, int>, long long> last, myAcks;
        long long myOk = 0, myFailed = 0, serial = base;
        for (std::size_t n = 0; Clock::now() < until; ++n) {
            // Players are dealt out by index modulo the thread count. With 10 tokens and 4
            // threads, thread 0 gets (10 - 0 + 3) / 4 = 3 players (0, 4, 8) and thread 3 gets (10
            // - 3 + 3) / 4 = 2 (3, 7).
            const int count = static_cast<int>((tokens.size() - t + a.threads - 1) / a.threads);
            const int player = t + a.threads * static_cast<int>(random() % count);
            const int board = static_cast<int>(random() % 2);
            // The draw is 0 to 99, so 0 percent never fetches and 100 percent never submits.
            const bool fetch = static_cast<int>(random() % 100) < a.fetchPercent;
            std::string target;
            long long value = 0;
            if (fetch) {
                target = "/api/v1/gamesdk/leaderboard?token=" + tokens[player] +
                         "&leaderboard=" + kBoards[board];
            } else {
                // The number is used up even if the submit fails, so the next one from this thread
                // is still higher.
                value = ++serial;
                target = "/api/v1/gamesdk/user/score?token=" + tokens[player] +
                         "&score=" + std::to_string(value) + "&leaderboard=" + kBoards[board];
            }
            const auto sent = Clock::now();
            // Requests rotate through the given services: with two URLs, even n goes to the first
            // and odd n to the second.
            auto res = clients[n % clients.size()]->Get(target.c_str());
            const auto took =
                std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sent);
            if (!res || res->status != 200) {
                ++myFailed;
                // The pause keeps a service that refuses at once from turning the loop into a busy
                // spin.
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            ++myOk;
            mine.push_back(static_cast<std::uint32_t>(took.count()));
            // A submit that got no good answer may still have been stored, so it is not recorded
            // as acknowledged.
            if (!fetch) myAcks[{player, board}] = value;
        }
        // Results are gathered per thread and merged once, which keeps the lock out of the timed
        // loop. No two threads share a player, so the order of merging cannot overwrite a newer
        // value.
        std::lock_guard<std::mutex> lock(merge);
        latencies.insert(latencies.end(), mine.begin(), mine.end());
        for (const auto& [key, value] : myAcks)
            acked[key] = value;
        ok += myOk;
        failed += myFailed;
    });
    // Taken after the join, so it includes requests that were sent before the deadline and
    // answered after it.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::sort(latencies.begin(), latencies.end());
    // Reads a quantile from the sorted list, turning microseconds into milliseconds. With 101
    // samples, 0.99 picks index 99.
    const auto at = [&](double q) {
        return latencies.empty()
                   ? 0.0
                   : latencies[static_cast<std::size_t>(q * (latencies.size() - 1))] / 1000.0;
    };
    std::printf(
        "requests=%lld ok=%lld failed=%lld seconds=%.1f rps=%.0f p50_ms=%.2f p99_ms=%.2f "
        "acked_pairs=%zu\n",
        ok + failed, ok, failed, seconds, ok / seconds, at(0.50), at(0.99), acked.size());
    if (!a.acksFile.empty()) {
        std::ofstream out(a.acksFile);
        // Player, board and value, in the order Verify scans them.
        for (const auto& [key, value] : acked)
            out << key.first << " " << key.second << " " << value << "\n";
    }
    return 0;
}

// Needs the same players file as the load run, because the acks refer to tokens by position.
int Verify(const Args& a) {
    const auto tokens = ReadLines(a.playersFile);
    const auto lines = ReadLines(a.acksFile);
    std::atomic<int> next{0}, lost{0}, unreadable{0};
    OnThreads(a.threads, [&](int) {
        auto client = Connect(a.urls[0]);
        for (int i; (i = next++) < static_cast<int>(lines.size());) {
            int player = 0, board = 0;
            long long value = 0;
            std::sscanf(lines[i].c_str(), "%d %d %lld", &player, &board, &value);
            const std::string target = "/api/v1/gamesdk/leaderboard?token=" + tokens[player] +
                                       "&leaderboard=" + kBoards[board];
            auto res = client->Get(target.c_str());
            if (!res || res->status != 200) {
                ++unreadable;
                continue;
            }
            const double stored = nlohmann::json::parse(res->body)["data"]["user"]["score"];
            // A higher stored value is fine, since a later submit may have landed without its
            // answer arriving. These values stay far below 2^53, so the comparison as double is
            // exact.
            if (stored < static_cast<double>(value)) ++lost;
        }
    });
    std::printf("checked=%zu lost=%d unreadable=%d\n", lines.size(), lost.load(),
                unreadable.load());
    // An answer that could not be read proves nothing about the score, so it fails the run too but
    // is counted apart from losses.
    return lost || unreadable ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    if (!ParseArgs(argc, argv, a)) {
        std::fputs("usage: pondlet-leaderboard-load register|load|verify --url URL [options]\n",
                   stderr);
        return 2;
    }
    if (a.mode == "register") return Register(a);
    if (a.mode == "load") return Load(a);
    if (a.mode == "verify") return Verify(a);
    std::fprintf(stderr, "unknown mode %s\n", a.mode.c_str());
    return 2;
}
