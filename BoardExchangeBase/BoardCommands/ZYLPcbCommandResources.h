// What the board commands' dialogs share:
// - resource names: level 0 is the class's own name, a higher level the
//   base class's answer one level down (the class names up the base's
//   chain);
// - the father of their boxes, the frame's main window, is
//   ZYLPCBMainWindow (ZYLPCBCommandSupport.h);
// - the row of a label and its control in a frame: both on horizontal
//   tabulation 0, the label on vertical tabulation 0 and the control on 1.
#ifndef ZYLPcbCommandResources_h
#define ZYLPcbCommandResources_h

#include "ZYLBaseUnknown.h"
#include "ZYLDlgWidgets.h"

inline const char* ZYLPcbResourceName(const char* iOwn, const ZYLMetaClass* iBase, int iLevel) {
  if (iLevel <= 0) return iOwn;
  const ZYLMetaClass* meta = iBase;
  for (int level = 1; meta && level < iLevel; ++level) meta = meta->GetMetaObjectOfBaseClass();
  return meta ? meta->IsA() : nullptr;
}

inline void ZYLPcbLabelRow(ZYLDlgFrame* iFrame, ZYLDialog* iLabel, ZYLDialog* iControl) {
  constexpr int kAttachTabulation = 1;
  iFrame->SetHorizontalAttachment(0, kAttachTabulation, {iLabel, iControl});
  iFrame->SetVerticalAttachment(0, kAttachTabulation, {iLabel});
  iFrame->SetVerticalAttachment(1, kAttachTabulation, {iControl});
}

#endif
