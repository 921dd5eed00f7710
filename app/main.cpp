#include <cstdio>

int main() {
    std::puts("Curbside: the engine, the framework services, the save data and the level catalogue are built;");
    std::puts("the playable game scene and its window are not built yet, so there is nothing to play.");
    std::puts("Run scripts/test to build and run every test.");
    return 0;
}
