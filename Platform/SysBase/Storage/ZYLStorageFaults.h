// Process-wide fault switch of the structured storage, for tests: makes the
// next open, create, write or commit (after `countdown` calls that still pass)
// fail once with a chosen status.
#ifndef ZYLStorageFaults_h
#define ZYLStorageFaults_h

#include "ZYLTypes.h"

class ZYLStorageFaults {
 public:
  enum Operation {
    Open = 0,    // opening an existing root, storage or stream
    Create = 1,  // creating a root file, storage or stream
    Write = 2,   // writing stream bytes or changing a stream's size
    Commit = 3,  // writing the new file of a root commit (fails half-way)
  };

  static void Inject(Operation op, HRESULT status, uint32_t countdown = 0);
  static void Reset();

  // S_OK, or the injected status when this call is the one chosen to fail.
  static HRESULT Take(Operation op);
  // Whether a fault injected for op has not fired yet.
  static bool Armed(Operation op);
};

#endif
