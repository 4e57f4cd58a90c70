/*
 * Records events through the sink and reads them back from analytics.jsonl, parsing one JSON
 * object per line. With empty options the sink writes to that file. Other tests set the posting
 * callback, the collector address or the file name to reach the upload path and the failing-write
 * path. The callback stands in for the network, so a posted request can be inspected in memory.
 */
#include "ads/AnalyticsSink.h"

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "economy/storage/StorageTest.h"

using Core::Platform::AdsBase::Scripts::AnalyticsSink;

namespace {

class AnalyticsSinkTest : public StorageTest {
  protected:
    // Parsing doubles as a check: a torn or interleaved line makes parse throw, which fails the
    // calling test.
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::istringstream in(ReadFile("analytics.jsonl"));
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

TEST_F(AnalyticsSinkTest, AppendsOneObjectPerLineWithNameParametersAndTime) {
    // The whole text is compared, so key order and spacing count too. The time is in milliseconds:
    // the trailing 123 of 1741341909123 becomes the .123 before the Z.
    EXPECT_EQ(AnalyticsSink::Line("btn_home_level_3", {{"total", 2}}, 1741341909123LL),
              R"({"event":"btn_home_level_3","params":{"total":2},)"
              R"("timestamp":"2025-03-07T10:05:09.123Z"})");

    AnalyticsSink sink({});
    sink.Record("start_loading", nlohmann::json::object());
    sink.Record("home_loaded", nlohmann::json::object());
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "start_loading");
    EXPECT_EQ(lines[1]["event"], "home_loaded");
    EXPECT_TRUE(lines[1]["params"].empty());
}

TEST_F(AnalyticsSinkTest, EventsFromSeveralThreadsStayWholeLines) {
    AnalyticsSink sink({});
    std::vector<std::thread> threads;
    // All four threads share one sink by reference, but t is copied because the loop changes it
    // while they run.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&sink, t] {
            std::string event = "e";  // appended: GCC 12 warns falsely (-Wrestrict) on "e" + ...
            event += std::to_string(t);
            for (int i = 0; i < 100; ++i)
                sink.Record(event, {{"total", i}});
        });
    // Joining first means all 4 x 100 = 400 events are recorded before the file is read, and no
    // thread outlives the sink.
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(Lines().size(), 400u);  // every line parses
}

TEST_F(AnalyticsSinkTest, PostsToTheCollectorOnlyWhenOneIsSet) {
    std::vector<engine::HttpRequest> posted;
    auto capture = [&](engine::HttpRequest r) { posted.push_back(std::move(r)); };

    AnalyticsSink::Options offOptions;
    offOptions.post = capture;
    AnalyticsSink off(offOptions);
    off.Record("a", nlohmann::json::object());
    EXPECT_TRUE(posted.empty());

    // The copy keeps the same callback, so the collector address is the only difference between
    // the two sinks.
    AnalyticsSink::Options onOptions = offOptions;
    onOptions.collectorUrl = "http://collector.test/events";
    AnalyticsSink on(onOptions);
    on.Record("b", nlohmann::json::object());
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].method, "POST");
    EXPECT_EQ(posted[0].url, "http://collector.test/events");
    EXPECT_EQ(nlohmann::json::parse(posted[0].body)["event"], "b");
}

TEST_F(AnalyticsSinkTest, FullDiskWarnsOnceForManyEvents) {
    AnalyticsSink::Options full;
    full.fileName = "/dev/full";  // every write fails with "no space left"
    AnalyticsSink sink(full);
    // Five failed writes must still give a single warning, and that warning has to name the file.
    for (int i = 0; i < 5; ++i)
        sink.Record("level_start", nlohmann::json::object());
    EXPECT_EQ(LogsContaining("analytics events not written", engine::LogLevel::Warning), 1);
    EXPECT_EQ(LogsContaining("/dev/full", engine::LogLevel::Warning), 1);
}

}  // namespace
