// Runs one step of a clean-up or an undo that must go on whatever the
// step raises: a platform error is taken and flushed (the error already on
// its way out is the caller's), anything else is dropped. Never throws.
#ifndef ZYLSubdQuietly_h
#define ZYLSubdQuietly_h

#include "ZYLError.h"

template <class Step>
void ZYLSubdQuietly(Step&& step) noexcept {
  try {
    step();
  } catch (ZYLErrorException& e) {
    if (ZYLError* error = e.Take()) error->Flush();
  } catch (...) {
    // Nothing more the clean-up can do about this step.
  }
}

#endif
