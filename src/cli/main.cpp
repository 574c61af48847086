#include <cstdio>

int main() {
    std::fputs("tessary-insert: not built yet\n", stderr);
    return 2;
}
