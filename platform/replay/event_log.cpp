#include "platform/replay/event_log.h"

#include <utility>

namespace platform {
namespace {

// "frame 0042 key same 0017" -> "frame # key same 0017": a frame's own number counts on.
std::string Form(const std::string& event) {
    if (event.rfind("frame ", 0) != 0) return event;
    const std::size_t end = event.find(' ', 6);
    return "frame #" + (end == std::string::npos ? std::string() : event.substr(end));
}

}  // namespace

void EventLog::Add(uint64_t ms, const std::string& event) {
    const Line line{ms, event, ms - lastMs_, Form(event)};
    lastMs_ = ms;
    Take(line);
}

void EventLog::Take(const Line& line) {
    if (period_ > 0) {
        // Within a round, each line must be like the one a period back.
        if (line == recent_[recent_.size() - period_ + held_.size()]) {
            held_.push_back(line);
            if (held_.size() == period_) RoundComplete(line);
            return;
        }
        std::vector<Line> unfinished = std::move(held_);
        held_.clear();
        const bool repeated = rounds_ > 0;
        EndRun();
        // What began another round is taken anew; had no round come complete, its first line is
        // written as it is, so that every pass gets on.
        std::size_t from = 0;
        if (!repeated && !unfinished.empty()) Write(unfinished[from++]);
        for (; from < unfinished.size(); ++from) Take(unfinished[from]);
        Take(line);
        return;
    }
    // A line like one a few lines back may begin another round of the lines since: it is held
    // until that round is complete or turns out otherwise.
    for (std::size_t period = 1; period <= kLongestRound && period <= recent_.size(); ++period) {
        if (!(line == recent_[recent_.size() - period])) continue;
        period_ = period;
        held_.push_back(line);
        if (period_ == 1) RoundComplete(line);
        return;
    }
    Write(line);
}

void EventLog::RoundComplete(const Line& last) {
    ++rounds_;
    roundEndMs_ = last.ms;
    held_.clear();
}

void EventLog::EndRun() {
    if (rounds_ > 0) out_ << roundEndMs_ << " repeat " << period_ << ' ' << rounds_ << '\n';
    period_ = 0;
    rounds_ = 0;
}

void EventLog::Flush() {
    if (period_ == 0) return;
    std::vector<Line> unfinished = std::move(held_);
    held_.clear();
    EndRun();
    // A round begun but not complete is written as it is.
    for (const Line& line : unfinished) Write(line);
}

void EventLog::Write(const Line& line) {
    out_ << line.ms << ' ' << line.event << '\n';
    recent_.push_back(line);
    if (recent_.size() > kLongestRound) recent_.pop_front();
}

}  // namespace platform
