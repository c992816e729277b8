// Stands in for the drawing host's process in the start tests: it writes
// the arguments it was started with, one a line, to $KYKLODRAW_STUB_ARGS and
// stays until the file named like it plus ".fine" appears (at most a minute).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    const char* out = std::getenv("KYKLODRAW_STUB_ARGS");
    if (!out) return 2;
    {
        std::ofstream f(std::string(out) + ".tmp");
        for (int i = 1; i < argc; ++i) f << argv[i] << '\n';
    }
    std::rename((std::string(out) + ".tmp").c_str(), out);
    const std::string fine = std::string(out) + ".fine";
    for (int i = 0; i < 600; ++i) {
        if (std::ifstream(fine).good()) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return 0;
}
