// A test's multi-volume over volumes it does not own (the subdivision
// volumes of a body's volumes, filled by FillWithBody): they are forgotten
// before it goes, so deleting it frees none of them.
#ifndef TestBorrowingMultiVolume_h
#define TestBorrowingMultiVolume_h

#include <memory>

#include "ZYLSubdMultiVolume.h"

struct MultiVolumeForgettingVolumes {
  void operator()(ZYLSubdMultiVolume* multi) const {
    multi->GetVolumes().RemoveAllFrom(0);
    delete multi;
  }
};
using BorrowingMultiVolume = std::unique_ptr<ZYLSubdMultiVolume, MultiVolumeForgettingVolumes>;

#endif
