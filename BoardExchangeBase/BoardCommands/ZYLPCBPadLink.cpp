/*
 * Makes a pad the shape of a board object, starting either from the current selection or from a
 * dialog agent's pick. Both entry points first settle which product receives the pad, the edited
 * one or the given root, and then go through ZYLPCBAssoPadAndBehaviour, the one place where the
 * link is made. That function leaves an object that already has a pad untouched, so repeating a
 * command does no harm. The board dress follows only a successful link, since it reads the part
 * back from the representation that now holds the pad.
 */
#include "ZYLPCBPadLink.h"

#include "ZYLApplicationFrame.h"
#include "ZYLBoardServices.h"
#include "ZYLIGraphicProperties.h"
#include "ZYLIModelEvents.h"
#include "ZYLIPcbRepresentation.h"
#include "ZYLModelNotifications.h"
#include "ZYLPCBCommandSupport.h"
#include "ZYLPathElementAgent.h"
#include "ZYLPcbBoardShapes.h"
#include "ZYLPcbObjectImpl.h"
#include "ZYLPcbShapeAccess.h"

namespace {

constexpr const char* kPadType = "ZYLMOPad";
constexpr const char* kNoAdhesionMessage = "ERR_1001";
constexpr const char* kNoAdhesionTitle = "NoAdhesion";
// The board colour of a linked pad.
constexpr unsigned int kBoardRed = 0;
constexpr unsigned int kBoardGreen = 128;
constexpr unsigned int kBoardBlue = 0;

// The product element of a path, empty when none.
ZYLIProduct_var ProductOf(ZYLPathElement* iPath) {
  if (!iPath) return ZYLIProduct_var();
  return ZYLIProduct_var(ZYLBaseUnknown_var(iPath->FindElement(ZYLIProduct::ClassId()), ZYLAdopt));
}

ZYLMOPad_var PadOf(ZYLPathElement* iPath) {
  if (!iPath) return ZYLMOPad_var();
  return ZYLMOPad_var(ZYLBaseUnknown_var(iPath->FindElement(ZYLMOPad::ClassId()), ZYLAdopt));
}

// The board object's representation: of the reference product for a
// product, else of the object itself.
ZYLIPcbRepresentation_var RepresentationOf(const ZYLISpecObject_var& iObject) {
  if (ZYLIProduct_var product(iObject); product)
    return ZYLIPcbRepresentation_var(ZYLPcbReferenceOf(product));
  return ZYLIPcbRepresentation_var(iObject);
}

// The board dress: the board colour between the extensions and the
// notification.
void DressBoard(const ZYLIPcbRepresentation_var& iShape, const ZYLMOPad_var& iPad) {
  // GetPad fills both handles, but only the part is needed here; the pad to colour is the one the
  // caller has just linked.
  ZYLMOPart_var part;
  ZYLMOPad_var linked;
  iShape->GetPad(part, linked);
  ZYLPCBExtendHolesAndPockets(part);
  ZYLPCBColourBoardPad(iPad);
  // The notification and the part update come last, so that whoever reacts to them finds the
  // extensions and the colour already in place.
  ZYLPCBPadChanged(iPad, part);
}

}  // namespace

void ZYLPCBExtendHolesAndPockets(const ZYLMOPart_var& iPart) {
  const ZYLISpecObject_var partFeature = iPart ? ZYLPcbPartFeature(iPart) : ZYLISpecObject_var();
  // Pockets are asked for the same hole interface as holes, and a feature that does not answer it
  // is passed over.
  for (const char* type : {"ZYLMOHole", "ZYLMOPocket"})
    for (const ZYLISpecObject_var& feature : ZYLPcbDescendants(partFeature, type))
      if (ZYLIPcbHole_var hole(feature); hole) hole->CreateExtension();
}

void ZYLPCBColourPad(const ZYLMOPad_var& iPad, unsigned int iRed, unsigned int iGreen, unsigned int iBlue) {
  // A pad that does not answer the mesh graphic interface keeps its colour, and the caller is not
  // told.
  if (ZYLIMeshGraphicProperties_var mesh(static_cast<ZYLBaseUnknown*>(iPad.Get())); mesh)
    mesh->SetColor(iRed, iGreen, iBlue);
}

void ZYLPCBColourBoardPad(const ZYLMOPad_var& iPad) { ZYLPCBColourPad(iPad, kBoardRed, kBoardGreen, kBoardBlue); }

void ZYLPCBPadChanged(const ZYLMOPad_var& iPad, const ZYLMOPart_var& iPart) {
  ZYLBaseUnknown* padObject = static_cast<ZYLBaseUnknown*>(iPad.Get());
  ZYLBaseUnknown* implementation = padObject ? padObject->GetImpl(0) : nullptr;
  // The change is announced as one of the graphic properties. It needs both the event interface
  // and the implementation object; when either is missing the dispatch is skipped, but the part
  // below is still updated.
  if (ZYLIModelEvents_var events(padObject); events && implementation) {
    ZYLModifyAttribut changed(implementation, ZYLBaseUnknown_var(implementation), ZYLIMeshGraphicProperties::ClassId(), 0,
                              ZYLPathElement());
    events->Dispatch(changed);
  }
  if (iPart) ZYLPcbUpdatePart(iPart);
}

int ZYLPCBPathHasPad(ZYLPathElement* iPath) { return PadOf(iPath) ? 1 : 0; }

int ZYLPCBCountPads(const ZYLIProduct_var& iProduct) {
  if (!iProduct) return 0;
  const ZYLMembersHolder members(ListMembersPCB(iProduct, kPadType));
  return members ? static_cast<int>(members->length()) : 0;
}

int ZYLPCBHasPad(const ZYLISpecObject_var& iObject) {
  const ZYLIPcbRepresentation_var shape = RepresentationOf(iObject);
  if (!shape) return 0;
  ZYLMOPart_var part;
  ZYLMOPad_var pad;
  shape->GetPad(part, pad);
  return pad ? 1 : 0;
}

int ZYLPCBIsItAGoodPad(ZYLPathElement* iPath) {
  const ZYLIProduct_var edited = ZYLPCBEditedProduct();
  // Without an edited product the path is not looked at, so even a null path is accepted here.
  if (!edited) return 1;
  const ZYLIProduct_var picked = ProductOf(iPath);
  // While a product is edited, a path that holds no product is refused just like one from another
  // product.
  if (picked && picked == edited) return 1;
  ZYLPCBCmdTrace(2, "Bad Pad");
  return 0;
}

void ZYLPCBAssoPadAndBehaviour(const ZYLISpecObject_var& iProduct, const ZYLMOPad_var& iPad, ZYLPCBPadDress iDress) {
  const ZYLIPcbRepresentation_var shape = RepresentationOf(iProduct);
  if (!shape || !iPad) return;
  if (ZYLPCBHasPad(iProduct)) {
    ZYLPCBCmdTrace(2, "==========> Deja pris ");
    return;
  }
  // Anything but S_OK ends here, other success codes included, so the dress never touches a pad
  // that was not linked.
  if (shape->AddRepresentationCmp(iPad) != S_OK) return;
  if (iDress == ZYLPCBPadDress::Board) DressBoard(shape, iPad);
}

int ZYLPCBAssoPreselectedPad(const ZYLIProduct_var& iRoot, ZYLPCBPadDress iDress) {
  ZYLPathElement* selected = ZYLPCBSingleSelectedPath();
  // ZYLTrue does not mean that a link was made: it is also the answer when nothing usable is
  // selected.
  if (!selected || !ZYLPCBIsItAGoodPad(selected)) return ZYLTrue;
  // The handle is empty when the selected object is no pad; ZYLPCBAssoPadAndBehaviour then returns
  // at once.
  const ZYLMOPad_var pad = PadOf(selected);
  if (const ZYLIProduct_var edited = ZYLPCBEditedProduct(); edited) {
    ZYLPCBAssoPadAndBehaviour(ZYLISpecObject_var(edited), pad, iDress);
    return ZYLTrue;
  }
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  if (!editor) return ZYLTrue;
  ZYLPathElement active(editor->GetUIActiveObject());
  // The walk starts at the leaf, so the first element handed out below is the one furthest from
  // the root.
  active.InitToLeafElement();
  if (!ZYLISpecObject_var(active.NextFatherElement())) return ZYLFalse;
  ZYLPCBAssoPadAndBehaviour(ZYLISpecObject_var(iRoot), pad, iDress);
  return ZYLTrue;
}

ZYLPCBPickResult ZYLPCBAssoPickedPad(ZYLPathElementAgent* iAgent, const ZYLIProduct_var& iRoot, ZYLPCBPadDress iDress,
                                     ZYLDlgNotify*& ioBox, const char* iBoxName, ZYLDlgStyle iStyle) {
  const ZYLMOPad_var pad(iAgent ? iAgent->GetElementValue() : nullptr);
  // A pad can only come from an agent, so past this line iAgent is known not to be null.
  if (!pad) return ZYLPCBPickNone;
  const ZYLIProduct_var edited = ZYLPCBEditedProduct();
  const ZYLIProduct_var picked = ProductOf(iAgent->GetValue());
  if (edited && picked && edited == picked) {
    ZYLPCBAssoPadAndBehaviour(ZYLISpecObject_var(edited), pad, iDress);
    // The link function reports nothing back, so this result says that the pick was accepted, even
    // if the product had a pad before.
    return ZYLPCBPickLinked;
  }
  if (!edited) {
    ZYLPCBAssoPadAndBehaviour(ZYLISpecObject_var(iRoot), pad, iDress);
    return ZYLPCBPickLinked;
  }
  ZYLPCBShowBox(ioBox, iBoxName, iStyle, BuildMessZYLUni(kNoAdhesionMessage, ZYLPCBErrorMessages),
                BuildMessZYLUni(kNoAdhesionTitle, ZYLPCBErrorMessages));
  iAgent->InitializeAcquisition();
  return ZYLPCBPickRefused;
}
