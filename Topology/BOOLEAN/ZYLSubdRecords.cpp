/*
 * Refuses copies by raising, and cleans up in destructors that first check whether removal is
 * possible, then hand geometry back to its container and swallow a refusal. The skin and its open
 * shell point at each other; LinkOpenShell and UnlinkOpenShell change both sides together. Face
 * records are compared by pointer and code alone, with no geometry involved.
 */
#include "ZYLSubdRecords.h"

#include "ZYLCXShell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLPCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {
constexpr const char* kSubdRecordsSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdRecords";
}

// The members are left out of the initializer list because the raise ends construction before they
// can be read.
ZYLSubdPointSolutionData::ZYLSubdPointSolutionData(const ZYLSubdPointSolutionData&) {
  ZYLSubdInternalRaise(ZYLSubdErrCopyOrEqualOpIllegal, kSubdRecordsSource, 12);
}
ZYLSubdPointSolutionData& ZYLSubdPointSolutionData::operator=(const ZYLSubdPointSolutionData&) {
  ZYLSubdInternalRaise(ZYLSubdErrCopyOrEqualOpIllegal, kSubdRecordsSource, 15);
}

ZYLSubdSkin::~ZYLSubdSkin() {
  // Only in a run does the skin take its open shell away; a shell without
  // container (or a frozen one) is left where it is.
  if (_openShell && GetParameters()->GetSubdSession() == ZYLSubdTrue && !_openShell->IsFrozen() &&
      !_openShell->IsDeleted())
    if (ZYLKRNContainer* container = _openShell->GetContainer()) {
      // Done before Remove so that a shell whose removal fails no longer points at this dying
      // skin; a federator other than this skin is left alone.
      if (_openShell->GetFederator() == this) _openShell->SetFederator(nullptr);
      try {
        container->Remove(_openShell);
      } catch (...) {
        // A destructor gives up quietly: the container keeps the shell.
      }
    }
  _openShell = nullptr;
  _intersectionSkin = nullptr;
}

ZYLSubdSkin::ZYLSubdSkin(const ZYLSubdSkin&) : ZYLSubdUpperDimContainer() {
  ZYLSubdInternalRaise(ZYLSubdErrCopyOrEqualOpIllegal, kSubdRecordsSource, 35);
}
ZYLSubdSkin& ZYLSubdSkin::operator=(const ZYLSubdSkin&) {
  ZYLSubdInternalRaise(ZYLSubdErrCopyOrEqualOpIllegal, kSubdRecordsSource, 38);
}

void ZYLSubdSkin::LinkOpenShell(ZYLCXShell* shell, ZYLSubdBoolean orientation) {
  _openShell = shell;
  if (!shell) return;
  shell->SetFederator(this);
  shell->SetOriVsFederator(orientation);
}

void ZYLSubdSkin::UnlinkOpenShell(ZYLCXShell* shell) {
  _openShell = nullptr;
  if (!shell) return;
  shell->SetFederator(nullptr);
  shell->SetOriVsFederator(ZYLSubdUnset);
}

ZYLSubdGapData::~ZYLSubdGapData() {
  if (IsFactorySet() && (_line || _start || _end)) {
    ZYLGeoFactory* factory = GetFactory();
    try {
      // The curve is reached through the start point, so it is fetched and removed while that
      // point still exists; one refusal skips the removals after it.
      if (_start)
        if (ZYLEdgeCurve* curve = _start->GetEdgeCurve()) factory->Remove(static_cast<ZYLKRNObject*>(curve), 0);
      if (_line) factory->Remove(static_cast<ZYLKRNObject*>(_line), 0);
      if (_start) factory->Remove(static_cast<ZYLKRNObject*>(_start), 0);
      if (_end) factory->Remove(static_cast<ZYLKRNObject*>(_end), 0);
    } catch (...) {
      // Removal refused: the factory keeps the objects and frees them.
    }
  }
  _line = nullptr;
  _start = _end = nullptr;
}

ZYLSubdGapData::ZYLSubdGapData(const ZYLSubdGapData&) { ZYLSubdInternalRaise(ZYLSubdErrCopyOrEqualOpIllegal, kSubdRecordsSource, 70); }
ZYLSubdGapData& ZYLSubdGapData::operator=(const ZYLSubdGapData&) {
  ZYLSubdInternalRaise(ZYLSubdErrCopyOrEqualOpIllegal, kSubdRecordsSource, 73);
}

ZYLSubdPosition ZYLSubdPosFaceVsVolAtt::GetPositionVs(const ZYLSubdPosFaceVsVolAtt& other) const {
  // Without the null test, two records with no face would compare equal and get a position from
  // their codes.
  if (!_face || _face != other._face) return ZYLSubdPosUnknown;
  if (other._inOrOut == 2 && _inOrOut == 1) return ZYLSubdPosIn;
  if (other._inOrOut == 1 && _inOrOut == 2) return ZYLSubdPosOut;
  return ZYLSubdPosUnknown;
}
