// The regions of a face cut.
#include "ZYLSubdGraphFace.h"

#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdGraphFaceSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdGraphFace";

[[noreturn]] void ZYLSubdGraphFaceRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdGraphFaceSource, line);
}

}  // namespace

ZYLSubdGraphFace::ZYLSubdGraphFace() = default;

ZYLSubdGraphFace::~ZYLSubdGraphFace() { _contour = nullptr; }

void ZYLSubdGraphFace::ExportFace(ZYLSubdFace*) { ZYLSubdGraphFaceRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdGraphFace::Clean() { ZYLSubdGraphFaceRaise(ZYLSubdErrToDo, __LINE__); }

