#include "ZYLKRNThread.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

#include "ZYLMathError.h"
#include "ZYLThreads.h"

std::atomic<int> ZYLKRNThreadManager::_mode{0};

int ZYLKRNThreadManager::MultiRun(ZYLKRNThread** workers, int count, int simultaneous) {
  if (count <= 0) return 0;
  if (!workers) ZYLThrowOnNullPointer(__FILE__, __LINE__);

  const int processors = ZYLThreads::GetProcessorsNumber();
  int parallel = simultaneous == -1 ? processors : simultaneous;
  parallel = std::clamp(parallel, 1, std::min(processors, count));

  // Workers are handed out one at a time; each keeps its own error slot.
  std::atomic<int> next{0};
  std::vector<std::exception_ptr> errors(static_cast<size_t>(count));
  auto drain = [&] {
    for (int i = next++; i < count; i = next++) {
      if (!workers[i]) continue;
      try {
        RunWorker(workers[i]);
      } catch (...) {
        errors[static_cast<size_t>(i)] = std::current_exception();
      }
    }
  };

  if (parallel == 1) {
    drain();
  } else {
    // On before the threads start and off after they are joined, so every
    // worker sees the mode on and the caller sees it as it was.
    _mode += parallel;
    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(parallel - 1));
    for (int i = 0; i < parallel - 1; ++i) {
      try {
        threads.emplace_back(drain);
      } catch (const std::system_error&) {
        break;  // the threads already started and the caller do the rest
      }
    }
    drain();
    for (std::thread& t : threads) t.join();
    _mode -= parallel;
  }

  for (const std::exception_ptr& e : errors)
    if (e) std::rethrow_exception(e);
  int failures = 0;
  for (int i = 0; i < count; ++i)
    if (workers[i] && workers[i]->GetReturnCode() != 0) ++failures;
  return failures;
}
