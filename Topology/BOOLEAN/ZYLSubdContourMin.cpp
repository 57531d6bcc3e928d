// The inner contours of a face cut.
#include "ZYLSubdContourMin.h"

#include <memory>

#include "ZYLKRNOutput.h"
#include "ZYLSubdContourMax.h"
#include "ZYLSubdGraphFace.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdPath.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdContourMinSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdContourMin";

[[noreturn]] void ZYLSubdContourMinRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdContourMinSource, line);
}

// true or false as a bool; any other answer raises 0x20006.
bool ZYLSubdContourMinIsIn(ZYLSubdBoolean answer, int line) {
  if (answer == ZYLSubdTrue) return true;
  if (answer != ZYLSubdFalse) ZYLSubdContourMinRaise(ZYLSubdErrInvalidBoolean, line);
  return false;
}

}  // namespace

// An inner contour consumes its path.
ZYLSubdContourMin::ZYLSubdContourMin(ZYLSubdPath* path) : ZYLSubdContour(path, ZYLSubdFalse) {
  if (GetSubdDebug()->GetGraph()) Dump();
}

ZYLSubdContourMin::~ZYLSubdContourMin() = default;

void ZYLSubdContourMin::AddContour(ZYLSubdContourMax* contour) {
  if (!contour) ZYLSubdContourMinRaise(ZYLSubdErrAbort, __LINE__);
  SortChildren(_contourMaxs);
  // Down into the first piece that encloses regions and contains it.
  for (int32_t i = 0; i < _contourMaxs.GetCount(); ++i) {
    ZYLSubdContourMax* piece = _contourMaxs[i];
    if (piece->GetContourMins()->GetCount() == 0 || LieApart(piece, contour)) continue;
    if (ZYLSubdContourMinIsIn(piece->Contains(contour), __LINE__)) {
      piece->AddContour(contour);
      return;
    }
  }
  // A direct child; with regions of its own, it takes the siblings it
  // contains.
  if (contour->GetContourMins()->GetCount() > 0) {
    for (int32_t i = 0; i < _contourMaxs.GetCount();) {
      ZYLSubdContourMax* sibling = _contourMaxs[i];
      if (LieApart(contour, sibling) || !ZYLSubdContourMinIsIn(contour->Contains(sibling), __LINE__)) {
        ++i;
        continue;
      }
      contour->AddContour(sibling);
      if (_contourMaxs.Remove(sibling) < 0) ZYLSubdContourMinRaise(ZYLSubdErrAbort, __LINE__);
    }
  }
  AddChild(_contourMaxs, contour);
}

// One graph face per region, listed before it is filled so that the graph
// frees it whatever happens next.
void ZYLSubdContourMin::CreateGraphFaces(ZYLSubdArrayGraphFaceP* faces) {
  if (!faces) ZYLSubdContourMinRaise(ZYLSubdErrAbort, __LINE__);
  auto face = std::make_unique<ZYLSubdGraphFace>();
  faces->Add(face.get());
  ZYLSubdGraphFace* region = face.release();
  region->SetContour(this);
  for (int32_t i = 0; i < _contourMaxs.GetCount(); ++i) region->AddContour(_contourMaxs[i]);
  for (int32_t i = 0; i < _contourMaxs.GetCount(); ++i) _contourMaxs[i]->CreateGraphFaces(faces);
}

ZYLSubdBoolean ZYLSubdContourMin::Contains(ZYLSubdContourMax* contour) { return ContainsPathOf(contour); }

void ZYLSubdContourMin::Dump() {
  ZYLKRNOutput::GetStandardOutput() << "Creation MIN ";
  ZYLSubdContour::Dump();
  ZYLKRNOutput::GetStandardOutput() << "\n";
  if (GetPath()) GetPath()->Visu("Min");
}
