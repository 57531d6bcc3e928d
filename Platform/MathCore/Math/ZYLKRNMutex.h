// Mutex of the modeler. Constant-initialised, so that a class static mutex
// is usable by other static initialisers; not recursive; classes may derive
// from it to be their own lock.
#ifndef ZYLKRNMutex_h
#define ZYLKRNMutex_h

#include <mutex>

class ZYLKRNMutex {
 public:
  constexpr ZYLKRNMutex() noexcept = default;
  virtual ~ZYLKRNMutex() = default;
  ZYLKRNMutex(const ZYLKRNMutex&) = delete;
  ZYLKRNMutex& operator=(const ZYLKRNMutex&) = delete;

  void Lock() { _m.lock(); }
  void Unlock() { _m.unlock(); }

 private:
  std::mutex _m;
};

#endif
