// The orientation of a face against the matter of a volume, by one ray.
#include "ZYLSubdOrientationVol.h"

#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdOrientationVolSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdOrientationVol";

[[noreturn]] void ZYLSubdOrientationVolRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdOrientationVolSource, line);
}

}  // namespace

ZYLSubdOrientationVol::ZYLSubdOrientationVol(ZYLGeoFactory* factory, const ZYLMathBox& box, ZYLSubdBoundingFace** faces,
                                             int32_t count, ZYLSubdBoundingFace* face, int sense, double tolerance)
    : _factory(factory), _tolerance(tolerance), _faces(faces), _count(count), _face(face), _sense(sense), _box(box) {}

ZYLSubdOrientationVol::~ZYLSubdOrientationVol() {
  _factory = nullptr;
  _faces = nullptr;
  _face = nullptr;
}

void ZYLSubdOrientationVol::Run() { ZYLSubdOrientationVolRaise(ZYLSubdErrToDo, __LINE__); }

int32_t ZYLSubdOrientationVol::ComputeOrientationFromRay(const ZYLMathPoint&, const ZYLMathPoint&) {
  ZYLSubdOrientationVolRaise(ZYLSubdErrToDo, __LINE__);
}
