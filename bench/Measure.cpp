/*
 * Times the built-in engine, the floor, the command-line program and a Python script over the
 * corpus, and measures peak memory in child processes. In-process runs read this process's CPU
 * clock around their loop. Whole-process runs fork and exec a child, then take its CPU time and
 * peak resident size from the rusage wait4 returns, with wall time measured around the child.
 */
#include "Measure.h"

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "Corpus.h"
#include "Floor.h"
#include "engine/docx/DocxEngine.h"

namespace tessary::bench {

namespace {

// The machine is shared, so the runs are timed in CPU time: what one core spends on them.
double CpuSeconds() {
    // CLOCK_PROCESS_CPUTIME_ID sums the CPU time of every thread of this process.
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// tv_usec is in microseconds, so 2 s and 500000 µs give 2.5.
double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

// For example, folder "out" and i 3 give "out/3.docx".
std::string OutputName(const std::string& folder, int i) {
    return folder + "/" + std::to_string(i) + ".docx";
}

void InsertOnce(automation::Application& application, std::string target, const std::string& master,
                InsertionMode mode, std::string output) {
    auto document = application.GetDocuments()->Open(target);
    // For the after-text placement this is the text searched for, which each report holds once on
    // page 1.
    std::string answer = kAnchorText;
    PlaceAndInsert(*document, mode, answer, master, RunStepDirectly);
    document->SaveAs(output);
}

// Runs argv as a child process; returns its rusage. An exit status above worstExit (or a
// signal) is a failure of the benchmark.
rusage RunChild(const std::vector<std::string>& args, int worstExit = 1) {
    std::vector<char*> argv;
    // The pointers point into args, which stays alive in the child until execv replaces it.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t child = fork();
    if (child == 0) {
        execv(argv[0], argv.data());
        // Reached only if execv failed; 127 is above every worstExit used here, so the parent
        // throws.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 fills usage with the resources of this one child and its threads only.
    wait4(child, &status, 0, &usage);
    // A child ended by a signal fails, as does an exit status of 2 or more by default.
    if (!WIFEXITED(status) || WEXITSTATUS(status) > worstExit) {
        throw std::runtime_error(args[0] + " failed");
    }
    return usage;
}

}  // namespace

double TimeEngine(const std::string& target, const std::string& master, InsertionMode mode,
                  int count, const std::string& outFolder) {
    // Creating the application and quitting it both lie outside the timed span.
    auto application = docx::CreateDocxApplication();
    double start = CpuSeconds();
    for (int i = 0; i < count; ++i) {
        InsertOnce(*application, target, master, mode, OutputName(outFolder, i));
    }
    double seconds = CpuSeconds() - start;
    application->Quit();
    return seconds;
}

double TimeFloor(const std::string& target, int count, const std::string& outFolder) {
    double start = CpuSeconds();
    for (int i = 0; i < count; ++i) RewriteUnchanged(target, OutputName(outFolder, i));
    return CpuSeconds() - start;
}

long PeakMemoryKiB(const std::string& self, const std::string& corpus, int count) {
    // These arguments match main's --memory-child form: argv[2] is the count and argv[3] is the
    // corpus.
    return RunChild({self, "--memory-child", std::to_string(count), corpus}).ru_maxrss;
}

int RunMemoryChild(const std::string& corpus, int count) {
    auto application = docx::CreateDocxApplication();
    std::string out = corpus + "/memory-out";
    for (int i = 0; i < count; ++i) {
        // i % 10 cycles through ten output names, so disk use stays flat however large count is.
        InsertOnce(*application, corpus + "/report-5.docx", corpus + "/master.docx",
                   InsertionMode::EndOfLastPage, OutputName(out, i % 10));
    }
    application->Quit();
    return 0;
}

ProcessTimes TimeCommand(const std::string& command, const std::string& master,
                         const std::string& targetFolder, const std::string& outFolder, int jobs) {
    return RunCommand(command, master, targetFolder, outFolder, jobs).times;
}

CommandOutcome RunCommand(const std::string& command, const std::string& master,
                          const std::string& targetFolder, const std::string& outFolder, int jobs) {
    auto start = std::chrono::steady_clock::now();
    // CPU time is the child's user plus system time over all its threads, so with two jobs it can
    // exceed the wall time.
    rusage usage = RunChild({command, "--quiet", "--jobs", std::to_string(jobs), "--master", master,
                             "--out", outFolder, "--mode", "end", targetFolder});
    std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    return {{Seconds(usage.ru_utime) + Seconds(usage.ru_stime), wall.count()}, usage.ru_maxrss};
}

ProcessTimes TimeScript(const std::string& script, const std::string& master,
                        const std::string& targetFolder, const std::string& outFolder) {
    auto start = std::chrono::steady_clock::now();
    // worstExit is 0 here, so any non-zero exit counts as a failure.
    rusage usage = RunChild({"/usr/bin/python3", script, master, targetFolder, outFolder}, 0);
    std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    return {Seconds(usage.ru_utime) + Seconds(usage.ru_stime), wall.count()};
}

}  // namespace tessary::bench
