#include "ZYLPCBPrismCmd.h"

#include "ZYLPCBPadLink.h"

#include "ZYLPcbBoardShapes.h"
#include "ZYLPcbCommandResources.h"
#include "ZYLPcbHeightRelations.h"
#include "ZYLPcbObjectImpl.h"
#include "ZYLPcbShapeAccess.h"

#include "ZYLApplicationFrame.h"
#include "ZYLICkeParm.h"
#include "ZYLIElecBehaviour.h"
#include "ZYLIGraphicProperties.h"
#include "ZYLIModelEvents.h"
#include "ZYLIPcbRepresentation.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIPrtSketch.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLModelNotifications.h"

#include <memory>
#include <string>

ZYLImplementClass(ZYLPCBPrismCmd, ZYLPrtCreatePadCom, ZYLImplementation, "ZYLNull", "BoardExchangeBase");
ZYLPCBImplementCommandCreator(ZYLPCBPrismCmd);

namespace {

constexpr const char* kAssociationError = "ZYLPCBPrismCmd::~ZYLPCBPrismCmd ***ERROR***";
constexpr double kSignificantSquare = 1e-6;
constexpr int kNewRelationSetUp = 2;
constexpr const char* kCommandTraces = "BOARDEXCHANGE";

// The edited product: the UI-active path's product, else the document's
// first root that is a product.
ZYLIProduct_var EditedOrFirstRoot() {
  if (ZYLIProduct_var edited = ZYLPCBEditedProduct(); edited) return edited;
  ZYLIDocRoots_var roots(ZYLPCBCurrentDocument());
  const std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(roots ? roots->GiveDocRoots() : nullptr);
  for (int i = 1; list && i <= list->Size(); ++i)
    if (ZYLIProduct_var product((*list)[i]); product) return product;
  return ZYLIProduct_var();
}

ZYLICkeParm_var Attribute(const ZYLIPcbObject_var& iObject, const char* iName) {
  ZYLICkeParm_var parameter;
  if (iObject) iObject->GetAttribute(ZYLUnicodeString(iName), parameter);
  return parameter;
}

// d of a limit: its dimension's length, else the distance from the pad's
// sketch origin to the board face iSide; 0 without limit.
double LimitDistance(ZYLMOLimit* iLimit, const ZYLMOPad_var& iPad, const ZYLIPcbRepresentation_var& iBoard,
                     const char* iSide, const char* iMissing) {
  if (!iLimit) {
    ZYLPCBCmdTrace(0, iMissing);
    return 0.0;
  }
  double length = 0.0;
  if (ZYLPcbLimitLength(iLimit, length)) return length;
  ZYLIPad_var pad(static_cast<ZYLBaseUnknown*>(iPad.Get()));
  ZYLIPrtSketch_var sketch(pad ? pad->GetSketch().Get() : nullptr);
  ZYLMathPlane sketchPlane, facePlane;
  ZYLISpecObject_var face;
  if (!sketch || FAILED(sketch->GetPlane(sketchPlane)) || !iBoard ||
      FAILED(iBoard->GetFsur(ZYLUnicodeString(iSide), face)) || !face || !ZYLPcbFacePlane(face, facePlane)) {
    ZYLPCBCmdTrace(0, std::string("ZYLPCBPrismCmd: no face ") + iSide);
    return 0.0;
  }
  return facePlane.Distance(sketchPlane.GetOrigin());
}

// The heights of a keepout zone: its pad's limits tied to them (the board
// modeler's ties, each new relation given the set-up level 2), then the
// first (second) limit's length iFirst (iSecond), where significant, gives
// "ElecHeightMax" ("ElecHeightMin"). Lengths are kept in millimetres, the
// heights' stored unit, as the import keeps them: a length in metres valued
// in that unit would make the tied pad a thousandth as long.
void TieHeights(const ZYLIPcbObject_var& iZone, const ZYLMOPad_var& iPad, double iFirst, double iSecond) {
  ZYLPcbHeightRelations relations;
  ZYLPcbTieZoneHeights(iZone.Get(), static_cast<ZYLBaseUnknown*>(iPad.Get()), relations, kNewRelationSetUp,
                       kCommandTraces);
  if (ZYLICkeParm_var hMax = Attribute(iZone, "ElecHeightMax"); hMax && iFirst * iFirst > kSignificantSquare)
    hMax->Valuate(iFirst);
  if (ZYLICkeParm_var hMin = Attribute(iZone, "ElecHeightMin"); hMin && iSecond * iSecond > kSignificantSquare)
    hMin->Valuate(iSecond);
}

}  // namespace

HRESULT ZYLPCBAssociatePrism() {
  if (ZYLApplicationFrame* frame = ZYLApplicationFrame::GetFrame()) frame->SetBusyCursor(1);
  ZYLPathElement* selected = ZYLPCBSingleSelectedPath();
  ZYLMOPad_var pad(selected ? ZYLBaseUnknown_var(selected->FindElement(IID_ZYLMOPad), ZYLAdopt) : ZYLBaseUnknown_var());
  if (!pad) return S_OK;
  const ZYLIProduct_var edited = EditedOrFirstRoot();
  const ZYLIProduct_var boardProduct = edited ? ZYLPcbReferenceOf(edited) : ZYLIProduct_var();
  const std::string type = ZYLPCBClassType(boardProduct.Get());
  if (type != "ElecBoard" && type != "ElecZone") return S_OK;
  ZYLIPcbRepresentation_var shape(boardProduct);
  if (!shape) return S_OK;
  ZYLMOPart_var part;
  ZYLMOPad_var existing;
  shape->GetPad(part, existing);
  if (existing) {
    ZYLPCBCmdTrace(0, "ZYLPCBPrismCmd: the object has a pad already");
    return S_OK;
  }
  ZYLPCBCmdTrace(0, "Pas encore de Pad");
  // The pad must lie under the edited product (both missing in a part
  // document).
  const ZYLBaseUnknown_var padProduct(selected->FindElement(IID_ZYLIProduct), ZYLAdopt);
  const ZYLIProduct_var activeProduct = ZYLPCBEditedProduct();
  const bool same = padProduct && activeProduct ? padProduct->GetImpl(0) == activeProduct->GetImpl(0)
                                                : !padProduct && !activeProduct;
  if (!same) {
    ZYLPCBCmdTrace(0, "ZYLPCBPrismCmd: the pad lies in another product");
    return S_OK;
  }
  if (shape->AddRepresentationCmp(pad) != S_OK) return S_OK;
  shape->GetPad(part, existing);
  ZYLPCBExtendHolesAndPockets(part);
  if (type == "ElecBoard") {
    ZYLPCBColourBoardPad(pad);
  } else {
    shape->MakeZoneRepresentation();
    const ZYLIPcbObject_var zone(boardProduct);
    ZYLICkeParm_var subType = Attribute(zone, "ElecSubType");
    const std::string zoneType = subType ? subType->Show() : "";
    unsigned int red = 0, green = 0, blue = 0;
    if (ZYLPcbZoneColour(zoneType, red, green, blue)) ZYLPCBColourPad(pad, red, green, blue);
    if (zoneType == "PLACE_KEEPOUT" || zoneType == "OTHER_OUTLINE") {
      ZYLMOLimit_var first, second;
      pad->get_FirstLimit(first.Out());
      pad->get_SecondLimit(second.Out());
      const double d1 = LimitDistance(first, pad, shape, "Top", "Impossible de trouver le limite First");
      const double d2 = LimitDistance(second, pad, shape, "Bottom", "Impossible de trouver le limite Second");
      TieHeights(zone, pad, d1, d2);
    }
  }
  ZYLPCBPadChanged(pad, part);
  return S_OK;
}

ZYLPCBPrismCmd::ZYLPCBPrismCmd() { ZYLPCBCmdTrace(0, "ZYLPCBPrismCmd::ZYLPCBPrismCmd"); }

ZYLPCBPrismCmd::~ZYLPCBPrismCmd() {
  HRESULT status = S_OK;
  // Nothing raised here may leave the destructor.
  try {
    ZYLTry { status = ZYLPCBAssociatePrism(); }
    ZYLCatch(ZYLError, e) {
      status = E_FAIL;
      // Traced "<where> ***ERROR***" with its identifier, catalog and text.
      ZYLDlgNotify* box = nullptr;
      ZYLPCBShowCaughtError(box, e, "ZYLPCBPrismCmd::~ZYLPCBPrismCmd");
      ZYLPCBReleaseBox(box);
      e->Flush();
    }
    ZYLEndTry;
  } catch (...) {
    status = E_FAIL;
    ZYLPCBCmdTrace(2, kAssociationError);
  }
  try {
    ZYLPCBSetBoardContext();
  } catch (...) {
    ZYLPCBCmdTrace(2, "ZYLPCBPrismCmd: the board context could not be set");
  }
  if (ZYLApplicationFrame* frame = ZYLApplicationFrame::GetFrame()) frame->SetBusyCursor(0);
  ZYLPCBCmdTrace(1, std::string("<- ZYLPCBPrismCmd association ") + (status == S_OK ? "S_OK" : "E_FAIL"));
}

const char* ZYLPCBPrismCmd::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPCBPrismCmd";
  return ZYLPrtCreatePadCom::GetResourceFilename(iLevel - 1);
}
