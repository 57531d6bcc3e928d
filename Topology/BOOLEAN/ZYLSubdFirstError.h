// Keeps the first error of a teardown that must go on to its end.
//
// Role: each step given to Run runs whatever the ones before raised; the
// first error is kept, a later platform error is taken and flushed, any
// later other exception dropped. Rethrow raises the kept error again.
// Lifetime: one object per teardown, on the stack; an error never raised
// again goes with the object (a kept platform error is then flushed).
// Failures: Run never throws; Rethrow throws the first error, if any.
#ifndef ZYLSubdFirstError_h
#define ZYLSubdFirstError_h

#include <exception>

#include "ZYLError.h"

class ZYLSubdFirstError {
 public:
  ZYLSubdFirstError() = default;
  ~ZYLSubdFirstError() {
    if (!_first) return;
    try {
      std::rethrow_exception(_first);
    } catch (ZYLErrorException& e) {
      if (ZYLError* error = e.Take()) error->Flush();
    } catch (...) {
      // Nothing else holds it.
    }
  }
  ZYLSubdFirstError(const ZYLSubdFirstError&) = delete;
  ZYLSubdFirstError& operator=(const ZYLSubdFirstError&) = delete;

  // Runs step; true when it raised.
  template <class Step>
  bool Run(Step&& step) noexcept {
    try {
      step();
      return false;
    } catch (ZYLErrorException& e) {
      if (!_first)
        _first = std::current_exception();
      else if (ZYLError* error = e.Take())
        error->Flush();
    } catch (...) {
      if (!_first) _first = std::current_exception();
    }
    return true;
  }

  // Raises the first error again, if a step raised one.
  void Rethrow() {
    if (!_first) return;
    std::exception_ptr first = _first;
    _first = nullptr;
    std::rethrow_exception(first);
  }

 private:
  std::exception_ptr _first;
};

#endif
