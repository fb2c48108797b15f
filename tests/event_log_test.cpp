// events.log as the replay writes it: rounds of the same lines written once with their count,
// and read back (zebtest::ReadEvents) as every event they stand for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/replay/event_log.h"
#include "tests/support/replay.h"

namespace {

struct Logged {
    uint64_t ms;
    std::string event;
};

std::string Write(const std::vector<Logged>& events) {
    std::ostringstream out;
    {
        platform::EventLog log(out);
        for (const Logged& e : events) log.Add(e.ms, e.event);
    }
    return out.str();
}

std::vector<zebtest::Event> ReadBack(const std::string& text) {
    const std::filesystem::path dir = zebtest::ScratchDir("event-log");
    std::ofstream(dir / "events.log") << text;
    return zebtest::ReadEvents(dir);
}

// The title's Delay(2)s, frames at clears in between, a script turning two pages over and over.
std::vector<Logged> TitleAndPageTurns(int delays, int pageTurns) {
    std::vector<Logged> events;
    uint64_t ms = 0;
    int frame = 0;
    const auto frameAt = [&](const char* occasion) {
        char line[40];
        std::snprintf(line, sizeof line, "frame %04d %s skipped", ++frame, occasion);
        events.push_back({ms, line});
    };
    frameAt("key");
    events.push_back({ms, "key 110"});
    for (int i = 0; i < delays; ++i) events.push_back({ms += 2, "delay 2"});
    frameAt("clear");
    for (int i = 0; i < pageTurns; ++i) {
        frameAt("key");
        events.push_back({ms, "key 112"});
        frameAt("key");
        events.push_back({ms, "key 120"});
        events.push_back({ms += 15, "delay 15"});
    }
    events.push_back({ms, "exit 0"});
    return events;
}

TEST(EventLog, RoundsAlikeAreOneLineWithTheirCount) {
    struct Case {
        const char* name;
        std::vector<Logged> events;
        std::string written;
    };
    const Case cases[] = {
        {"nothing alike", {{0, "key 110"}, {2, "delay 2"}, {4, "delay 3"}}, "0 key 110\n2 delay 2\n4 delay 3\n"},
        {"one line again and again, as far apart",
         {{0, "key 110"}, {2, "delay 2"}, {4, "delay 2"}, {6, "delay 2"}, {6, "exit 0"}},
         "0 key 110\n2 delay 2\n6 repeat 1 2\n6 exit 0\n"},
        {"the same line at another distance is another line",
         {{0, "delay 2"}, {2, "delay 2"}, {5, "delay 2"}},
         "0 delay 2\n2 delay 2\n5 delay 2\n"},
        {"two lines in turn, the frames counting on",
         {{0, "frame 0001 key"}, {0, "key 112"}, {0, "frame 0002 key"}, {0, "key 112"}, {0, "frame 0003 key"},
          {0, "key 112"}, {0, "exit 3"}},
         "0 frame 0001 key\n0 key 112\n0 repeat 2 2\n0 exit 3\n"},
        {"a round begun but not finished is written as it is",
         {{0, "key 1"}, {0, "key 2"}, {0, "key 1"}, {0, "key 2"}, {0, "key 1"}, {0, "key 3"}},
         "0 key 1\n0 key 2\n0 repeat 2 1\n0 key 1\n0 key 3\n"},
        {"a frame like an earlier one keeps the number it is like",
         {{0, "frame 0004 key same 0003"}, {0, "frame 0005 key same 0003"}, {0, "frame 0006 key same 0005"}},
         "0 frame 0004 key same 0003\n0 repeat 1 1\n0 frame 0006 key same 0005\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Write(c.events), c.written) << c.name;
    }
}

// Whatever is folded into rounds comes back, event for event.
TEST(EventLog, ReadBackItIsEveryEventAsItHappened) {
    for (const auto& [delays, turns] : {std::pair{0, 0}, {1, 1}, {2, 2}, {1500, 3}, {7, 1000}}) {
        const std::vector<Logged> events = TitleAndPageTurns(delays, turns);
        const std::vector<zebtest::Event> read = ReadBack(Write(events));
        ASSERT_EQ(read.size(), events.size()) << delays << " delays, " << turns << " page turns";
        for (std::size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(std::to_string(read[i].ms) + " " + read[i].name + " " + read[i].args,
                      std::to_string(events[i].ms) + " " + events[i].event)
                << "event " << i << " of " << delays << " delays, " << turns << " page turns";
        }
    }
}

// The log grows with what a script makes happen, not with how often: the same two pages turned
// a thousand times or a hundred thousand times make a log of the same few lines.
TEST(EventLog, ALongScriptOfTheSameRoundsKeepsItsLogShort) {
    const std::string thousand = Write(TitleAndPageTurns(1500, 1000)), hundredThousand = Write(TitleAndPageTurns(1500, 100000));
    const auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
    EXPECT_LT(lines(thousand), 20);
    EXPECT_EQ(lines(hundredThousand), lines(thousand)) << hundredThousand;
}

// The real replay: "px" (the PD tip and back) 5000 times.
TEST(EventLog, TheReplayOfAPageTurnedOverAndOverLogsItOnce) {
    std::string keys = "n";
    for (int i = 0; i < 5000; ++i) keys += "px";
    keys += "q{Enter}";
    zebtest::ReplayOptions options;
    options.extraArgs = {"--frames", "none"};
    const zebtest::Replay replay = zebtest::RunReplay(keys, options);
    ASSERT_EQ(replay.exitStatus, 0) << replay.errorOutput;
    // The title, one round, the fade: 8 KB or so, whatever the number of rounds.
    EXPECT_LT(std::filesystem::file_size(replay.out / "events.log"), 16 * 1024u) << "a script of " << keys.size() << " bytes";
    EXPECT_EQ(replay.Named("key").size(), keys.size() - 7 + 1) << "every key read, the rounds counted in";
    EXPECT_EQ(replay.Frames().size(), static_cast<std::size_t>(replay.FrameCount()));
}

}  // namespace
