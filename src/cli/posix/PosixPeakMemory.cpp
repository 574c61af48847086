#include <sys/resource.h>

#include "cli/PeakMemory.h"

namespace tessary::cli {

// Linux gives ru_maxrss in KiB.
long PeakMemoryKiB() {
    rusage usage{};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0;
}

}  // namespace tessary::cli
