// The intersection of two subdivision faces: intersection vertices,
// intersection edges and confused faces.
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedFace.h"
#include "ZYLSubdFace.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdFaceIntersectionSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdFace";

[[noreturn]] void ZYLSubdFaceIntersectionRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdFaceIntersectionSource, line);
}

}  // namespace

void ZYLSubdFace::IsIntersectedByFace(ZYLSubdFace*, ZYLSubdArrayOccurenceP*) {
  ZYLSubdFaceIntersectionRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdConfusedFace* ZYLSubdFace::CreateConfusedFaces(ZYLIntersectionSurSur*, ZYLSurface*, ZYLSurface*, ZYLSubdFace*,
                                                      ZYLSubdFace*) {
  ZYLSubdFaceIntersectionRaise(ZYLSubdErrToDo, __LINE__);
}

int16_t ZYLSubdFace::CheckGeometricIntersection(ZYLSubdFace*) { ZYLSubdFaceIntersectionRaise(ZYLSubdErrToDo, __LINE__); }
