/*
 * Counts each reframe request in one process-wide record and then redraws the current window's
 * viewer, so the record is already up to date when drawing starts.
 */
#include "ZYLMockupBase.h"

#include "ZYLApplicationFrame.h"
#include "ZYLPathElement.h"

namespace {

void ZYLMockupBaseRedraw() {
  if (ZYLFrmLayout* layout = ZYLFrmLayout::GetCurrentLayout())
    if (ZYLFrmWindow* window = layout->GetCurrentWindow()) window->GetViewer()->Draw();
}

}  // namespace

ZYLMockupBaseRecord& ZYLMockupBaseRecorded() {
  // Built on first use; ZYLMockupBaseReset assigns over it, so references handed out earlier stay
  // valid.
  static ZYLMockupBaseRecord record;
  return record;
}

void ZYLMockupBaseReset() { ZYLMockupBaseRecorded() = ZYLMockupBaseRecord(); }

void ReframeAllCSO() {
  ++ZYLMockupBaseRecorded()._reframeAllCSO;
  ZYLMockupBaseRedraw();
}

void ReframeOnObject(ZYLBaseUnknown* iObject) {
  ++ZYLMockupBaseRecorded()._reframeOnObject;
  ZYLMockupBaseRecorded()._lastObject = iObject;
  ZYLMockupBaseRedraw();
}

ZYLPathElement* GetPathElement(ZYLBaseUnknown* iObject) { return iObject ? new ZYLPathElement(iObject) : nullptr; }
