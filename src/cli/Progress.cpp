#include "cli/Progress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "cli/Printable.h"
#include "shell/Paths.h"

namespace tessary::cli {

namespace {

using Clock = std::chrono::steady_clock;

// "3 done, 1 failed in 0.52 s"; skipped targets are counted when there are any.
std::string SummaryLine(const BatchCounts& counts, double seconds) {
    std::string line = std::to_string(counts.done) + " done, ";
    if (counts.skipped) line += std::to_string(counts.skipped) + " skipped, ";
    char time[48];
    std::snprintf(time, sizeof time, "%zu failed in %.2f s", counts.failed, seconds);
    return line + time;
}

// "12/40", or "12/40+" while the walk is still finding targets.
std::string OfTotal(std::size_t done, const BatchTotal& total) {
    return std::to_string(done) + "/" + std::to_string(std::max(total.count, done)) +
           (total.known ? "" : "+");
}

std::string Counter(std::size_t index, const BatchTotal& total) {
    return "[" + OfTotal(index + 1, total) + "] ";
}

class LineReporter : public ProgressReporter {
public:
    LineReporter(std::ostream& out, bool quiet) : out_(out), quiet_(quiet) {}

    void Starting(std::size_t, const BatchTotal&, const std::string&) override {}

    void Finished(std::size_t index, const BatchTotal& total, const TargetResult& result) override {
        if (quiet_) {
            if (!result.done && !result.skipped) out_ << FailureLine(result) << '\n';
            return;
        }
        out_ << Counter(index, total)
             << (result.done ? "done: " + Printable(result.path) + " -> " + Printable(result.output)
                             : FailureLine(result))
             << '\n';
    }

    void Summary(const BatchCounts& counts, double seconds) override {
        if (!quiet_) out_ << SummaryLine(counts, seconds) << '\n';
    }

    void Unlisted(const TargetResult& result) override { out_ << FailureLine(result) << '\n'; }

private:
    std::ostream& out_;
    bool quiet_;
};

// The end of a long name, cut at a character boundary, so the bar stays on one line.
std::string Shortened(const std::string& name) {
    constexpr std::size_t kMax = 32;
    if (name.size() <= kMax) return name;
    std::size_t cut = name.size() - (kMax - 3);
    while (cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) ++cut;
    return "..." + name.substr(cut);
}

std::string Duration(double seconds) {
    long whole = std::lround(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

// One line on a terminal, redrawn in place; failures are printed above it.
class BarReporter : public ProgressReporter {
public:
    explicit BarReporter(std::ostream& out) : out_(out), start_(Clock::now()) {}

    void Starting(std::size_t index, const BatchTotal& total, const std::string& path) override {
        Draw(index, total, Printable(GetFileName(path)));
    }

    void Finished(std::size_t index, const BatchTotal& total, const TargetResult& result) override {
        if (!result.done && !result.skipped) out_ << "\r\x1b[K" << FailureLine(result) << '\n';
        Draw(index + 1, total, Printable(GetFileName(result.path)));
    }

    void Summary(const BatchCounts& counts, double seconds) override {
        out_ << "\r\x1b[K" << SummaryLine(counts, seconds) << '\n' << std::flush;
    }

    // Above the bar, which is drawn again below it.
    void Unlisted(const TargetResult& result) override {
        out_ << "\r\x1b[K" << FailureLine(result) << '\n' << bar_ << std::flush;
    }

private:
    // While the walk goes on, the bar and the time left are those of the targets found so far,
    // and the time left shows "?" as a bound it is not.
    void Draw(std::size_t done, const BatchTotal& total, const std::string& name) {
        constexpr std::size_t kWidth = 24;
        double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
        double rate = elapsed > 0 ? static_cast<double>(done) / elapsed : 0;
        const std::size_t count = std::max(total.count, done);
        std::size_t filled = count ? done * kWidth / count : kWidth;
        std::string left =
            rate > 0 && total.known ? Duration(static_cast<double>(count - done) / rate) : "?";
        char figures[96];
        std::snprintf(figures, sizeof figures, " %s  %.1f targets/s  %s left  ",
                      OfTotal(done, total).c_str(), rate, left.c_str());
        bar_ = "[" + std::string(filled, '#') + std::string(kWidth - filled, '.') + ']' + figures +
               Shortened(name);
        out_ << "\r\x1b[K" << bar_ << std::flush;
    }

    std::ostream& out_;
    Clock::time_point start_;
    std::string bar_;  // as last drawn
};

}  // namespace

ProgressStyle ChooseProgressStyle(bool quiet, bool streamIsTerminal) {
    if (quiet) return ProgressStyle::Quiet;
    return streamIsTerminal ? ProgressStyle::Bar : ProgressStyle::Lines;
}

std::unique_ptr<ProgressReporter> MakeProgressReporter(ProgressStyle style, std::ostream& out) {
    if (style == ProgressStyle::Bar) return std::make_unique<BarReporter>(out);
    return std::make_unique<LineReporter>(out, style == ProgressStyle::Quiet);
}

std::string FailureLine(const TargetResult& result) {
    return (result.skipped ? "skipped: " : "failed: ") + Printable(result.path) + ": " +
           Printable(result.error);
}

}  // namespace tessary::cli
