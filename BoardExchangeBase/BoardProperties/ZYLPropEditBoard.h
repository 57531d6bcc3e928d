// The property pages of a board and of a board's hole: one parameter frame
// per attribute of the object (ListAttributes order), named and labelled
// with the attribute's label from "PCBDictionaryNLS"; DoApply writes every
// frame in slot order. The board page's frames show their label
// (ZYLCkeLabel); the hole page's carry their own apply button
// (ZYLCkeWithApply). The board page's object is the board's reference
// product, the hole page's the hole feature (its attributes come from its
// board extension).
//
// Lifetime: a child of the editor's frame, released by the editor; each
// page holds its own frame table. Failures: an object without attribute
// list gives an empty page whose apply does nothing (the board page traces
// it); what the parameters and frames raise passes on.
#ifndef ZYLPropEditBoard_h
#define ZYLPropEditBoard_h

#include "ZYLDlgWidgets.h"
#include "ZYLIPcbObject.h"
#include "ZYLPropFrameTable.h"

// What both pages are.
class ZYLPropEditAttributes : public ZYLDlgFrame {
  ZYLDeclareClass;

 public:
  ~ZYLPropEditAttributes() override;
  ZYLPropEditAttributes(const ZYLPropEditAttributes&) = delete;
  ZYLPropEditAttributes& operator=(const ZYLPropEditAttributes&) = delete;
  virtual void DoApply();
  ZYLDialog* GetParentDialog() const { return _parent; }
  int GetFrameCount() const { return _frames.Size(); }
  ZYLCkeParamFrame* GetFrame(int iSlot) const { return _frames.At(iSlot); }

 protected:
  ZYLPropEditAttributes(ZYLDialog* iParent, const ZYLString& iName, const ZYLBaseUnknown_var& iObject,
                        ZYLDlgStyle iFrameStyle);
  // Builds the frames (called by the page's constructor).
  void Build();
  ZYLDialog* _parent;
  ZYLIPcbObject_var _object;
  ZYLDlgStyle _frameStyle;
  // Whether an object without attribute list is traced (the board page).
  bool _tellsNoAttribute = true;
  ZYLPropFrameTable _frames;
};

class ZYLPropEditBoard : public ZYLPropEditAttributes {
  ZYLDeclareClass;

 public:
  ZYLPropEditBoard(ZYLDialog* iParent, const ZYLString& iName, const ZYLBaseUnknown_var& iObject);
};

class ZYLPropEditHole : public ZYLPropEditAttributes {
  ZYLDeclareClass;

 public:
  ZYLPropEditHole(ZYLDialog* iParent, const ZYLString& iName, const ZYLBaseUnknown_var& iObject);
  void DoApply() override;
};

#endif
