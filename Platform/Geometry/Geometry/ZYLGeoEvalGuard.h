// Internal to this library's sources: a bound on the nesting of the
// geometry that evaluates through other geometry (surfaces over curves,
// offsets of surfaces, p-curves on them). Objects read from a file may
// refer to each other in a ring (a surface over a p-curve of itself);
// evaluating such a ring would never end. Each evaluation step through a
// referenced object holds a guard; past ZYLGeoEvalGuard::kMaxDepth nested
// steps on one thread the guard raises ZYLKRNError InvalidInput instead.
#ifndef ZYLGeoEvalGuard_h
#define ZYLGeoEvalGuard_h

#include "ZYLKRNError.h"

class ZYLGeoEvalGuard {
 public:
  static constexpr int kMaxDepth = 256;
  explicit ZYLGeoEvalGuard(const char* what) {
    if (++Depth() > kMaxDepth) {
      --Depth();
      ZYLKRNThrow(ZYLKRNError::InvalidInput, what);
    }
  }
  ~ZYLGeoEvalGuard() { --Depth(); }
  ZYLGeoEvalGuard(const ZYLGeoEvalGuard&) = delete;
  ZYLGeoEvalGuard& operator=(const ZYLGeoEvalGuard&) = delete;

 private:
  static int& Depth() {
    thread_local int depth = 0;
    return depth;
  }
};

#endif
