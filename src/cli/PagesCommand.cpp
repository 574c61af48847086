#include "cli/Commands.h"

namespace tessary::cli {

// Until the engine can count pages on its own.
int RunPages(const Options&, std::ostream&, std::ostream& err) {
    err << "tessary-insert: --pages is not available yet\n";
    return kExitNotStarted;
}

}  // namespace tessary::cli
