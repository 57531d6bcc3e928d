/*
 * Builds a page of parameter frames from an object's attribute list and writes them back on apply.
 * The shared base does both; the two derived pages choose a frame style and call Build from their
 * own constructors, once the _frameStyle and _tellsNoAttribute it reads are set. The frame table
 * filled there is what DoApply later writes from.
 */
#include "ZYLPropEditBoard.h"

#include "ZYLBoardPropertiesTrace.h"
#include "ZYLBoardServices.h"
#include "ZYLMetaClass.h"
#include "ZYLPropAccess.h"

#include <memory>
#include <string>

ZYLImplementClassNoCreate(ZYLPropEditAttributes, ZYLDlgFrame, ZYLImplementation, "ZYLNull", "BoardExchangeBase");
ZYLImplementClassNoCreate(ZYLPropEditBoard, ZYLPropEditAttributes, ZYLImplementation, "ZYLNull",
                          "BoardExchangeBase");
ZYLImplementClassNoCreate(ZYLPropEditHole, ZYLPropEditAttributes, ZYLImplementation, "ZYLNull", "BoardExchangeBase");

ZYLPropEditAttributes::ZYLPropEditAttributes(ZYLDialog* iParent, const ZYLString& iName,
                                             const ZYLBaseUnknown_var& iObject, ZYLDlgStyle iFrameStyle)
    : ZYLDlgFrame(iParent, iName, ZYLPropPageStyle), _parent(iParent), _object(iObject), _frameStyle(iFrameStyle) {}

ZYLPropEditAttributes::~ZYLPropEditAttributes() {
  // The frames go before the object whose parameters they edit.
  _frames.Clear();
  _object = NULL_var;
}

void ZYLPropEditAttributes::Build() {
  ZYLListVal<ZYLUnicodeString>* listed = nullptr;
  if (_object) _object->ListAttributes(listed);
  const std::unique_ptr<ZYLListVal<ZYLUnicodeString>> names(listed);
  if (!names) {
    if (_tellsNoAttribute) ZYLPropTrace(1, "Pas d'attribut pour l'objet");
    SetVisibility(ZYLDlgShow);
    return;
  }
  // One slot per attribute, numbered from 1 like the list. A parameter that offers no frame leaves
  // its slot unfilled, so slot and attribute positions stay the same: if the second of three has
  // none, the frames are in slots 1 and 3.
  _frames.Make(names->Size());
  for (int i = 1; i <= names->Size(); ++i) {
    ZYLICkeParm_var parm;
    _object->GetAttribute((*names)[i], parm);
    ZYLPropTrace(1, std::string((*names)[i].ConvertToChar()) + " = " + ZYLPropShown(parm));
    const ZYLString label = BuildLabelName((*names)[i], "PCBDictionaryNLS").ConvertToChar();
    ZYLICkeParamFrame_var editing(parm);
    if (!editing) continue;
    ZYLCkeParamFrame* frame = editing->GetInPanelEdition(nullptr, this, _frameStyle, label);
    frame->SetLabelName(label);
    _frames.Put(i, frame);
  }
  SetVisibility(ZYLDlgShow);
}

void ZYLPropEditAttributes::DoApply() { _frames.Apply(_frames.Size()); }

ZYLPropEditBoard::ZYLPropEditBoard(ZYLDialog* iParent, const ZYLString& iName, const ZYLBaseUnknown_var& iObject)
    : ZYLPropEditAttributes(iParent, iName, iObject, ZYLCkeLabel) {
  Build();
}

ZYLPropEditHole::ZYLPropEditHole(ZYLDialog* iParent, const ZYLString& iName, const ZYLBaseUnknown_var& iObject)
    : ZYLPropEditAttributes(iParent, iName, iObject, ZYLCkeWithApply) {
  // Must come before Build, which reads the flag when the list is missing.
  _tellsNoAttribute = false;
  Build();
}

void ZYLPropEditHole::DoApply() {
  ZYLPropTrace(1, "***********ZYLPropEditHole: DoApply");
  ZYLPropEditAttributes::DoApply();
}
