// The replay's events.log: one line per event, "<ms> <event>". A stretch in which the same few
// lines come round again and again, as far apart in time each round (the title's 1500 Delay(2),
// a script that turns the same two pages a million times), is written as its first round and
// then one line for all the rounds after it:
//
//   <ms> repeat <lines> <rounds>
//
// the <lines> lines before it happen <rounds> more times; <ms> is the time of the last of them,
// and the frames among them count on from the first round's (a frame line's own number is the
// only part of a line that differs from round to round). So the log grows with what the script
// makes happen, not with how often it makes it happen.
#pragma once

#include <cstdint>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

namespace platform {

class EventLog {
public:
    explicit EventLog(std::ostream& out) : out_(out) {}
    ~EventLog() { Flush(); }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void Add(uint64_t ms, const std::string& event);
    // Writes the rounds held back so far (before the end, or a look at the file).
    void Flush();

    // A menu and a page make a round of about 20 lines (the menu names its eleven choices).
    static constexpr std::size_t kLongestRound = 32;

private:
    struct Line {
        uint64_t ms;
        std::string event;
        uint64_t delta;    // ms since the line before
        std::string form;  // the event without a frame's own number
        bool operator==(const Line& other) const { return delta == other.delta && form == other.form; }
    };

    void Take(const Line& line);
    void EndRun();
    void Write(const Line& line);
    void RoundComplete(const Line& last);

    std::ostream& out_;
    uint64_t lastMs_ = 0;
    std::deque<Line> recent_;  // the last lines written, newest last: a round repeats the last period_
    std::size_t period_ = 0;   // the length of the round that may be repeating, 0 when none
    std::vector<Line> held_;   // the lines of the round under way, not yet written
    uint64_t rounds_ = 0;      // complete rounds after the written one
    uint64_t roundEndMs_ = 0;  // the time of the last complete round's last line
};

}  // namespace platform
