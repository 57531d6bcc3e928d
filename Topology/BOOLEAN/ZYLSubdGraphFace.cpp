// The regions of a face cut.
#include "ZYLSubdGraphFace.h"

#include <memory>

#include "ZYLCXDomain.h"
#include "ZYLSubdContourMax.h"
#include "ZYLSubdContourMin.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdPath.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdGraphFaceSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdGraphFace";

// Locations of a face's loops.
constexpr short ZYLSubdGraphFaceOuterLoop = 1;
constexpr short ZYLSubdGraphFaceInnerLoop = -1;

[[noreturn]] void ZYLSubdGraphFaceRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdGraphFaceSource, line);
}

// The loop of contour for face, at location: the loop already attached to
// the bars of a closed path when it has that location (taken from its
// modifiable face), else a new loop of face filled from the path.
ZYLCXLoop* ZYLSubdGraphFaceLoopOf(ZYLSubdContour* contour, ZYLSubdFace* face, short location,
                                  ZYLSubdBoolean& orientation) {
  ZYLSubdPath* path = contour ? contour->GetPath() : nullptr;
  if (!path) ZYLSubdGraphFaceRaise(ZYLSubdErrAbort, __LINE__);
  if (path->IsClosed() == ZYLSubdTrue) {
    ZYLCXLoop* existing = path->GetExistingLoop();
    if (existing && existing->GetLocation() == location) {
      orientation = static_cast<ZYLSubdBoolean>(existing->GetOriVsFace());
      ZYLSubdFace* owner = existing->RetrieveFace();
      if (owner && owner->IsModifiable() == ZYLSubdTrue) {
        if (location == ZYLSubdGraphFaceOuterLoop)
          owner->UnlinkExternalLoop(existing);
        else
          owner->UnlinkInternalLoop(existing);
      }
      return existing;
    }
  }
  ZYLCXLoop* loop = face->CloneBoundary();
  if (!loop) ZYLSubdGraphFaceRaise(ZYLSubdErrAbort, __LINE__);
  path->ExportLoop(loop);
  orientation = ZYLSubdTrue;
  return loop;
}

}  // namespace

ZYLSubdGraphFace::ZYLSubdGraphFace() = default;

ZYLSubdGraphFace::~ZYLSubdGraphFace() { _contour = nullptr; }

void ZYLSubdGraphFace::ExportFace(ZYLSubdFace* face) {
  if (!face) ZYLSubdGraphFaceRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdBoolean orientation = ZYLSubdTrue;
  ZYLCXLoop* outer = ZYLSubdGraphFaceLoopOf(_contour, face, ZYLSubdGraphFaceOuterLoop, orientation);
  face->LinkExternalLoop(outer, orientation);
  for (int32_t i = 0; i < _holes.GetCount(); ++i) {
    ZYLCXLoop* inner = ZYLSubdGraphFaceLoopOf(_holes[i], face, ZYLSubdGraphFaceInnerLoop, orientation);
    face->LinkInternalLoop(inner, orientation);
  }
}

// Each contour leaves the graph face before its path and bars go, so that
// a failure part way leaves nothing listed that is already deleted.
void ZYLSubdGraphFace::Clean() {
  if (_contour) {
    std::unique_ptr<ZYLSubdContourMin> contour(_contour);
    _contour = nullptr;
    contour->ClearPath();
  }
  for (int32_t i = _holes.GetCount() - 1; i >= 0; --i) {
    std::unique_ptr<ZYLSubdContourMax> hole(_holes[i]);
    _holes.RemoveAllFrom(i);
    hole->ClearPath();
  }
}
