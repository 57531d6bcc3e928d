// The face's cut when it was flattened or holds cutting faces: the
// degenerate boundaries, the flattened boundaries and the confusions handed
// to the pieces.
#include "ZYLSubdArray.h"
#include "ZYLSubdFace.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdFaceFlattenedSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdFace";

[[noreturn]] void ZYLSubdFaceFlattenedRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdFaceFlattenedSource, line);
}

}  // namespace

ZYLSubdFace* ZYLSubdFace::FindFutureConfusedFace(ZYLSubdFace*, ZYLSubdArrayOccurenceP*) {
  ZYLSubdFaceFlattenedRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdFace::Absorb(ZYLSubdFace*) { ZYLSubdFaceFlattenedRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdFace::EliminateDegeneratedBoundaries(ZYLSubdArrayBoundingEdgeP*, ZYLSubdArrayBoundingEdgeP*) {
  ZYLSubdFaceFlattenedRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdFace::DetectFlattenedBoundaries(ZYLSubdArrayBoundingEdgeP*) {
  ZYLSubdFaceFlattenedRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdFace::EliminateMultiConfused(ZYLSubdArrayBoundingEdgeP*) { ZYLSubdFaceFlattenedRaise(ZYLSubdErrToDo, __LINE__); }
