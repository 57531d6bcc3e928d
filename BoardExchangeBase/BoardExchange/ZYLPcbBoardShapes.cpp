/*
 * Builds pads, pockets, holes and zones on products through their ZYLIPcbRepresentation, then
 * colours, updates and publishes the results. ZYLPcbRepresentationSteps hands the four board steps
 * out as function pointers, while ZYLPcbBuildComponentShape is called directly. Each step first
 * fetches the product's representation and gives up with E_FAIL without one; the steps that paint
 * then ask that representation for its part and pad. The outline and zone steps also read the root
 * product from the shared ZYLPcbParseContext, and they cope with there being no context. Failures
 * go to the import trace as well as into the returned HRESULT.
 */
#include "ZYLPcbBoardShapes.h"

#include "ZYLPcbActionSupport.h"
#include "ZYLPcbImportTrace.h"
#include "ZYLPcbParseContext.h"

#include "ZYLAsmConstraints.h"
#include "ZYLCkeParm.h"
#include "ZYLICkeParm.h"
#include "ZYLIGraphicProperties.h"
#include "ZYLILinkableObject.h"
#include "ZYLIPcbObject.h"
#include "ZYLIPcbRepresentation.h"
#include "ZYLIPrdDiscipline.h"
#include "ZYLIPrtContainer.h"
#include "ZYLPcbHeightRelations.h"
#include "ZYLPcbShapeAccess.h"
#include "ZYLSpecObject.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

// The type is the exact, case-sensitive text a zone is matched by. The board and component colours
// leave it empty because they go straight to Paint and are not looked up.
struct Colour {
  const char* type;
  unsigned int red, green, blue;
};
// Both Zone and ZYLPcbZoneColour read this table, so a changed or added row affects the painting
// of new zones and the answer given to outside callers alike.
constexpr Colour kZoneColours[] = {
    {"ROUTE_KEEPOUT", 220, 190, 24}, {"ROUTE_OUTLINE", 220, 190, 24}, {"PLACE_OUTLINE", 0, 0, 255},
    {"VIA_KEEPOUT", 255, 128, 0},    {"PLACE_KEEPOUT", 255, 0, 0},    {"OTHER_OUTLINE", 255, 0, 255},
    {"PLACE_REGION", 73, 182, 179},
};
constexpr Colour kBoardColour = {"", 0, 128, 0};
constexpr Colour kComponentColour = {"", 113, 137, 149};

ZYLIPcbRepresentation_var Representation(ZYLBaseUnknown* iProduct, const char* iStep) {
  ZYLIPcbRepresentation_var shape(iProduct);
  // iStep serves the trace text alone. The empty pointer is still returned, so callers must test
  // it before use.
  if (!shape) ZYLPcbImportTrace(0, std::string(iStep) + ": the product has no shape representation");
  return shape;
}

// The product's part and pad; false (traced) without pad.
bool PartAndPad(const ZYLIPcbRepresentation_var& iShape, ZYLMOPart_var& oPart, ZYLMOPad_var& oPad) {
  iShape->GetPad(oPart, oPad);
  if (!oPad) ZYLPcbImportTrace(0, "no pad");
  return bool(oPad);
}

// Colours the pad; false (traced) when it has no graphic properties.
bool Paint(const ZYLMOPad_var& iPad, const Colour& iColour) {
  ZYLIMeshGraphicProperties_var mesh(static_cast<ZYLBaseUnknown*>(iPad.Get()));
  if (!mesh) {
    ZYLPcbImportTrace(0, "the pad has no graphic properties");
    return false;
  }
  mesh->SetColor(iColour.red, iColour.green, iColour.blue);
  return true;
}

// Nothing is returned, so a caller learns of a missing object, attribute or underlying parameter
// through the trace alone, and the step goes on with the old value.
void SetLength(ZYLBaseUnknown* iObject, const char* iName, double iValue) {
  ZYLIPcbObject_var object(iObject);
  ZYLICkeParm_var parameter;
  if (!object || FAILED(object->GetAttribute(iName, parameter)) || !parameter || !parameter->GetParm()) {
    ZYLPcbImportTrace(0, std::string("no parameter ") + iName);
    return;
  }
  parameter->GetParm()->Valuate(iValue);
}

// The board's face connectors, published on the board instance as
// "TopBoard" and "BottomBoard"; a publication that fails is traced.
void MakeConnectors(ZYLIProduct* iBoard, const ZYLIPcbRepresentation_var& iShape) {
  ZYLPcbParseContext* context = ZYLPcbParseContext::Ctx;
  const ZYLIProduct_var root = context ? context->GetRootProduct() : ZYLIProduct_var();
  // The connectors go on the first instance of the board below the root. Without a context the
  // root is empty, no connector is requested, and both sides are traced as failed while the
  // outline step keeps its own result.
  const ZYLIProduct_var instance = ZYLPcbInstanceOf(root, iBoard, false);
  ZYLIPrdObjectPublisher_var publisher(instance);
  for (const char* side : {"Top", "Bottom"}) {
    ZYLISpecObject_var face;
    iShape->GetFsur(side, face);
    ZYLILinkableObject_var linkable(face);
    ZYLBaseUnknown_var connector(
        linkable && instance ? GetKTBConnector(linkable.Get(), instance.Get(), root.Get(), 0) : nullptr, ZYLAdopt);
    const std::string name = std::string(side) + "Board";
    if (!connector || !publisher || publisher->Publish(ZYLUnicodeString(name.c_str()), connector.Get()) != 0)
      ZYLPcbImportTrace(0, "publication failed: " + name);
    else
      ZYLPcbImportTrace(0, "published: " + name);
  }
}

HRESULT BoardOutline(ZYLIProduct* iBoard, ZYLRawColldouble* iOutline, double iThickness) {
  const ZYLIPcbRepresentation_var shape = Representation(iBoard, "AddBoardRepresentation");
  if (!shape) return E_FAIL;
  ZYLPcbParseContext* context = ZYLPcbParseContext::Ctx;
  HRESULT made = E_FAIL;
  // With a path element in the context the board is built from that element and its board
  // counterpart; otherwise the outline is extruded from the z = 0 plane.
  if (context && context->GetPathElement())
    made = shape->AddBoardRepresentation(context->GetPathElement(), context->GetPathElementBoard(), iOutline,
                                         &iThickness);
  else
    made = shape->AddRepresentation(iOutline, ZYLMathPlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1)),
                                    ZYLMathDirection(0, 0, 1), &iThickness);
  ZYLMOPart_var part;
  ZYLMOPad_var pad;
  // A missing pad must not look like success: a failure code from the modeler is kept, but a
  // successful code is replaced by E_FAIL.
  if (!PartAndPad(shape, part, pad)) return FAILED(made) ? made : E_FAIL;
  Paint(pad, kBoardColour);
  ZYLPcbUpdatePart(part);
  if (ZYLIProductInSession_var session(iBoard); session) session->LoadRepresentation(0, 1, 0);
  MakeConnectors(iBoard, shape);
  return made;
}

HRESULT Pocket(ZYLIProduct* iProduct, ZYLRawColldouble* iLoop) {
  const ZYLIPcbRepresentation_var shape = Representation(iProduct, "AddPocket");
  return shape ? shape->AddPocket(iLoop) : E_FAIL;
}

HRESULT Hole(ZYLIProduct* iBoard, double x, double y, double iDiameter, const char* iPlating, const char* iPart) {
  const ZYLIPcbRepresentation_var shape = Representation(iBoard, "AddHole");
  if (!shape) return E_FAIL;
  const HRESULT made = shape->AddHole(ZYLMathPoint(x, y, 0), iDiameter);
  ZYLMOPart_var part;
  ZYLMOPad_var pad;
  shape->GetPad(part, pad);
  if (!part) return E_FAIL;
  // The hole just drilled is the part's current feature.
  const ZYLIPrtPart_var partFeature(ZYLPcbPartFeature(part));
  ZYLSpecObject* current = partFeature ? partFeature->GetCurrentFeature() : nullptr;
  // The current feature counts only if it answers as a hole. With another kind of feature, or
  // none, the pointer is empty and the texts below are not written to a wrong feature.
  const ZYLISpecObject_var hole(current ? ZYLMOHole_var(static_cast<ZYLBaseUnknown*>(current)).Get() : nullptr);
  if (!hole) {
    ZYLPcbImportTrace(0, "AddHole: no new hole");
    return E_FAIL;
  }
  // The results of both calls are ignored, so a hole lacking one of these parameters still counts
  // as made; ZYLPcbSetText traces the gap.
  ZYLPcbSetText(hole.Get(), "ElecSubType", iPlating);
  ZYLPcbSetText(hole.Get(), "ElecCompName", iPart);
  return made;
}

HRESULT Zone(ZYLIProduct* iArea, const char* iType, const char* iSide, ZYLRawColldouble* iLoop, double iStartOffset,
             double iHeight, int iFlat) {
  const ZYLIPcbRepresentation_var shape = Representation(iArea, "AddArea");
  if (!shape) return E_FAIL;
  ZYLPcbParseContext* context = ZYLPcbParseContext::Ctx;
  const ZYLIProduct_var root = context ? context->GetRootProduct() : ZYLIProduct_var();
  // A null side is passed on as an empty text, and the root may be empty when there is no context.
  const HRESULT made = shape->AddZoneRepresentation(iSide ? iSide : "", root, iLoop, iStartOffset, iHeight);
  shape->MakeZoneRepresentation();
  ZYLMOPart_var part;
  ZYLMOPad_var pad;
  if (!PartAndPad(shape, part, pad)) return E_FAIL;
  const std::string type = iType ? iType : "";
  const Colour* colour = nullptr;
  for (const Colour& c : kZoneColours)
    if (type == c.type) colour = &c;
  // An unlisted type, or a pad that cannot be painted, ends the step here with the result of
  // AddZoneRepresentation. The height handling and the part update below are then skipped.
  if (!colour || !Paint(pad, *colour)) return made;
  if (type == "PLACE_KEEPOUT" || type == "OTHER_OUTLINE") {
    // The pad's limits follow the heights, which start from the pad (the
    // file's heights, not the parameters' defaults). A flat zone's
    // relations are let go, its maximum at its start offset's opposite.
    ZYLPcbHeightRelations relations;
    // When the relations cannot be made, the two parameters are at least given the pad's present
    // limits once. ZYLPcbPadLimits yields the end first and the start second, hence the maximum
    // comes from the first value.
    if (FAILED(ZYLPcbTieZoneHeights(iArea, static_cast<ZYLBaseUnknown*>(pad.Get()), relations))) {
      double end = 0, start = 0;
      if (ZYLPcbPadLimits(pad.Get(), end, start)) {
        SetLength(iArea, "ElecHeightMax", end);
        SetLength(iArea, "ElecHeightMin", start);
      }
    }
    if (iFlat) {
      // The relations are deactivated before the maximum is written, so that they no longer tie it
      // to the pad. Either pointer may be null. With a start offset of 1.6, "ElecHeightMax"
      // becomes -1.6.
      for (ZYLCkeRelation* relation : {relations.end, relations.start})
        if (relation) relation->Deactivate();
      SetLength(iArea, "ElecHeightMax", -iStartOffset);
    }
  }
  ZYLPcbUpdatePart(part);
  return made;
}

}  // namespace

// The outputs are written only on a match, so a caller can preset a default colour and keep it
// when false comes back.
bool ZYLPcbZoneColour(const std::string& iType, unsigned int& oRed, unsigned int& oGreen, unsigned int& oBlue) {
  for (const Colour& c : kZoneColours)
    if (iType == c.type) {
      oRed = c.red;
      oGreen = c.green;
      oBlue = c.blue;
      return true;
    }
  return false;
}

// The steps are local to this source, so this table is how other code reaches them. They are plain
// functions without captured state, which keeps the pointers valid for the whole run.
ZYLPcbBoardShapeSteps ZYLPcbRepresentationSteps() {
  ZYLPcbBoardShapeSteps steps;
  steps.boardOutline = &BoardOutline;
  steps.pocket = &Pocket;
  steps.hole = &Hole;
  steps.zone = &Zone;
  return steps;
}

HRESULT ZYLPcbBuildComponentShape(const ZYLIProduct_var& iComponent, const ZYLRawColldouble& iOutline,
                                  const ZYLMathPlane& iPlane, const double iDirection[3], double iHeight) {
  const ZYLIPcbRepresentation_var shape = Representation(iComponent.Get(), "SavePartRepresentation");
  if (!shape) return E_FAIL;
  // AddRepresentation takes a pointer to a modifiable list, so it gets a copy and the caller's
  // const outline stays untouched.
  ZYLRawColldouble outline(iOutline);
  const HRESULT made = shape->AddRepresentation(&outline, iPlane,
                                                ZYLMathDirection(iDirection[0], iDirection[1], iDirection[2]), &iHeight);
  // Unlike the board outline, a failed component shape stops here and no pad is looked for.
  if (FAILED(made)) return made;
  ZYLMOPart_var part;
  ZYLMOPad_var pad;
  // Colour and update are extras: a missing pad or missing graphic properties skips the update,
  // but the component still reports the result of AddRepresentation.
  if (PartAndPad(shape, part, pad) && Paint(pad, kComponentColour)) ZYLPcbUpdatePart(part);
  return made;
}
