#include "ZYLSplitBySkin.h"

#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const SplitBySkinSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLSplitBySkin";

// A step not written yet.
[[noreturn]] void SplitBySkinToDo(int line) { ZYLSubdInternalRaise(ZYLSubdErrToDo, SplitBySkinSource, line); }

}  // namespace

ZYLBody* ZYLTopologicalOperator::SplitBySkin(ZYLBody*, ZYLBody*, int, ZYLBody**, unsigned char*, ZYLListPtrZYLCell*) {
  SplitBySkinToDo(__LINE__);
}

void ZYLSubdSplitBySkinSelection(ZYLTopologicalOperator*, ZYLListPtrZYLCell&, int, const std::vector<ZYLSubdSkin*>&,
                                 ZYLPlane*, unsigned char*, ZYLListPtrZYLCell*) {
  SplitBySkinToDo(__LINE__);
}

void FillBodyWithUnselectedCells(ZYLTopologicalOperator*, ZYLBody*, ZYLBody**) { SplitBySkinToDo(__LINE__); }
