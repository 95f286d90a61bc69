// Runs a fuzz target's entry point once on each input named on the command
// line, without libFuzzer: a folder stands for each file in it. The tests
// replay the seed inputs this way, so that every build checks the targets'
// properties. An input that breaks one ends the run by abort().
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::filesystem::path> inputs_of(const std::filesystem::path& named) {
    if (!std::filesystem::is_directory(named)) return {named};
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(named)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s INPUT-OR-FOLDER...\n", argv[0]);
        return 2;
    }
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        for (const std::filesystem::path& path : inputs_of(argv[i])) {
            std::ifstream file(path, std::ios::binary);
            if (!file) {
                fprintf(stderr, "cannot read %s\n", path.c_str());
                return 2;
            }
            // An exact-size copy, so that a read past its end is caught.
            std::vector<uint8_t> input{std::istreambuf_iterator<char>(file),
                                       std::istreambuf_iterator<char>()};
            fprintf(stderr, "replaying %s (%zu bytes)\n", path.c_str(), input.size());
            LLVMFuzzerTestOneInput(input.data(), input.size());
            ++replayed;
        }
    }
    if (replayed == 0) {
        fprintf(stderr, "no input to replay\n");
        return 2;
    }
    fprintf(stderr, "%d inputs replayed, every property held\n", replayed);
    return 0;
}
