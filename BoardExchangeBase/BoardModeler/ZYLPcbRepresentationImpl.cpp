/*
 * Builds and edits the solid shape of a board or zone product: a pad extruded from an outline
 * sketch in the product's part, with pockets and holes cut into it. A creating call makes a
 * sketch, extrudes it with MakePad and links the pad to the product's behaviour through
 * AddRepresentationCmp. GetPad follows that link back, so pockets, holes and face requests depend
 * on a pad having been linked first. Zones are placed by paths from a common root to the zone's
 * part and to a face of the board, from which CreateSketch derives the sketch plane. Each new
 * pocket or hole is finally handed to the hole extension, which gives it an electrical behaviour.
 */
#include "ZYLPcbRepresentationImpl.h"

#include "ZYL3DWFFactory.h"
#include "ZYLCkeParm.h"
#include "ZYLCkeParmManipulator.h"
#include "ZYLIDatumFactory.h"
#include "ZYLIElecBehaviour.h"
#include "ZYLIGraphicProperties.h"
#include "ZYLIMfGeom.h"
#include "ZYLIModelEvents.h"
#include "ZYLIPcbObject.h"
#include "ZYLPcbObjectImpl.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLIPrtSketch.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLMOShapeFactory.h"
#include "ZYLMathConstants.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"
#include "ZYLModelNotifications.h"
#include "ZYLPCBErrors.h"
#include "ZYLPcbShapeAccess.h"
#include "ZYLPcbTrace.h"
#include "ZYLPlane.h"
#include "ZYLSketchFeature.h"

#include <memory>
#include <string>
#include <vector>

ZYLDefineInterface(ZYLIPcbRepresentation, {0x6b1f2c4e, 0x93a7, 0x4d15, {0xb8, 0x2e, 0x41, 0x7c, 0x0d, 0x5a, 0x9e, 0x63}});
ZYLDefineInterface(ZYLIPcbHole, {0x1d94e7a2, 0x5b38, 0x4c61, {0x9e, 0x07, 0xa3, 0x52, 0xc8, 0x1f, 0x6d, 0xb4}});

// A data extension, so the cached faces and the remembered board path stay with the product object
// from one call to the next.
ZYLImplementClass(ZYLPcbRepresentationImpl, ZYLBaseUnknown, ZYLDataExtension, "ASMPRODUCT", "BoardExchangeBase");
// Bound to board objects only: products a behaviour points back at.
static int ZYLPcbRepresentationPreCond(ZYLBaseUnknown* iObject, const IID* iInterface) {
  // A request that names no interface is refused, since the shared test takes the identifier by
  // reference.
  return iInterface ? ZYLElecProdPreCond(iObject, *iInterface) : 0;
}
ZYLBindInterfaceIf(ZYLIPcbRepresentation, ZYLPcbRepresentationImpl, &ZYLPcbRepresentationPreCond);
ZYLImplementClass(ZYLPcbHoleImpl, ZYLBaseUnknown, ZYLDataExtension, "Pocket", "BoardExchangeBase");
ZYLBindInterface(ZYLIPcbHole, ZYLPcbHoleImpl);

namespace {

// The class declaration above names only "Pocket" as the extended type. This adds "Hole", so that
// AddHole can obtain ZYLIPcbHole from the feature it makes just as AddPocket does.
bool ExtendTheHoles() {
  ZYLPcbHoleImpl::MetaObject()->SetExtensionOf("Hole");
  return true;
}
// Exists only for its initializer, which runs the registration when the library is loaded; the
// attribute silences the unused warning.
[[maybe_unused]] const bool zylHolesExtended = ExtendTheHoles();

// Arcs of CreatePadSketch: an angle whose square exceeds this.
constexpr double ZYLPcbPadSketchArc = 1e-6;
// The others: any angle that differs from 0.0.
constexpr double ZYLPcbAnyArc = 0.0;
// Limit mode given to the first limit of a pocket and the bottom limit of a hole, in place of a
// fixed depth.
constexpr int ZYLPcbUpToLast = 2;
// The values CreateExtension authorizes for "ElecSubType"; its default "NPTH" has to stay among
// them.
const std::vector<std::string> ZYLPcbPlatings = {"PTH", "NPTH"};

// Does not return, so callers need no return after it and may rely on the tested condition from
// there on. The file and line recorded are those of this helper, which leaves the key to tell the
// cases apart.
[[noreturn]] void RaiseBoardError(int iId, const char* iKey) {
  ZYLRaise(new ZYLPCBInternalError(iId, iKey, ZYLPCBErrorCatalog), __FILE__, __LINE__);
}

// Compares the implementation objects, because two interface pointers to one object may have
// different addresses. A null on either side gives false, even when both are null.
bool SameObject(ZYLBaseUnknown* iFirst, ZYLBaseUnknown* iSecond) {
  return iFirst && iSecond && iFirst->GetImpl(0) == iSecond->GetImpl(0);
}

// Deleter of the held paths: they are reference counted, so the holder gives back its reference
// and does not delete them.
void ReleasePath(ZYLPathElement* iPath) {
  if (iPath) iPath->Release();
}

ZYLISpecObject_var FeatureOf(ZYLBaseUnknown* iScripting) {
  return iScripting ? ZYLISpecObject_var(iScripting) : ZYLISpecObject_var();
}

// Drops the status of the search, so an empty result is the only sign of failure. GetPad makes the
// same search itself because it has to return the status.
ZYLISpecObject_var Behaviour(ZYLBaseUnknown* iObject) {
  ZYLISpecObject_var behaviour;
  ZYLIElecInternalServ_var services(iObject);
  if (services) services->GetComportment(behaviour);
  return behaviour;
}

// The plane of the pad's sketch (the part sketch's plane); false without.
bool PadSketchPlane(const ZYLMOPad_var& iPad, ZYLMathPlane& oPlane) {
  ZYLIPad_var pad(static_cast<ZYLBaseUnknown*>(iPad.Get()));
  ZYLIPrtSketch_var sketch(pad ? pad->GetSketch().Get() : nullptr);
  return sketch && SUCCEEDED(sketch->GetPlane(oPlane));
}

// The plane of the pad's top (bottom) face: its sketch plane moved along
// the pad's direction by its end length (against it by its start length),
// facing out of the pad.
bool PadFacePlane(const ZYLMOPad_var& iPad, bool iTop, ZYLMathPlane& oPlane) {
  ZYLIPad_var pad(static_cast<ZYLBaseUnknown*>(iPad.Get()));
  ZYLMathPlane sketch;
  if (!pad || !PadSketchPlane(iPad, sketch)) return false;
  // With a sketch at z = 0, direction (0, 0, 1), end length 1.6 and start length 0, the top plane
  // lies at z = 1.6 facing up and the bottom plane at z = 0 facing down. A direction of no length
  // cannot be normalized and gives false.
  ZYLMathVector direction = pad->GetDirection();
  if (direction.SquareNorm() <= ZYLEpsg) return false;
  direction = direction.GetNormalizedVector();
  if (!iTop) direction = -direction;
  const ZYLMathPoint origin =
      sketch.GetOrigin() + direction * (iTop ? pad->GetEndOffset() : pad->GetStartOffset());
  ZYLMathVector first(sketch.GetFirstDirection());
  // Removes the part of the sketch's first axis that runs along the pad's direction, so the axes
  // stay perpendicular even when the pad does not leave its sketch at a right angle.
  first = (first - direction * (first * direction)).GetNormalizedVector();
  oPlane = ZYLMathPlane(origin, first, (direction ^ first).GetNormalizedVector());
  return true;
}

// A parameter the object does not have is passed over silently. iObject must not be empty, as it
// is used without a test.
void ValuateAttribute(const ZYLIPcbObject_var& iObject, const char* iName, const char* iValue) {
  ZYLICkeParm_var parameter;
  iObject->GetAttribute(ZYLUnicodeString(iName), parameter);
  if (ZYLCkeParm* parm = parameter ? parameter->GetParm() : nullptr; parm) parm->Valuate(iValue);
}

// The plane a plane feature stands for; false for another feature.
bool FeaturePlane(const ZYLISpecObject_var& iFeature, ZYLMathPlane& oPlane) {
  ZYLIMfGeom_var geometry(iFeature);
  std::vector<ZYLGeometry*> objects;
  if (!geometry || FAILED(geometry->GetGeometry(objects))) return false;
  // The first plane among the feature's geometry decides; objects of other kinds are skipped by
  // the cast.
  for (ZYLGeometry* object : objects)
    if (auto* plane = dynamic_cast<ZYLPlane*>(object); plane) {
      oPlane = ZYLMathPlane(plane->GetOrigin(), plane->GetFirstDirection(), plane->GetSecondDirection());
      return true;
    }
  return false;
}

void SetPadColour(const ZYLMOPad_var& iPad) {
  ZYLIMeshGraphicProperties_var mesh(static_cast<ZYLBaseUnknown*>(iPad.Get()));
  if (mesh) mesh->SetColor(0, 128, 0);
}

}  // namespace

// The deleter is a plain function pointer, so it has to be given here: a unique_ptr of this type
// has no default constructor.
ZYLPcbRepresentationImpl::ZYLPcbRepresentationImpl() : _BoardPath(nullptr, &ReleasePath) {}

ZYLPcbRepresentationImpl::~ZYLPcbRepresentationImpl() = default;

// A missing part raises an error, while a refused plane or sketch returns null, so callers have to
// handle both.
ZYLMOSketch* CreatePadSketch(ZYLIProduct* iProduct, ZYLMathPlane iPlane, ZYLRawColldouble* iOutline) {
  ZYLBaseUnknown_var shape;
  ZYLPcbDefaultShape(ZYLIProduct_var(iProduct), shape);
  const ZYLMOPart_var part(shape);
  if (!part) {
    ZYLPcbTraceLine(2, "Part Not Found ....");
    RaiseBoardError(1, "NoPart");
  }
  // The sketch stands on a plane feature "RefPlane" of the plane.
  const ZYLBaseUnknown_var container = ZYLPcbPartContainer(part);
  ZYLI3DWFFactory_var planes(container);
  const ZYLISpecObject_var support =
      planes ? planes->CreatePlane(iPlane, ZYLUnicodeString(ZYL3DWFPlaneType)) : ZYLISpecObject_var();
  ZYLISketchFactory_var sketches(container);
  if (!support || !sketches) return nullptr;
  const ZYLISpecObject_var sketch = sketches->CreateSketch(support, 0);
  if (!sketch) return nullptr;
  ZYLPcbDrawOutline(sketch, iOutline, ZYLPcbPadSketchArc);
  ZYLMOSketch_var scripting(sketch.Get());
  ZYLMOSketch* result = scripting.Get();
  // The local smart pointer drops its reference on return; this extra one keeps the sketch alive
  // for the caller, who must adopt or release it.
  if (result) result->AddRef();
  return result;
}

// Works in two steps: the "Default" shape gives the part, then the relation of the product's
// behaviour gives the pad. Without a shape neither output is written, and oPad is written only
// when a behaviour is found, so callers pass empty variables and test these as well as the status.
// The status is that of the last search made.
HRESULT ZYLPcbRepresentationImpl::GetPad(ZYLMOPart_var& oPart, ZYLMOPad_var& oPad) {
  ZYLBaseUnknown_var shape;
  HRESULT status = ZYLPcbDefaultShape(ZYLIProduct_var(GetImpl(0)), shape);
  if (!shape) {
    ZYLPcbTraceLine(2, "Shape Not Found ....");
    return status;
  }
  oPart = ZYLMOPart_var(shape);
  if (!oPart) {
    ZYLPcbTraceLine(2, "Part Not Found ....");
    RaiseBoardError(1, "NoPart");
  }
  ZYLISpecObject_var behaviour;
  ZYLIElecInternalServ_var services(GetImpl(0));
  status = services ? services->GetComportment(behaviour) : E_FAIL;
  if (ZYLIElectricalBase_var base(behaviour); base) {
    ZYLBaseUnknown_var target;
    status = base->ScanRelation(ZYLUnicodeString(ZYLElecRepresentationRelation), 0, target);
    oPad = ZYLMOPad_var(target);
  }
  return status;
}

// Keeps the rule of one pad per product: a second link raises an error. A product without
// behaviour returns S_OK with nothing linked, and GetPad will then find no pad.
HRESULT ZYLPcbRepresentationImpl::AddRepresentationCmp(ZYLMOPad_var iPad) {
  ZYLMOPart_var part;
  ZYLMOPad_var existing;
  GetPad(part, existing);
  if (existing) {
    ZYLPcbTraceLine(2, "ComportmentAlreadyExists ....");
    RaiseBoardError(1, "ComportmentAlreadyExists");
  }
  ZYLIElectricalBase_var base(Behaviour(GetImpl(0)));
  if (!base) return S_OK;
  return base->CreateRelation(ZYLUnicodeString(ZYLElecRepresentationRelation), FeatureOf(iPad.Get()));
}

HRESULT ZYLPcbRepresentationImpl::MakePad(const ZYLMOPart_var& iPart, const ZYLISpecObject_var& iSketch,
                                          double iHeight, ZYLMOPad_var& oPad) {
  // Cleared first, so that a failing return never leaves the caller with an earlier pad.
  oPad = ZYLMOPad_var();
  ZYLMOShapeFactory_var factory(ZYLPcbPartFeature(iPart));
  ZYLMOSketch_var sketch(iSketch.Get());
  if (!factory || !sketch) return E_FAIL;
  // Only sketch and height are given here; direction and start offset are adjusted by the callers
  // afterwards.
  const HRESULT made = factory->AddNewPad(sketch, iHeight, oPad.Out());
  // A pad the part refused: nothing is linked to an empty pad.
  if (FAILED(made) || !oPad) {
    ZYLPcbTraceLine(0, "Pad creation failed");
    oPad = ZYLMOPad_var();
    return E_FAIL;
  }
  ZYLPcbTraceLine(0, "Pad created");
  return S_OK;
}

HRESULT ZYLPcbRepresentationImpl::AddRepresentation(ZYLRawColldouble* iOutline, ZYLMathPlane iPlane,
                                                    ZYLMathDirection iDirection, double* iThickness) {
  ZYLMOPart_var part;
  ZYLMOPad_var pad;
  GetPad(part, pad);
  // All inputs are checked before the sketch is made, so a rejected call leaves no new feature in
  // the part.
  if (pad) RaiseBoardError(1, "PadAlreadyExists");
  const ZYLMathVector direction(iDirection);
  if (direction.SquareNorm() <= ZYLEpsg || !direction.IsParallel(ZYLMathVector(iPlane.GetNormal()), ZYLSqrtEpsg))
    RaiseBoardError(2, "BadDirection");
  // Written as a negated comparison so that a thickness that is not a number is refused along with
  // zero and negative ones.
  if (!iThickness || !(*iThickness > ZYLEpsg)) RaiseBoardError(3, "BadThickness");

  // Adopting takes over the reference CreatePadSketch added for its caller; counting another one
  // would keep the sketch from ever being freed.
  ZYLMOSketch_var sketch(CreatePadSketch(ZYLIProduct_var(GetImpl(0)), iPlane, iOutline), ZYLAdopt);
  GetPad(part, pad);
  if (!part) return E_FAIL;
  if (FAILED(MakePad(part, FeatureOf(sketch.Get()), *iThickness, pad))) return E_FAIL;
  sketch = ZYLMOSketch_var();
  ZYLIPad_var feature(static_cast<ZYLBaseUnknown*>(pad.Get()));
  // The direction was checked to be parallel to the plane's normal, so the sign of the product
  // settles the side. For a pad along (0, 0, 1) and a wanted direction of (0, 0, -1) it is
  // negative and the pad is turned over.
  if (feature && feature->GetDirection() * direction < ZYLEpsg) feature->ReverseDirection();
  ZYLPcbUpdatePart(part);
  const HRESULT linked = AddRepresentationCmp(pad);
  if (FAILED(linked)) return linked;
  SetPadColour(pad);
  return ZYLPcbUpdatePart(part);
}

HRESULT ZYLPcbRepresentationImpl::AddBoardRepresentation(ZYLPathElement* iPlanePath, ZYLPathElement* iBoardPath,
                                                         ZYLRawColldouble* iOutline, double* iThickness) {
  if (iBoardPath) {
    auto* copy = new ZYLPathElement(*iBoardPath);
    // Works on a copy, so the caller's path stays whole. A path of root, board instance and part
    // is cut back to the root, the beginning CreatePathElements later gives to both of its paths;
    // the size test stops the loop on a shorter path.
    for (int i = 0; i < 2 && copy->GetSize() > 0; ++i) copy->RemoveElement(copy->GetLeaf());
    _BoardPath.reset(copy);
  }
  ZYLISketch_var sketch;
  // CreateSketch takes the path that ends at the plane first and the path that ends in the
  // receiving part second. Here the board is the receiver, so its path goes in the place of the
  // zone's.
  HRESULT status = CreateSketch(iPlanePath, iBoardPath, sketch);
  if (FAILED(status) || !sketch) return E_FAIL;
  ZYLPcbDrawOutline(ZYLISpecObject_var(sketch), iOutline, ZYLPcbAnyArc);
  ZYLMOPart_var part;
  ZYLMOPad_var pad;
  GetPad(part, pad);
  if (!part || !iThickness) return E_FAIL;
  if (FAILED(MakePad(part, ZYLISpecObject_var(sketch), *iThickness, pad))) return E_FAIL;
  // With no start offset the board begins exactly on its sketch plane.
  if (ZYLIPad_var feature(static_cast<ZYLBaseUnknown*>(pad.Get())); feature) feature->ModifyStartOffset(0.0);
  status = AddRepresentationCmp(pad);
  ZYLPcbUpdatePart(part);
  return status;
}

// Both paths begin with the same elements, the remembered board path or else the root, so that the
// board's face can be located as seen from the zone. Each is returned with a reference the caller
// must release. If the zone or the board is not found under the root, the status is S_OK and the
// paths hold only that beginning.
HRESULT ZYLPcbRepresentationImpl::CreatePathElements(ZYLUnicodeString iSide, ZYLIProduct_var iRoot,
                                                     ZYLPathElement*& oZonePath, ZYLPathElement*& oBoardPath) {
  oZonePath = _BoardPath ? new ZYLPathElement(*_BoardPath) : new ZYLPathElement(iRoot ? iRoot->GetImpl(0) : nullptr);
  oBoardPath = _BoardPath ? new ZYLPathElement(*_BoardPath) : new ZYLPathElement(iRoot ? iRoot->GetImpl(0) : nullptr);
  if (!iRoot) return S_OK;
  const ZYLIProduct_var own(GetImpl(0));
  ZYLIProduct_var zone, board;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(iRoot->GetChildren("ZYLIProduct"));
  // These lists count from 1. If several instances match, the last one found is used.
  for (int i = 1; children && i <= children->Size(); ++i) {
    const ZYLIProduct_var child((*children)[i]);
    const ZYLIProduct_var reference = ZYLPcbReferenceOf(child);
    if (!reference) continue;
    // The children are instances while this extension sits on the reference product, so the
    // references are compared. The zone is recognized before the board test, so it can never be
    // taken for the board as well.
    if (SameObject(reference, own)) {
      ZYLPcbTraceLine(0, "Find Product Zone Instance");
      zone = child;
      continue;
    }
    ZYLIPcbObject_var object(reference);
    ZYLUnicodeString type;
    if (object && SUCCEEDED(object->GetClassType(type)) && std::string(type.ConvertToChar()) == "ElecBoard")
      board = child;
  }
  if (!zone || !board) return S_OK;
  // Elements are added from the root downwards; the zone path ends with the zone's part, whose
  // container receives the sketch.
  oZonePath->AddChildElement(zone->GetImpl(0));
  ZYLMOPart_var zonePart;
  ZYLMOPad_var zonePad;
  const HRESULT status = GetPad(zonePart, zonePad);
  if (zonePart) oZonePath->AddChildElement(ZYLPcbPartFeature(zonePart).Get());
  oBoardPath->AddChildElement(board->GetImpl(0));
  ZYLIPcbRepresentation_var boardShape(ZYLPcbReferenceOf(board));
  ZYLMOPart_var boardPart;
  ZYLMOPad_var boardPad;
  if (boardShape) boardShape->GetPad(boardPart, boardPad);
  if (boardPart) {
    oBoardPath->AddChildElement(ZYLPcbPartFeature(boardPart).Get());
    // The part's main body, that holds the pad.
    ZYLIPrtContainer_var container(ZYLPcbPartContainer(boardPart));
    ZYLIPrtPart_var prt = container ? container->GetPrtPart() : ZYLIPrtPart_var();
    ZYLIMechanicalTool_var body = prt ? prt->GetMainTool() : ZYLIMechanicalTool_var();
    if (body) oBoardPath->AddChildElement(body.Get());
  }
  if (boardPad) {
    // The pad has to come directly before the face: CreateSketch looks for it in the last place
    // but one to learn the board's direction.
    oBoardPath->AddChildElement(FeatureOf(boardPad.Get()).Get());
    ZYLISpecObject_var face;
    const std::string side = iSide.ConvertToChar();
    // Translates the spelling of the zone's side into the one GetFsur knows; whatever is not
    // "BOTTOM" counts as top. boardShape cannot be empty here, since only its GetPad can have
    // filled boardPad.
    boardShape->GetFsur(ZYLUnicodeString(side == "BOTTOM" ? "Bottom" : "Top"), face);
    if (face) oBoardPath->AddChildElement(face.Get());
  }
  return status;
}

// Takes the plane from the leaf of the first path and puts the sketch into the container of the
// second path's leaf. The plane comes from a datum made from both paths, or failing that from the
// leaf itself; if neither gives a plane the result is E_FAIL and oSketch stays empty.
HRESULT ZYLPcbRepresentationImpl::CreateSketch(ZYLPathElement* iBoardPath, ZYLPathElement* iZonePath,
                                               ZYLISketch_var& oSketch) {
  oSketch = ZYLISketch_var();
  if (!iBoardPath) ZYLPcbTraceLine(2, "Pathboard == NULL");
  if (!iZonePath) ZYLPcbTraceLine(2, "PathZone == NULL");
  if (!iBoardPath || !iZonePath) return E_FAIL;
  // The sketch's container: the zone path's leaf's (a part feature, or a
  // feature of a part).
  const ZYLISpecObject_var leaf(iZonePath->GetLeaf());
  const ZYLBaseUnknown_var container = leaf ? leaf->GetFeatContainer() : ZYLBaseUnknown_var();
  // The plane: a datum of the zone's part standing for the board path's
  // leaf (the board's face) as seen from the zone; the datum holds no
  // result body, its plane is its geometry.
  ZYLISpecObject_var support(iBoardPath->GetLeaf());
  ZYLMathPlane plane;
  bool found = false;
  ZYLISpecObject_var firstFeature;
  // Passes over the product instances at the head of the path, because the datum has to be made in
  // the container of a part's feature.
  for (int i = 1; !firstFeature && i <= iZonePath->GetSize(); ++i) {
    ZYLBaseUnknown* element = iZonePath->GetElement(i);
    if (element && !ZYLIProduct_var(element)) firstFeature = ZYLISpecObject_var(element);
  }
  ZYLIDatumFactory_var datums(firstFeature ? firstFeature->GetFeatContainer() : ZYLBaseUnknown_var());
  const ZYLISpecObject_var datum =
      datums ? datums->CreateDatumFromPaths(iZonePath, iBoardPath) : ZYLISpecObject_var();
  if (datum) found = FeaturePlane(datum, plane);
  // The sketch lies on the plane it was made from.
  if (found) support = datum;
  // Else the leaf itself as the plane (a plane feature).
  if (!found) ZYLPcbTraceLine(2, "feature plane NULL");
  if (!found && support) found = FeaturePlane(support, plane);
  if (!found || !container) return E_FAIL;
  // The face's plane faces out of the board; the sketch takes the side of
  // the plane's own surface, the board pad's direction: a face facing
  // against it (the bottom) turns its normal over, so that a zone's loop
  // is drawn in the board's x and y and a reversed pad leaves the board.
  ZYLMathVector normal(plane.GetNormal());
  // At least two elements are needed for a place before the leaf. When that element is no pad, the
  // normal is kept as it is.
  if (iBoardPath->GetSize() >= 2) {
    ZYLIPad_var boardPad(iBoardPath->GetElement(iBoardPath->GetSize() - 1));
    ZYLMathPlane face;
    const ZYLISpecObject_var leaf(iBoardPath->GetLeaf());
    if (boardPad && leaf && FeaturePlane(leaf, face) &&
        ZYLMathVector(face.GetNormal()) * boardPad->GetDirection() < 0)
      normal = -normal;
  }
  // Axes are built so that equal normals give equal axes. For a normal of (1, 0, 0) the first axis
  // is (0, 1, 0) and the second (0, 0, 1). A normal along z makes the first product vanish, so x
  // is used instead: (0, 0, 1) gives the axes x and y, whereas (0, 0, -1) would give x and -y and
  // mirror the outline.
  const ZYLMathVector z(0, 0, 1), x(1, 0, 0);
  ZYLMathVector first = z ^ normal, second;
  if (first.Norm() > ZYLSqrtEpsg) {
    first = first.GetNormalizedVector();
    second = (normal ^ first).GetNormalizedVector();
  } else {
    second = (normal ^ x).GetNormalizedVector();
    first = (second ^ normal).GetNormalizedVector();
  }
  // The foot of the absolute origin on the plane, so outline coordinates do not depend on where
  // the plane feature has its own origin. On a level plane at z = 1.6 facing up, the outline point
  // (10, 5) lies at (10, 5, 1.6).
  const ZYLMathPoint origin = plane.Project(ZYLMathPoint(0, 0, 0));
  const ZYLISpecObject_var sketch = ZYLPcbSketchOnPlane(container, ZYLMathPlane(origin, first, second), support);
  oSketch = ZYLISketch_var(sketch);
  return oSketch ? S_OK : E_FAIL;
}

HRESULT ZYLPcbRepresentationImpl::AddZoneRepresentation(ZYLUnicodeString iSide, ZYLIProduct_var iRoot,
                                                        ZYLRawColldouble* iOutline, double iStartOffset,
                                                        double iHeight) {
  ZYLPathElement* zonePath = nullptr;
  ZYLPathElement* boardPath = nullptr;
  CreatePathElements(iSide, iRoot, zonePath, boardPath);
  // Both paths are held before anything can fail, so their references are given back on each way
  // out, including a raised error.
  const std::unique_ptr<ZYLPathElement, void (*)(ZYLPathElement*)> zoneHeld(zonePath, &ReleasePath);
  const std::unique_ptr<ZYLPathElement, void (*)(ZYLPathElement*)> boardHeld(boardPath, &ReleasePath);
  ZYLISketch_var sketch;
  if (FAILED(CreateSketch(boardPath, zonePath, sketch)) || !sketch) return E_FAIL;
  ZYLPcbDrawOutline(ZYLISpecObject_var(sketch), iOutline, ZYLPcbAnyArc);
  ZYLMOPart_var part;
  ZYLMOPad_var pad;
  GetPad(part, pad);
  if (!part) return E_FAIL;
  if (FAILED(MakePad(part, ZYLISpecObject_var(sketch), iHeight, pad))) return E_FAIL;
  if (ZYLIPad_var feature(static_cast<ZYLBaseUnknown*>(pad.Get())); feature) {
    feature->ModifyStartOffset(iStartOffset);
    // For a bottom zone CreateSketch has turned the normal towards the board, so an unturned pad
    // would grow into it. After the reversal, a zone of height 3 without start offset on a bottom
    // face at z = 0 fills z = 0 to z = -3.
    if (std::string(iSide.ConvertToChar()) == "BOTTOM") feature->ReverseDirection();
  }
  const HRESULT status = AddRepresentationCmp(pad);
  ZYLPcbUpdatePart(part);
  return status;
}

// Changes nothing when no pad is linked and then returns the status of the search. Otherwise it
// dispatches a modification event naming this product on the part feature, before the part is
// updated.
HRESULT ZYLPcbRepresentationImpl::MakeZoneRepresentation() {
  ZYLMOPart_var part;
  ZYLMOPad_var pad;
  const HRESULT status = GetPad(part, pad);
  if (!pad) return status;
  if (ZYLIMeshGraphicProperties_var mesh(static_cast<ZYLBaseUnknown*>(pad.Get())); mesh) mesh->SetValue(0);
  if (ZYLIModelEvents_var events(ZYLPcbPartFeature(part)); events) {
    ZYLModify modify(GetImpl(0));
    events->Dispatch(modify);
  }
  ZYLPcbUpdatePart(part);
  return status;
}

void ZYLPcbRepresentationImpl::FillFaceCache(const ZYLMOPart_var& iPart, const ZYLMOPad_var& iPad) {
  // The three members count as one set: if one is missing, all are made again, so a face that
  // could not be created is tried again on the next request.
  if (_TopFace && _BottomFace && _PartFactory) return;
  if (!iPad) return;
  const ZYLBaseUnknown_var container = ZYLPcbPartContainer(iPart);
  ZYLIMfBRepFactory_var factory(container);
  const ZYLISpecObject_var pad = FeatureOf(iPad.Get());
  if (!factory || !pad) return;
  ZYLPcbTraceLine(0, "La fsur n'existe pas : on la cree ");
  // The face features are identified by the pad's name and the key of the top or bottom face, so
  // the name is read from the pad and not assumed.
  const std::string name = pad->GetName().ConvertToChar();
  auto face = [&](const char* iKey) {
    const std::string text = ZYLMfPrintable(ZYLMfBRepName{"Face", name, iKey, 1, name});
    return factory->CreateBRepFeature(ZYLUnicodeString(text.c_str()), MfPermanentBody);
  };
  _PartFactory = container;
  _TopFace = face(MfKeyTop);
  _BottomFace = face(MfKeyBottom);
}

// Draws the outline on the pad's top face and cuts from there. A missing pad raises an error,
// whereas a missing outline or a refused feature returns E_FAIL.
HRESULT ZYLPcbRepresentationImpl::AddPocket(ZYLRawColldouble* iOutline) {
  ZYLMOPart_var part;
  ZYLMOPad_var pad;
  GetPad(part, pad);
  if (!pad) RaiseBoardError(1, "NoPad");
  // No outline: nothing to cut.
  if (!iOutline) {
    ZYLPcbTraceLine(2, "Liste NULL");
    return E_FAIL;
  }
  FillFaceCache(part, pad);
  ZYLMathPlane top;
  if (!PadFacePlane(pad, true, top)) return E_FAIL;
  // The cut-out's loop is drawn in the axes of the pad's own sketch: on a
  // pad that leaves its sketch against the sketch's normal (a bottom
  // zone), the top face's plane is turned over to them and the pocket cut
  // the other way.
  ZYLMathPlane own;
  // For a bottom zone whose sketch faces (0, 0, 1) and whose pad runs along (0, 0, -1), the top
  // face also faces (0, 0, -1). The product is -1, so the sketch's axes are used and the prism is
  // reversed below; a pad along its sketch normal gives 1 and keeps the face's own axes.
  const bool against = PadSketchPlane(pad, own) && ZYLMathVector(top.GetNormal()) * ZYLMathVector(own.GetNormal()) < 0;
  if (against) top = ZYLMathPlane(top.GetOrigin(), own.GetFirstDirection(), own.GetSecondDirection());
  const ZYLISpecObject_var sketch = ZYLPcbSketchOnPlane(_PartFactory, top, _TopFace);
  if (!sketch) return E_FAIL;
  ZYLPcbDrawOutline(sketch, iOutline, ZYLPcbAnyArc);
  ZYLIPrtFactory_var factory(_PartFactory);
  const ZYLISpecObject_var pocket = factory ? factory->CreatePocket(sketch) : ZYLISpecObject_var();
  if (!pocket) return E_FAIL;
  if (ZYLIPrism_var prism(pocket); prism && against) prism->ReverseDirection();
  ZYLMOPocket_var scripting(pocket.Get());
  ZYLMOLimit_var limit;
  if (scripting && SUCCEEDED(scripting->get_FirstLimit(limit.Out())) && limit) limit->put_LimitMode(ZYLPcbUpToLast);
  // The pocket is updated after its direction and limit are set, then the part, and only then is
  // the behaviour added to it.
  pocket->Update();
  ZYLPcbUpdatePart(part);
  ZYLIPcbHole_var hole(pocket);
  return hole ? hole->CreateExtension() : E_FAIL;
}

HRESULT ZYLPcbRepresentationImpl::AddHole(ZYLMathPoint iCentre, double iDiameter) {
  // Tested before the product is read, so a bad diameter is reported even on a board without a
  // pad; a value that is not a number fails the comparison too.
  if (!(iDiameter > ZYLEpsg)) RaiseBoardError(2, "BadDiameter");
  ZYLMOPart_var part;
  ZYLMOPad_var pad;
  GetPad(part, pad);
  if (!pad) RaiseBoardError(1, "NoPad");
  FillFaceCache(part, pad);
  ZYLMathPlane plane;
  if (!PadSketchPlane(pad, plane)) return E_FAIL;
  // The centre is read in the axes of the pad's sketch and its z is ignored. With the sketch's
  // origin at (100, 0, 0) and axes along x and y, a centre of (10, 5) becomes the point (110, 5,
  // 0). The point lies on the sketch plane, while the top face is given to the factory as the
  // support.
  const ZYLMathPoint point = plane.GetOrigin() + ZYLMathVector(plane.GetFirstDirection()) * iCentre.GetX() +
                             ZYLMathVector(plane.GetSecondDirection()) * iCentre.GetY();
  const double at[3] = {point.GetX(), point.GetY(), point.GetZ()};
  ZYLIPrtFactory_var factory(_PartFactory);
  const ZYLISpecObject_var hole =
      factory && _TopFace ? factory->CreateHole(at, _TopFace, ZYLISpecObject_var(), 0) : ZYLISpecObject_var();
  if (!hole) return E_FAIL;
  if (ZYLINewHole_var drilled(hole.Get()); drilled) drilled->SetDiameter(iDiameter);
  ZYLMOHole_var scripting(hole.Get());
  ZYLMOLimit_var limit;
  if (scripting && SUCCEEDED(scripting->get_BottomLimit(limit.Out())) && limit) limit->put_LimitMode(ZYLPcbUpToLast);
  hole->Update();
  ZYLPcbUpdatePart(part);
  ZYLIPcbHole_var extension(hole);
  return extension ? extension->CreateExtension() : E_FAIL;
}

// The side must be spelled exactly "Top" or "Bottom"; other text leaves oFace as it was. The
// status tells only how the pad search went, so callers also test the face.
HRESULT ZYLPcbRepresentationImpl::GetFsur(ZYLUnicodeString iSide, ZYLISpecObject_var& oFace) {
  ZYLMOPart_var part;
  ZYLMOPad_var pad;
  const HRESULT status = GetPad(part, pad);
  if (pad) FillFaceCache(part, pad);
  const std::string side = iSide.ConvertToChar();
  if (side == "Top") oFace = _TopFace;
  if (side == "Bottom") oFace = _BottomFace;
  return status;
}

// Gives the feature a behaviour of type "ElecPocket" or "ElecHole" by its feature type. Only holes
// go on to have their attributes prepared, and the status returned is that of creating the
// behaviour.
HRESULT ZYLPcbHoleImpl::CreateExtension() {
  const ZYLISpecObject_var feature(GetImpl(0));
  if (!feature) return E_FAIL;
  const bool pocket = feature->IsSubTypeOf("Pocket");
  ZYLIElecInternalServ_var services(GetImpl(0));
  if (!services) return E_FAIL;
  ZYLISpecObject_var behaviour;
  const HRESULT status = services->CreateComportment(ZYLUnicodeString(pocket ? "ElecPocket" : "ElecHole"), behaviour);
  if (!feature->IsSubTypeOf("Hole")) return status;
  ZYLIPcbObject_var object(GetImpl(0));
  ZYLListVal<ZYLUnicodeString>* listed = nullptr;
  if (object) object->ListAttributes(listed);
  // Takes ownership of the list that ListAttributes hands out. It can be filled only when object
  // is not empty, which the loop relies on when it uses object without a test.
  const std::unique_ptr<ZYLListVal<ZYLUnicodeString>> names(listed);
  for (int i = 1; names && i <= names->Size(); ++i) {
    ZYLICkeParm_var parameter;
    object->GetAttribute((*names)[i], parameter);
    ZYLCkeParm* parm = parameter ? parameter->GetParm() : nullptr;
    if (!parm) continue;
    const std::string name = (*names)[i].ConvertToChar();
    if (name == "ElecSubType") {
      // The permitted values are attached before the default "NPTH" is set on the parameter.
      auto manipulator = std::make_shared<ZYLCkeParmManipulator>();
      manipulator->SetAuthorizedValues(ZYLPcbPlatings);
      parm->SetManipulator(manipulator);
    }
    if (parm->Show().empty()) {
      ValuateAttribute(object, "ElecSubType", "NPTH");
      ValuateAttribute(object, "ElecCompName", "BOARD");
    }
    // The value is read again here, so the trace shows a default that was just set.
    ZYLPcbTraceLine(2, name + " = " + parm->Show());
  }
  return status;
}
