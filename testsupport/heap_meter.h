#pragma once
// What one call of the program takes of the heap and of fresh pages, for the benchmark programs: the
// process's own peak (getrusage) counts the benchmark, its fixtures and everything before, so it says
// nothing about a single calculation.
//
// Replaces the global operator new and delete of the program that includes it: include it in exactly one
// source file of a benchmark program, never in a library or a test.
//
//   testsupport::HeapMeter meter;          // the live bytes now are the base
//   Calculate();
//   meter.PeakBytes();                      // the most the call held above the base at any moment
//   meter.PageFaults();                     // minor page faults of the process since the meter was made

#include <sys/resource.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace testsupport::heapmeter {

inline std::atomic<long long> live{0};
inline std::atomic<long long> peak{0};

// The size is kept in front of each block, so a delete without its size still counts right.
constexpr std::size_t Header = alignof(std::max_align_t);

inline void* Allocate(std::size_t n) {
  void* block = std::malloc(n + Header);
  if (!block) throw std::bad_alloc();
  *static_cast<std::size_t*>(block) = n;
  const long long now = live.fetch_add(static_cast<long long>(n)) + static_cast<long long>(n);
  long long top = peak.load();
  while (now > top && !peak.compare_exchange_weak(top, now)) {
  }
  return static_cast<char*>(block) + Header;
}

inline void Free(void* p) {
  if (!p) return;
  void* block = static_cast<char*>(p) - Header;
  live.fetch_sub(static_cast<long long>(*static_cast<std::size_t*>(block)));
  std::free(block);
}

inline long MinorFaults() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

}  // namespace testsupport::heapmeter

void* operator new(std::size_t n) {
  return testsupport::heapmeter::Allocate(n);
}
void* operator new[](std::size_t n) {
  return testsupport::heapmeter::Allocate(n);
}
void operator delete(void* p) noexcept {
  testsupport::heapmeter::Free(p);
}
void operator delete[](void* p) noexcept {
  testsupport::heapmeter::Free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  testsupport::heapmeter::Free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  testsupport::heapmeter::Free(p);
}

namespace testsupport {

class HeapMeter {
public:
  HeapMeter() : base_(heapmeter::live.load()), faults_(heapmeter::MinorFaults()) { heapmeter::peak = base_; }
  // The most the heap held above the base since the meter was made.
  long long PeakBytes() const { return heapmeter::peak.load() - base_; }
  // What is still held above the base.
  long long LiveBytes() const { return heapmeter::live.load() - base_; }
  long PageFaults() const { return heapmeter::MinorFaults() - faults_; }

private:
  long long base_;
  long faults_;
};

}  // namespace testsupport
