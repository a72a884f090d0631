// The driver of a fuzz target in the ordinary build (any compiler, no libFuzzer): it feeds every file named
// on the command line, and every file below every folder named there (in name order), to the target's
// entry function once. A target that crashes, aborts or trips a sanitizer on one of them fails the run; so
// CI keeps every target building and reading its seeds and regression inputs on each commit.
//
//   <target>_replay [-seconds=N] [-max_len=N] <file or folder>...
//
// With -seconds=N it afterwards feeds, for N seconds, inputs made by changing the ones given at random
// (bytes flipped, inserted, removed, copied across inputs, cut) and reports the number of inputs a
// second: a short unguided run where libFuzzer is not at hand. Before each such input is tried it is
// written to replay-crash-<target> in the working folder, so that the input that ended a run is kept.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Run(const std::vector<uint8_t>& input) {
  // An empty vector's data() may be null: the entry function gets a valid pointer as libFuzzer gives it.
  static const uint8_t none = 0;
  LLVMFuzzerTestOneInput(input.empty() ? &none : input.data(), input.size());
}

std::vector<uint8_t> Mutate(std::vector<uint8_t> in, const std::vector<std::vector<uint8_t>>& pool,
                            size_t maxLen, std::mt19937& rng) {
  auto below = [&rng](size_t n) {
    return n == 0 ? size_t{0} : std::uniform_int_distribution<size_t>(0, n - 1)(rng);
  };
  const int changes = 1 + static_cast<int>(below(4));
  for (int i = 0; i < changes; ++i) {
    switch (below(6)) {
      case 0:  // flip a bit
        if (!in.empty()) in[below(in.size())] ^= static_cast<uint8_t>(1u << below(8));
        break;
      case 1:  // a byte changed to one that often matters in text files
        if (!in.empty()) {
          static const char kBytes[] = ",\r\n\"-0123456789.<>e \t\xEF\xBB\xBF\xFF";
          in[below(in.size())] = static_cast<uint8_t>(kBytes[below(sizeof kBytes - 1)]);
        }
        break;
      case 2:  // a byte inserted
        in.insert(in.begin() + static_cast<std::ptrdiff_t>(below(in.size() + 1)),
                  static_cast<uint8_t>(below(256)));
        break;
      case 3:  // a run removed
        if (!in.empty()) {
          const size_t at = below(in.size());
          const size_t n = 1 + below(std::min<size_t>(in.size() - at, 64));
          in.erase(in.begin() + static_cast<std::ptrdiff_t>(at),
                   in.begin() + static_cast<std::ptrdiff_t>(at + n));
        }
        break;
      case 4: {  // a run of another input copied in
        const auto& other = pool[below(pool.size())];
        if (other.empty()) break;
        const size_t from = below(other.size());
        const size_t n = 1 + below(std::min<size_t>(other.size() - from, 256));
        in.insert(in.begin() + static_cast<std::ptrdiff_t>(below(in.size() + 1)),
                  other.begin() + static_cast<std::ptrdiff_t>(from),
                  other.begin() + static_cast<std::ptrdiff_t>(from + n));
        break;
      }
      default:  // cut short
        if (!in.empty()) in.resize(below(in.size()));
        break;
    }
  }
  if (in.size() > maxLen) in.resize(maxLen);
  return in;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 0;
  size_t maxLen = 1 << 20;
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("-seconds=", 0) == 0) {
      seconds = std::atof(arg.c_str() + 9);
    } else if (arg.rfind("-max_len=", 0) == 0) {
      maxLen = static_cast<size_t>(std::max(1L, std::atol(arg.c_str() + 9)));
    } else if (fs::is_directory(arg)) {
      std::vector<fs::path> inside;
      for (const auto& entry : fs::recursive_directory_iterator(arg))
        if (entry.is_regular_file()) inside.push_back(entry.path());
      std::sort(inside.begin(), inside.end());
      files.insert(files.end(), inside.begin(), inside.end());
    } else if (fs::is_regular_file(arg)) {
      files.emplace_back(arg);
    } else {
      std::fprintf(stderr, "%s: no file or folder %s\n", argv[0], arg.c_str());
      return 2;
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "%s: no input to replay\n", argv[0]);
    return 2;
  }

  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  std::vector<std::vector<uint8_t>> pool;
  for (const auto& path : files) {
    pool.push_back(ReadBytes(path));
    Run(pool.back());
  }
  const double replayed = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("%zu inputs replayed in %.2f s\n", files.size(), replayed);
  if (seconds <= 0) return 0;

  const std::string crash = "replay-crash-" + fs::path(argv[0]).filename().string();
  std::mt19937 rng(12345);
  const auto end =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  const auto runStart = Clock::now();
  long runs = 0;
  while (Clock::now() < end) {
    const auto input =
        Mutate(pool[std::uniform_int_distribution<size_t>(0, pool.size() - 1)(rng)], pool, maxLen, rng);
    {
      std::ofstream out(crash, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
    }
    Run(input);
    ++runs;
  }
  fs::remove(crash);
  const double ran = std::chrono::duration<double>(Clock::now() - runStart).count();
  std::printf("%ld changed inputs in %.1f s: %.1f a second\n", runs, ran, runs / ran);
  return 0;
}
