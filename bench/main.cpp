// The engine benchmark: targets per second for two placements against the floor, peak
// memory for 1,000 and 10,000 targets, tessary-insert as a whole process with one job and
// with two, and its peak memory over trees of up to 100,000 targets.
//
//   tessary_bench [--count N] [--links N] [--dir DIR]
//
// The corpus goes to a new folder inside DIR; --links sets the largest tree of hard links the
// streaming rows run over (default 100,000).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "Corpus.h"
#include "Measure.h"

namespace fs = std::filesystem;
using namespace tessary;
using namespace tessary::bench;

namespace {

struct Settings {
    int count = 200;
    int links = 100000;
    std::string dir;
};

Settings ParseSettings(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        if (option == "--count")
            settings.count = std::atoi(argv[i + 1]);
        else if (option == "--links")
            settings.links = std::atoi(argv[i + 1]);
        else if (option == "--dir")
            settings.dir = argv[i + 1];
    }
    // A fresh folder of its own, so removing it afterwards touches nothing else.
    fs::path parent = settings.dir.empty() ? fs::temp_directory_path() : fs::path(settings.dir);
    settings.dir = (parent / ("tessary-bench-" + std::to_string(getpid()))).string();
    return settings;
}

void WriteCorpus(const std::string& dir) {
    fs::create_directories(dir + "/out");
    fs::create_directories(dir + "/memory-out");
    for (int pages : {1, 5, 50})
        WriteReport(dir + "/report-" + std::to_string(pages) + ".docx", pages);
    WriteMaster(dir + "/master.docx");
}

// Fewer rounds for the long report, so each row takes about as long.
int RoundsFor(int pages, int count) { return pages == 50 ? std::max(1, count / 10) : count; }

void ThroughputRow(const std::string& dir, int pages, InsertionMode mode, const char* modeName,
                   int count) {
    std::string target = dir + "/report-" + std::to_string(pages) + ".docx";
    int rounds = RoundsFor(pages, count);
    double engine = TimeEngine(target, dir + "/master.docx", mode, rounds, dir + "/out");
    double floor = TimeFloor(target, rounds, dir + "/out");
    std::printf("| %d | %s | %.0f | %.0f | %.2f |\n", pages, modeName, rounds / engine,
                rounds / floor, engine / floor);
}

void MemoryRows(const std::string& self, const std::string& dir) {
    long small = PeakMemoryKiB(self, dir, 1000);
    long large = PeakMemoryKiB(self, dir, 10000);
    std::printf(
        "\nPeak memory, 5 pages, end of last page: 1,000 targets %.1f MiB, "
        "10,000 targets %.1f MiB (%+.1f %%)\n",
        small / 1024.0, large / 1024.0, 100.0 * (large - small) / small);
}

// tessary-insert over count copies of the 5-page report, into an empty folder each run.
ProcessTimes CommandRun(const std::string& dir, const std::string& targets, int jobs) {
    std::string out = dir + "/cli-out-" + std::to_string(jobs);
    fs::remove_all(out);
    fs::create_directories(out);
    return TimeCommand(TESSARY_INSERT_PATH, dir + "/master.docx", targets, out, jobs);
}

void CommandRows(const std::string& dir, int count) {
    std::string targets = dir + "/cli-targets";
    fs::create_directories(targets);
    for (int i = 0; i < count; ++i) {
        fs::copy_file(dir + "/report-5.docx", targets + "/" + std::to_string(i) + ".docx",
                      fs::copy_options::overwrite_existing);
    }
    ProcessTimes one = CommandRun(dir, targets, 1);
    ProcessTimes two = CommandRun(dir, targets, 2);
    std::printf(
        "\ntessary-insert, %d targets of 5 pages, end of last page (whole process):\n"
        "  --jobs 1: %.2f s CPU, %.2f s wall (wall / CPU %.2f), %.0f targets/s of CPU time\n"
        "  --jobs 2: %.2f s CPU, %.2f s wall; --jobs 2 is %.2fx as fast as --jobs 1 (wall)\n",
        count, one.cpu, one.wall, one.wall / one.cpu, count / one.cpu, two.cpu, two.wall,
        one.wall / two.wall);
    std::string scriptOut = dir + "/script-out";
    fs::create_directories(scriptOut);
    ProcessTimes script =
        TimeScript(APPEND_MASTER_SCRIPT, dir + "/master.docx", targets, scriptOut);
    std::printf(
        "  docxcompose: %.2f s CPU, %.2f s wall; tessary-insert --jobs 2 is %.1fx as fast in "
        "wall time (--jobs 1: %.1fx), %.1fx in CPU time\n",
        script.cpu, script.wall, script.wall / two.wall, script.wall / one.wall,
        script.cpu / one.cpu);
}

// count hard links to one small target, perFolder to a folder; a file takes at most 65,000
// links on ext4, so each 50,000 links have a copy of their own.
std::string LinkTree(const std::string& dir, int count, int perFolder) {
    std::string tree = dir + "/links-" + std::to_string(count);
    for (int i = 0; i < count; ++i) {
        std::string seed = dir + "/seed-" + std::to_string(i / 50000) + ".docx";
        if (i % 50000 == 0 && !fs::exists(seed)) fs::copy_file(dir + "/master.docx", seed);
        std::string folder = tree + "/d" + std::to_string(i / perFolder);
        if (i % perFolder == 0) fs::create_directories(folder);
        fs::create_hard_link(seed, folder + "/f" + std::to_string(i) + ".docx");
    }
    return tree;
}

struct LinkRun {
    int count;
    bool oneFolder;  // else a thousand to a folder
};

// tessary-insert's peak memory over trees of 1,000 and 10,000 targets and of links targets
// (a thousand to a folder, then all in one folder), each run into an empty folder, the tree
// and the results removed afterwards.
void StreamingRows(const std::string& dir, int links) {
    std::printf(
        "\ntessary-insert --jobs 2 over hard links to one small target, end of last page:\n");
    std::vector<LinkRun> runs = {{1000, false}, {10000, false}};
    if (links > 10000) runs.insert(runs.end(), {{links, false}, {links, true}});
    long first = 0;
    for (const LinkRun& each : runs) {
        std::string tree = LinkTree(dir, each.count, each.oneFolder ? each.count : 1000);
        std::string out = dir + "/links-out";
        fs::create_directories(out);
        CommandOutcome run = RunCommand(TESSARY_INSERT_PATH, dir + "/master.docx", tree, out, 2);
        if (first == 0) first = run.peakKiB;
        std::printf(
            "  %d targets%s: peak memory %.1f MiB (%+.1f %%), %.1f s wall, %.0f targets/s\n",
            each.count, each.oneFolder ? " in one folder" : "", run.peakKiB / 1024.0,
            100.0 * (run.peakKiB - first) / first, run.times.wall, each.count / run.times.wall);
        std::fflush(stdout);
        fs::remove_all(out);
        fs::remove_all(tree);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--memory-child") {
        return RunMemoryChild(argv[3], std::atoi(argv[2]));
    }
    Settings settings = ParseSettings(argc, argv);
    WriteCorpus(settings.dir);
    std::printf("Targets per second of CPU time, one core (%d rounds; 50 pages: %d)\n\n",
                settings.count, RoundsFor(50, settings.count));
    std::printf("| pages | placement | engine | floor | engine time / floor time |\n");
    std::printf("|---|---|---|---|---|\n");
    for (int pages : {1, 5, 50}) {
        ThroughputRow(settings.dir, pages, InsertionMode::EndOfLastPage, "end", settings.count);
        ThroughputRow(settings.dir, pages, InsertionMode::AfterTextY, "after", settings.count);
    }
    MemoryRows(fs::read_symlink("/proc/self/exe").string(), settings.dir);
    CommandRows(settings.dir, settings.count);
    StreamingRows(settings.dir, settings.links);
    fs::remove_all(settings.dir);
    return 0;
}
