// Writes the manual page tessary-insert(1) to the file named by the only argument; run by
// the build.

#include <fstream>

#include "cli/Manual.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::ofstream page(argv[1], std::ios::binary | std::ios::trunc);
    page << tessary::cli::ManPage(TESSARY_VERSION);
    return page ? 0 : 1;
}
