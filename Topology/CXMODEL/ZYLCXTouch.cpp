// Marking what a change under way touches, and reading it back.
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLCXTouchSource = ZYLCX_SOURCE("SmartDuplicate");

// Whether the subdivision face of face is touched: it has contents of any
// dimension, or one of its loops is touched.
bool ZYLCXTouchSubdFaceTouched(ZYLCXFace* face) {
  ZYLSubdFace* subd = face->GetSubdFace();
  if (!subd) return false;
  if (subd->GetIsoDimContentsCount() > 0 || subd->GetLowerDimContentsCount() > 0 ||
      subd->GetLower2DimContentsCount() > 0)
    return true;
  const ZYLCXLocatedDomains& domains = subd->GetDomains();
  for (int32_t i = 0; i < domains.Size(); ++i)
    if (ZYLCXDomain* domain = domains[i]; domain && domain->CastToLoop() && domain->ZYLKRNObject::IsTouched())
      return true;
  return false;
}

}  // namespace

void ZYLCXTopology::Touch(ZYLBody* body) {
  if (!body) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCXTouchSource, 280);
  auto* cxBody = dynamic_cast<ZYLCXBody*>(body->GetImpl());
  if (!cxBody || !MakeUpwardLinksUnderBody(cxBody)) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCXTouchSource, 286);
  Up(ScanAll, ActionTouch, nullptr, nullptr);
}

unsigned char ZYLCXTopology::IsTouched() {
  if (ZYLKRNObject::IsTouched()) return 1;
  ZYLCXFace* face = CastToFace();
  if (!face || !ZYLCXTouchSubdFaceTouched(face)) return 0;
  SetTouched(1);
  return 1;
}
