// libFuzzer target of the geometric container reader: loads the input as a
// container file and, when it loads, evaluates, boxes and writes again every
// object it holds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ZYLCurve.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNStream.h"
#include "ZYLPoint.h"
#include "ZYLSurface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1u << 20) return 0;
  ZYLKRNStream in(data, size);
  ZYLGeoFactoryKRN* factory = nullptr;
  if (ZYLLoadKRNContainer(in, factory) != S_OK) return 0;
  std::vector<ZYLKRNObject*> objects;
  factory->GetContainer()->ListObjects(objects);
  for (ZYLKRNObject* o : objects) {
    // Geometry that loads may still be refused when evaluated (a raised
    // error, not a crash).
    try {
      if (auto* g = dynamic_cast<ZYLGeometricObject*>(o)) {
        ZYLMathBox box;
        g->GetBoundingBox(box);
      }
      if (auto* c = dynamic_cast<ZYLCurve*>(o)) c->Eval(ZYLCrvParam(c->GetLimits().GetLow()));
      if (auto* s = dynamic_cast<ZYLSurface*>(o)) s->EvalNormal(ZYLSurParam(0.5, 0.5));
      if (auto* p = dynamic_cast<ZYLPoint*>(o)) p->GetMathPoint();
    } catch (ZYLErrorException&) {
    }
  }
  ZYLKRNStream out;
  ZYLSaveKRNContainer(factory, out);
  KRNCloseRootContainer(factory);
  return 0;
}
