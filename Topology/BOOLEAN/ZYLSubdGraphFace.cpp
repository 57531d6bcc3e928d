// The regions of a face cut.
#include "ZYLSubdGraphFace.h"

#include <memory>
#include <vector>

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

// The loops an export took from the faces that held them: should the
// export fail, each goes back to its face, where it was and turned as it
// was (the piece being built loses it first).
class ZYLSubdGraphFaceTaken {
 public:
  explicit ZYLSubdGraphFaceTaken(ZYLSubdFace* piece) : _piece(piece) {}
  ZYLSubdGraphFaceTaken(const ZYLSubdGraphFaceTaken&) = delete;
  ZYLSubdGraphFaceTaken& operator=(const ZYLSubdGraphFaceTaken&) = delete;
  ~ZYLSubdGraphFaceTaken() {
    if (_done) return;
    for (auto it = _taken.rbegin(); it != _taken.rend(); ++it) {
      try {
        const bool outer = it->location == ZYLSubdGraphFaceOuterLoop;
        if (it->loop->RetrieveFace() == _piece) {
          if (outer)
            _piece->UnlinkExternalLoop(it->loop);
          else
            _piece->UnlinkInternalLoop(it->loop);
        }
        if (outer)
          it->owner->LinkExternalLoop(it->loop, it->orientation);
        else
          it->owner->LinkInternalLoop(it->loop, it->orientation);
      } catch (...) {
        // The loop stays with the piece, which its builder drops.
      }
    }
  }
  void Take(ZYLCXLoop* loop, ZYLSubdFace* owner, short location, ZYLSubdBoolean orientation) {
    _taken.push_back({loop, owner, location, orientation});
  }
  void Done() { _done = true; }

 private:
  struct Entry {
    ZYLCXLoop* loop;
    ZYLSubdFace* owner;
    short location;
    ZYLSubdBoolean orientation;
  };
  ZYLSubdFace* _piece;
  std::vector<Entry> _taken;
  bool _done = false;
};

// The loop of contour for face, at location: the loop already attached to
// the bars of a closed path when it has that location (taken from its
// modifiable face, and noted in taken), else a new loop of face filled
// from the path.
ZYLCXLoop* ZYLSubdGraphFaceLoopOf(ZYLSubdContour* contour, ZYLSubdFace* face, short location,
                                  ZYLSubdBoolean& orientation, ZYLSubdGraphFaceTaken& taken) {
  ZYLSubdPath* path = contour ? contour->GetPath() : nullptr;
  if (!path) ZYLSubdGraphFaceRaise(ZYLSubdErrAbort, __LINE__);
  if (path->IsClosed() == ZYLSubdTrue) {
    ZYLCXLoop* existing = path->GetExistingLoop();
    if (existing && existing->GetLocation() == location) {
      orientation = static_cast<ZYLSubdBoolean>(existing->GetOriVsFace());
      ZYLSubdFace* owner = existing->RetrieveFace();
      if (owner && owner->IsModifiable() == ZYLSubdTrue) {
        taken.Take(existing, owner, location, orientation);
        if (location == ZYLSubdGraphFaceOuterLoop)
          owner->UnlinkExternalLoop(existing);
        else
          owner->UnlinkInternalLoop(existing);
        // The boundary's disconnection may have cut its edges where no
        // cutting edge of this face arrives (a line of contact ending on
        // the edge, which bounds nothing here): the loop is closed again,
        // as a face without cutting edges closes its boundary, so that
        // the pieces' ends at each cut are adjacent.
        existing->CloseBoundary();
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
  ZYLSubdGraphFaceTaken taken(face);
  ZYLSubdBoolean orientation = ZYLSubdTrue;
  ZYLCXLoop* outer = ZYLSubdGraphFaceLoopOf(_contour, face, ZYLSubdGraphFaceOuterLoop, orientation, taken);
  face->LinkExternalLoop(outer, orientation);
  for (int32_t i = 0; i < _holes.GetCount(); ++i) {
    ZYLCXLoop* inner = ZYLSubdGraphFaceLoopOf(_holes[i], face, ZYLSubdGraphFaceInnerLoop, orientation, taken);
    face->LinkInternalLoop(inner, orientation);
  }
  taken.Done();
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
