// Marking what a change under way touches, and reading it back.
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLCXTouchSource = ZYLCX_SOURCE("SmartDuplicate");

}  // namespace

void ZYLCXTopology::Touch(ZYLBody* body) {
  if (!body) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCXTouchSource, 280);
  auto* cxBody = dynamic_cast<ZYLCXBody*>(body->GetImpl());
  // The scan that follows climbs the links of the object's active body, so body has to be made
  // active first; a failure raises before anything is touched.
  if (!cxBody || !MakeUpwardLinksUnderBody(cxBody)) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCXTouchSource, 286);
  Up(ScanAll, ActionTouch, nullptr, nullptr);
}

unsigned char ZYLCXTopology::IsTouched() {
  if (ZYLKRNObject::IsTouched()) return 1;
  ZYLCXFace* face = CastToFace();
  ZYLSubdFace* subd = face ? face->GetSubdFace() : nullptr;
  if (!subd || subd->IsTouched() != ZYLSubdTrue) return 0;
  // Storing the answer on the face lets the next call return at the first test without asking the
  // subdivision face again.
  SetTouched(1);
  return 1;
}
