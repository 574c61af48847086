/*
 * Reports the process's peak working set in KiB, dividing its byte count by 1024, or 0 when the
 * query fails.
 */
#include <windows.h>

#include <psapi.h>

#include "cli/PeakMemory.h"

namespace tessary::cli {

long PeakMemoryKiB() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
    return static_cast<long>(counters.PeakWorkingSetSize / 1024);
}

}  // namespace tessary::cli
