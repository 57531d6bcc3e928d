// The outer contours of a face cut.
#include "ZYLSubdContourMax.h"

#include <memory>

#include "ZYLKRNOutput.h"
#include "ZYLSubdBar.h"
#include "ZYLSubdConnectedBarSet.h"
#include "ZYLSubdConnector.h"
#include "ZYLSubdContourMin.h"
#include "ZYLSubdGraphFace.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdPath.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdContourMaxSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdContourMax";

// An outer contour handed down to a region when there is none.
constexpr uint32_t ZYLSubdContourMaxInclusionIncoherence = 0x20003;

// Never returns, so code after a failed check may use the tested pointer without another test.
[[noreturn]] void ZYLSubdContourMaxRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdContourMaxSource, line);
}

}  // namespace

// The base has already stored the path and, when consumed is false, marked its bars used, so the
// debug dump shows the contour as built.
ZYLSubdContourMax::ZYLSubdContourMax(ZYLSubdPath* path, ZYLSubdBoolean consumed) : ZYLSubdContour(path, consumed) {
  if (GetSubdDebug()->GetGraph()) Dump();
}

// Passing true means no bars are marked. Without a path, Contains raises Abort unless the contour
// is set to contain everything.
ZYLSubdContourMax::ZYLSubdContourMax() : ZYLSubdContour(nullptr, ZYLSubdTrue) {
  if (GetSubdDebug()->GetGraph()) Dump();
}

ZYLSubdContourMax::~ZYLSubdContourMax() = default;

// The regions are tried from the least complex; the last one is taken to
// contain the contour without test.
void ZYLSubdContourMax::AddContour(ZYLSubdContourMax* contour) {
  if (!contour) ZYLSubdContourMaxRaise(ZYLSubdErrAbort, __LINE__);
  const int32_t count = _contourMins.GetCount();
  if (count == 0)
    ZYLTopRaise(new ZYLSubdContourIntError(ZYLSubdContourMaxInclusionIncoherence), ZYLSubdContourMaxSource, __LINE__);
  // Increasing complexity makes the first region that answers true the least complex one around
  // the contour; a region that contains everything sorts last.
  SortChildren(_contourMins);
  for (int32_t i = 0; i < count; ++i) {
    ZYLSubdContourMin* region = _contourMins[i];
    // With three regions, the first two are tested and the third is accepted untested; with a
    // single region nothing is tested.
    if (i + 1 < count) {
      const ZYLSubdBoolean inside = region->Contains(contour);
      if (inside == ZYLSubdFalse) continue;
      // An undecided answer must stop here: passing over it would hand the contour to a later
      // region, the last of them without any test.
      if (inside != ZYLSubdTrue) ZYLSubdContourMaxRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    }
    region->AddContour(contour);
    return;
  }
}

void ZYLSubdContourMax::CreateGraphFaces(ZYLSubdArrayGraphFaceP* faces) {
  if (!faces) ZYLSubdContourMaxRaise(ZYLSubdErrAbort, __LINE__);
  // Each region adds its own face and then descends into its holes, so the faces of the whole
  // subtree end up in the same list.
  for (int32_t i = 0; i < _contourMins.GetCount(); ++i) _contourMins[i]->CreateGraphFaces(faces);
}

ZYLSubdBoolean ZYLSubdContourMax::Contains(ZYLSubdContourMax* contour) { return ContainsPathOf(contour); }

void ZYLSubdContourMax::Dump() {
  ZYLKRNOutput::GetStandardOutput() << "Creation MAX ";
  ZYLSubdContour::Dump();
  ZYLKRNOutput::GetStandardOutput() << "\n";
  if (GetPath()) GetPath()->Visu("Max");
}

// Copies this contour's loop bar by bar and, at each bar's end, splices in the loops that touch it
// there. If own bars a, b meet loop x, y at the end of a, the merged order is a, x, y, b.
void ZYLSubdContourMax::MergeAdjacent(ZYLSubdConnectedBarSet* set) {
  ZYLSubdPath* own = GetPath();
  if (!set || !own) ZYLSubdContourMaxRaise(ZYLSubdErrAbort, __LINE__);
  const int32_t ownId = own->GetId();
  auto merged = std::make_unique<ZYLSubdPath>();
  const int32_t mergedId = merged->GetId();
  ZYLSubdArrayBarP* bars = own->GetBars();
  for (int32_t i = 0; i < bars->GetCount(); ++i) {
    ZYLSubdBar* bar = (*bars)[i];
    merged->AddBar(bar);
    ZYLSubdConnector* connector = bar->GetEnd();
    if (!connector) ZYLSubdContourMaxRaise(ZYLSubdErrAbort, __LINE__);
    ZYLSubdArrayBarP* leaving = connector->GetBars();
    for (int32_t j = 0; j < leaving->GetCount(); ++j) {
      ZYLSubdBar* other = (*leaving)[j];
      const int32_t id = other->GetPathId();
      // Bars of this loop, moved already or still to come, are no neighbours.
      if (id == ownId || id == mergedId) continue;
      const ZYLSubdBoolean internal = other->IsInternalBoundary();
      if (internal == ZYLSubdFalse) continue;
      if (internal != ZYLSubdTrue) ZYLSubdContourMaxRaise(ZYLSubdErrInvalidBoolean, __LINE__);
      std::unique_ptr<ZYLSubdPath> adjacentPath;
      {
        // The extracted contour is deleted at the end of this block; its path survives because
        // TakePath detached it first.
        std::unique_ptr<ZYLSubdContourMax> adjacent(set->ExtractOuterContour(id));
        if (!adjacent) ZYLSubdContourMaxRaise(ZYLSubdErrAbort, __LINE__);
        adjacentPath.reset(adjacent->TakePath());
      }
      if (!adjacentPath) ZYLSubdContourMaxRaise(ZYLSubdErrAbort, __LINE__);
      // The neighbour's loop is rebuilt from the connector just reached, so that its bars fit
      // between the bar just added and the next own one.
      std::unique_ptr<ZYLSubdPath> reordered(adjacentPath->BuildAndReorder(connector));
      if (!reordered) ZYLSubdContourMaxRaise(ZYLSubdErrAbort, __LINE__);
      ZYLSubdArrayBarP* added = reordered->GetBars();
      for (int32_t k = 0; k < added->GetCount(); ++k) merged->AddBar((*added)[k]);
    }
  }
  // Checked before this contour leaves the set's list, so an open result never replaces it.
  if (merged->IsClosed() != ZYLSubdTrue) ZYLSubdContourMaxRaise(ZYLSubdErrAbort, __LINE__);
  if (set->GetContourMaxs()->Remove(this) < 0) ZYLSubdContourMaxRaise(ZYLSubdErrAbort, __LINE__);
  // Consumed is true because the bars come from existing contours and must not be marked again.
  set->GetContourMaxs()->Add(new ZYLSubdContourMax(merged.get(), ZYLSubdTrue));
  merged.release();
  // The bars went over to the merged path; this contour's path goes now,
  // the contour itself when the caller deletes it.
  delete TakePath();
}
