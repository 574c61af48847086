#pragma once

// How much memory this process has held at most (posix/ and win/ halves).

namespace tessary::cli {

// The peak resident set (working set on Windows) in KiB, 0 when it cannot be told.
long PeakMemoryKiB();

}  // namespace tessary::cli
