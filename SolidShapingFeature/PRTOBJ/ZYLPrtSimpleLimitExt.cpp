/*
 * Keeps a feature limit's settings as attributes of its spec object and turns them into the
 * geometry that bounds the feature. The setters write an attribute, then notify; changing the
 * extent type also drops the limiting element, which belonged to the old type. ExtractData reads
 * the type and the element, refuses unfit ones with ZYLPrtLimitInputError, and fills the fields
 * that the geometry, naming and propagation getters hand over. ExtractData therefore has to run
 * before those getters, and ClearData once their results are no longer needed. The limit with a
 * length and the hole limit do their own step first and then pass the call to the class they
 * extend.
 */
#include "ZYLPrtSimpleLimitExt.h"

#include <string>

#include "ZYLBody.h"
#include "ZYLCkeParm.h"
#include "ZYLEnv.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDescendants.h"
#include "ZYLIPrtContainer.h"
#include "ZYLKRNObject.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLMsgCatalog.h"
#include "ZYLPlane.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtModifyNotification.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecObject.h"

// Limit extends SimpleLimit and HoleLimit extends Limit, so the bindings under each class name
// just the interfaces it adds.
ZYLImplementClass(ZYLPrtSimpleLimitExt, ZYLSpecObjectExt, ZYLDataExtension, "SimpleLimit", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtSimpleLimit, ZYLPrtSimpleLimitExt);
ZYLBindInterface(ZYLISweepLimit, ZYLPrtSimpleLimitExt);
ZYLBindInterface(ZYLIDescendants, ZYLPrtSimpleLimitExt);
ZYLImplementClass(ZYLPrtLimitExt, ZYLPrtSimpleLimitExt, ZYLDataExtension, "Limit", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtLimit, ZYLPrtLimitExt);
ZYLBindInterface(ZYLIPrismLimit, ZYLPrtLimitExt);
ZYLImplementClass(ZYLPrtHoleLimitExt, ZYLPrtLimitExt, ZYLDataExtension, "HoleLimit", "SolidShapingFeature");
ZYLBindInterface(ZYLIHoleLimit, ZYLPrtHoleLimitExt);

namespace {

// Read once, when the library is loaded.
const bool limitOffsetFromSurface = ZYLGetEnvValue("OFFSET_FROM_SURFACE", nullptr) == 0;

// The catalog of the features' display names.
constexpr const char* LimitDisplayCatalog = "SolidShapingNLS";

// The classes of implementation values an extraction asks for, by name
// (geometry answers no class name of its own).
constexpr const char* GeometryClass = "ZYLGeometry";
constexpr const char* BodyClass = "ZYLBody";
constexpr const char* FaceClass = "ZYLFace";

// Propagation types of an extraction.
constexpr int32_t LimitStandsAlone = 0;
constexpr int32_t LimitPropagated = 2;

// Limit types an extraction gives, by extent type.
constexpr int32_t LimitTypeByCode[] = {0, 2, 3, 1, 1, 4};

// Null when the value is null or does not answer ZYLICkeParm, so callers need one test for both
// cases.
ZYLCkeParm* ParmOf(const ZYLISpecObject_var& iValue) {
  ZYLICkeParm_var parm(iValue.Get());
  return parm ? parm->GetParm() : nullptr;
}

// The first value of a list, or null.
ZYLBaseUnknown* FirstOf(const std::unique_ptr<ZYLListValZYLBaseUnknown_var>& iList) {
  // These lists count from 1, so item 1 is the first. The pointer is taken from the list's own
  // handle; keep the list while using it.
  return iList && iList->Size() > 0 ? (*iList)[1].Get() : nullptr;
}

// Geometry answers no metaclass of its own kind: its C++ class tells.
bool IsPlaneSurface(const ZYLSurface* iSurface) { return dynamic_cast<const ZYLPlane*>(iSurface) != nullptr; }

// The plane a result object stands for: a plane, a face on a plane, or a
// body of one face on a plane (the body then); null otherwise.
ZYLGeometry* PlaneGeometryOf(ZYLBaseUnknown* iValue) {
  // The result is used as a test as well as a value: ExtractPlane looks just for null, then works
  // out the limiting geometry in its own way.
  if (!iValue) return nullptr;
  if (auto* plane = dynamic_cast<ZYLPlane*>(iValue)) return plane;
  if (auto* face = dynamic_cast<ZYLFace*>(iValue)) return IsPlaneSurface(face->GetSurface(nullptr)) ? face : nullptr;
  if (auto* body = dynamic_cast<ZYLBody*>(iValue)) {
    // Dimension 2 asks for the faces. A body of two faces gives null even if both lie on the same
    // plane.
    ZYLListPtrZYLCell faces;
    body->GetAllCells(faces, 2);
    auto* face = faces.Size() == 1 ? dynamic_cast<ZYLFace*>(faces[1]) : nullptr;
    return face && IsPlaneSurface(face->GetSurface(nullptr)) ? body : nullptr;
  }
  return nullptr;
}

// The limiting geometry of a plane element of another kind: a body of
// exactly one face, an infinite one, is the body; a body otherwise gives
// none; anything else is itself.
ZYLGeometry* DatumPlaneOf(ZYLBaseUnknown* iValue) {
  // A value that is not a body goes through unchanged, or becomes null if it is no geometry at
  // all.
  auto* body = dynamic_cast<ZYLBody*>(iValue);
  if (!body) return dynamic_cast<ZYLGeometry*>(iValue);
  ZYLListPtrZYLCell faces;
  body->GetAllCells(faces, 2);
  const ZYLKRNObject* face = faces.Size() == 1 ? ZYLKRNObject::FromInterface(faces[1]) : nullptr;
  // Stricter than PlaneGeometryOf: a body of one bounded planar face passes that test but gives
  // null here, and ExtractPlane then raises 0x20005.
  return face && face->GetInfinite() ? body : nullptr;
}

}  // namespace

bool ZYLPrtOffsetFromSurfaceOn() { return limitOffsetFromSurface; }

// Finds the planar face behind a plane feature whose body is bounded and returns it as a feature
// object. Null means there is no such face: no body, no face in it, an infinite first face, or no
// boundary reference that lies on a plane.
ZYLISpecObject_var ZYLPrtPlaneFeatureFace(ZYLBaseUnknown* iPlaneFeature) {
  ZYLIGeometricalElement_var geometrical(iPlaneFeature);
  ZYLBody* body = geometrical ? geometrical->GetBodyResult() : nullptr;
  ZYLListPtrZYLCell faces;
  if (body) body->GetAllCells(faces, 2);
  const ZYLKRNObject* first = faces.Size() > 0 ? ZYLKRNObject::FromInterface(faces[1]) : nullptr;
  // An infinite first face ends the search before the references are read.
  if (!first || first->GetInfinite()) return ZYLISpecObject_var();
  ZYLIMfGeometryAccess_var access(iPlaneFeature);
  ZYLListValZYLBaseUnknown_var references;
  if (!access || FAILED(access->GetBReps(references))) return ZYLISpecObject_var();
  // The first reference that is a surface and whose first cell is a face on a plane is taken;
  // references of other kinds are passed over.
  for (const ZYLBaseUnknown_var& reference : references) {
    ZYLIRSur_var face(reference.Get());
    if (!face) continue;
    ZYLListPtrZYLCell cells;
    face->GetCells(cells);
    auto* cell = cells.Size() > 0 ? dynamic_cast<ZYLFace*>(cells[1]) : nullptr;
    if (!cell || !dynamic_cast<ZYLPlane*>(cell->GetSurface(nullptr))) continue;
    ZYLIFeaturize_var featurize(reference.Get());
    // The search ends at the first match: if that reference cannot be featurized the answer is
    // null, and later references are not tried.
    return featurize ? featurize->Featurize(MfPermanentBody) : ZYLISpecObject_var();
  }
  return ZYLISpecObject_var();
}

ZYLPrtSimpleLimitExt::ZYLPrtSimpleLimitExt() = default;
ZYLPrtSimpleLimitExt::~ZYLPrtSimpleLimitExt() = default;

ZYLISpecAttrAccess_var ZYLPrtSimpleLimitExt::Access() const { return ZYLISpecAttrAccess_var(GetSpecObject()); }

// Does not return. Callers rely on that and use the tested pointer on the following lines without
// another check.
void ZYLPrtSimpleLimitExt::Raise(uint32_t iId, const char* iKey) {
  ZYLRaise(new ZYLPrtLimitInputError(iId, iKey, ZYLPrtErrorCatalog), __FILE__, __LINE__);
}

// Null when the attribute is missing, has no value, or holds something that is no parameter. The
// type setters then do nothing, and GetExtentType answers -1.
ZYLCkeParm* ZYLPrtSimpleLimitExt::TypeParm() {
  ZYLISpecAttrAccess_var access = Access();
  ZYLISpecAttrKey* key = access ? ZYLKeySetSolidShaping::GetKeySimpleLimitType(access.Get()) : nullptr;
  if (!key || !access->TestAttributeValue(key)) return nullptr;
  return ParmOf(access->GetSpecObject(key));
}

// Relies on Dimension being the lowest code and ThruNext the highest; a code added outside these
// bounds would be refused here and skipped by ExtractData.
void ZYLPrtSimpleLimitExt::CheckExtentType(int iCode) {
  if (iCode < Dimension || iCode > ThruNext) Raise(0x20004, "PrtLimitInp4");
}

void ZYLPrtSimpleLimitExt::SetExtentType(int iCode) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSimpleLimitExt::SetExtentType");
  CheckExtentType(iCode);
  ZYLCkeParm* type = TypeParm();
  if (!type) return;
  // Read before the new value is written, because the comparison at the end needs the previous
  // code.
  const int old = type->ValueAsInt();
  // Through next is a code of every limit, also where the enumeration
  // names no literal for it (a pocket up to the next face): the index is
  // kept as it is, with no name.
  if (iCode < static_cast<int>(type->GetEnumValues().size()))
    type->Valuate(iCode);
  else
    type->Valuate(static_cast<double>(iCode));
  // Sent even when the code is the same as before. On a change, SetInit sends its own notification
  // after this one.
  ZYLPrtNotifyModification<ZYLPrtModifyTypeNotification>(GetSpecObject());
  // Setting the same type again keeps the limiting element; another type empties it, since a plane
  // chosen for one type may not suit the next.
  if (old != iCode) SetInit(ZYLISpecObject_var());
}

void ZYLPrtSimpleLimitExt::SetExtentTypeName(const ZYLUnicodeString& iName) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSimpleLimitExt::SetExtentTypeName");
  ZYLCkeParm* type = TypeParm();
  if (!type) return;
  // Kept as a separate string so that it still holds the previous name once the parameter is
  // revalued.
  const std::string old = type->Show();
  type->Valuate(std::string(iName.ConvertToChar()));
  ZYLPrtNotifyModification<ZYLPrtModifyTypeNotification>(GetSpecObject());
  // Same rule as with codes, but on names: the element is dropped when the given name differs from
  // the one shown before.
  if (old != iName.ConvertToChar()) SetInit(ZYLISpecObject_var());
}

// Replaces the limiting element; a null element empties the attribute. A boundary element (face,
// edge and the like) is also kept among the limit's descendants, so both places have to change
// together.
void ZYLPrtSimpleLimitExt::SetInit(ZYLISpecObject_var iElement) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSimpleLimitExt::SetInit");
  ZYLISpecAttrAccess_var access = Access();
  ZYLISpecAttrKey* key = access ? ZYLKeySetSolidShaping::GetKeySimpleLimitInit(access.Get()) : nullptr;
  if (!key) return;
  // Decides whether the new element joins the descendants. Other elements, such as a plane
  // feature, are just pointed to by the attribute.
  const bool isBRep = static_cast<bool>(ZYLIMfBRep_var(iElement.Get()));
  // A face of the solid cannot bound an up-to-plane limit: refused before
  // anything changes.
  if (isBRep && ZYLIMfRsur_var(iElement.Get()) && GetExtentType() == UpToPlane) {
    ZYLPrtTrace().TraPutLN("ZYLPrtSimpleLimitExt::SetInit Plan RSUR");
    Raise(0x20004, "PrtLimitInp4");
  }
  ZYLIDescendants_var descendants(GetSpecObject());
  // The old element leaves the descendants before the attribute is overwritten, as the attribute
  // is where it is read from. Setting the same boundary element again removes it and then adds it
  // back.
  if (access->TestAttributeValue(key)) {
    ZYLISpecObject_var old = access->GetSpecObject(key);
    if (old && ZYLIMfBRep_var(old.Get()) && descendants) descendants->RemoveChild(old);
  }
  if (!iElement) {
    access->UnsetAttributeValue(key);
  } else {
    access->SetSpecObject(key, iElement.Get());
    if (isBRep && descendants) descendants->AddChild(iElement);
  }
  ZYLPrtNotifyModification<ZYLPrtModifyInitNotification>(GetSpecObject());
}

int ZYLPrtSimpleLimitExt::GetExtentType() {
  ZYLPrtTrace().TraPutLN("ZYLPrtSimpleLimitExt::GetExtentType");
  ZYLCkeParm* type = TypeParm();
  // The value -1 stands for no type parameter; it is not an extent code.
  return type ? type->ValueAsInt() : -1;
}

ZYLUnicodeString ZYLPrtSimpleLimitExt::GetExtentTypeName() {
  ZYLPrtTrace().TraPutLN("ZYLPrtSimpleLimitExt::GetExtentTypeName");
  ZYLCkeParm* type = TypeParm();
  return type ? ZYLUnicodeString(type->Show().c_str()) : ZYLUnicodeString();
}

ZYLISpecObject_var ZYLPrtSimpleLimitExt::GetInit() {
  ZYLPrtTrace().TraPutLN("ZYLPrtSimpleLimitExt::GetInit");
  ZYLISpecAttrAccess_var access = Access();
  ZYLISpecAttrKey* key = access ? ZYLKeySetSolidShaping::GetKeySimpleLimitInit(access.Get()) : nullptr;
  // An unset element gives a null handle, which ExtractPlane and ExtractSurface turn into their
  // own errors.
  if (!key || !access->TestAttributeValue(key)) return ZYLISpecObject_var();
  return access->GetSpecObject(key);
}

namespace {
// The feature the limit belongs to: its father, else (a limit held in the
// feature's descendants, which give no father) the shape feature pointing
// to it.
ZYLBaseUnknown* LimitOwner(ZYLSpecObject* iLimit) {
  if (!iLimit) return nullptr;
  if (ZYLSpecObject* father = iLimit->GetFatherObject()) return father;
  // The list is owned here and freed on return; its first object is taken when several point to
  // the limit.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> pointing(iLimit->ListPointingObjects("ZYLIShapeInOutAccess"));
  return pointing && pointing->Size() > 0 ? (*pointing)[1].Get() : nullptr;
}
}  // namespace

// For the types that need no chosen element: the solid entering the owning feature is what the
// limit propagates on, and the feature that made it is the naming reference.
void ZYLPrtSimpleLimitExt::ExtractFromInput() {
  ZYLBaseUnknown* father = LimitOwner(GetSpecObject());
  ZYLIShapeInOutAccess_var inOut(father);
  ZYLISpecObject_var input;
  if (inOut) inOut->GetInputFeature(input);
  if (!input) Raise(0x20003, "PrtLimitInp3");
  _namingSpec = ZYLBaseUnknown_var(input.Get());
  ZYLBody* body = nullptr;
  // No test of inOut is needed here: input can only have been filled through it, and a null input
  // has already raised.
  inOut->GetBodyIN(body);
  _propagGeom = body;
}

// Accepts a planar element and settles which geometry bounds the feature: the carrying surface for
// a skin face, the element's own geometry otherwise. The list belongs to ExtractData, so it is
// freed there even if this raises.
void ZYLPrtSimpleLimitExt::ExtractPlane(std::unique_ptr<ZYLListValZYLBaseUnknown_var>& ioList) {
  ZYLISpecObject_var element = GetInit();
  if (element) ioList.reset(element->GetImplementationValue(GeometryClass));
  ZYLBaseUnknown* first = FirstOf(ioList);
  // Covers no element, an element without geometry, and geometry that is not planar, all with the
  // same error. The list is still empty when there is no element, so FirstOf gives null.
  if (!element || !PlaneGeometryOf(first)) Raise(0x20001, "PrtLimitInp1");
  _namingSpec = ZYLBaseUnknown_var(element.Get());
  // Same refusal as in SetInit, made again on the element as it stands when the geometry is
  // extracted.
  if (ZYLIMfRsur_var(element.Get())) {
    ZYLPrtTrace().TraPutLN("ZYLPrtSimpleLimitExt::ExtractTopoData Plan RSUR");
    Raise(0x20004, "PrtLimitInp4");
  }
  if (ZYLIMfFsur_var(element.Get())) {
    ZYLPrtTrace().TraPutLN("ZYLPrtSimpleLimitExt::ExtractTopoData Plan FSUR");
    // The carrying plane of the face.
    auto* face = dynamic_cast<ZYLFace*>(first);
    // The value has to be a face here. A bare plane or a body passes the planar test above, but
    // the cast gives null and 0x20005 follows.
    _initGeom = face ? face->GetSurface(nullptr) : nullptr;
  } else {
    ZYLPrtTrace().TraPutLN("ZYLPrtSimpleLimitExt::ExtractTopoData Plan GEOM");
    _initGeom = DatumPlaneOf(first);
  }
  if (!_initGeom) Raise(0x20005, "PrtLimitInp5");
}

// Takes over the list so that the faces stay held after ExtractData returns, and holds the part's
// geometric container along with them. Both are given up in ClearData.
void ZYLPrtSimpleLimitExt::KeepFaces(std::unique_ptr<ZYLListValZYLBaseUnknown_var>& ioList) {
  ZYLSpecObject* limit = GetSpecObject();
  ZYLFeatContainer* container = limit ? limit->GetFeatContainer() : nullptr;
  ZYLIPrtContainer_var part(container ? static_cast<ZYLBaseUnknown*>(container) : nullptr);
  if (part) _geometry = part->ShareGeometricContainer();
  // The caller's list is empty after the move, so ExtractData's cleanup no longer frees these
  // faces.
  _initGeomList = std::move(ioList);
}

// Three kinds of element, tried in this order: a face of a solid, which propagates on the input
// body; a skin face, for which the whole supporting body is the limit; and other elements, whose
// first geometry is used directly. In the last two the limit stands alone.
void ZYLPrtSimpleLimitExt::ExtractSurface(std::unique_ptr<ZYLListValZYLBaseUnknown_var>& ioList) {
  ZYLISpecObject_var element = GetInit();
  if (!element) Raise(0x20002, "PrtLimitInp2");
  if (ZYLIMfRsur_var solidFace = ZYLIMfRsur_var(element.Get())) {
    ZYLPrtTrace().TraPutLN("ZYLPrtSimpleLimitExt::ExtractTopoData Surf SOLIDE");
    _propagType = LimitPropagated;
    _namingSpec = ZYLBaseUnknown_var(element.Get());
    ZYLIShapeInOutAccess_var inOut(LimitOwner(GetSpecObject()));
    ZYLISpecObject_var input;
    if (inOut) inOut->GetInputFeature(input);
    ZYLISpecObject_var support = solidFace->GetSupport();
    // Only a face of the very feature this limit's feature takes as input.
    if (input && support && input->GetSpecObject() == support->GetSpecObject()) {
      ZYLBody* body = nullptr;
      // The comparison above needs a non-null input, which comes from inOut, so inOut can be used
      // here without a test.
      inOut->GetBodyIN(body);
      _propagGeom = body;
      ioList.reset(element->GetImplementationValue(FaceClass));
      _initGeom = dynamic_cast<ZYLGeometry*>(FirstOf(ioList));
      // GetInitGeomList hands out these faces later. An element may give several of them, while
      // _initGeom is just the first.
      if (_initGeom) KeepFaces(ioList);
    }
    if (!_initGeom || !_propagGeom) Raise(0x20005, "PrtLimitInp5");
  } else if (ZYLIMfFsur_var skinFace = ZYLIMfFsur_var(element.Get())) {
    ZYLPrtTrace().TraPutLN("ZYLPrtSimpleLimitExt::ExtractTopoData Surf SKIN");
    _propagType = LimitStandsAlone;
    ZYLISpecObject_var support = skinFace->GetSupport();
    if (support) {
      _namingSpec = ZYLBaseUnknown_var(support.Get());
      // Asks the support for its body, not the picked face for its face, so the limit is not
      // restricted to that face. The naming reference is the support for the same reason.
      ioList.reset(support->GetImplementationValue(BodyClass));
      _initGeom = dynamic_cast<ZYLGeometry*>(FirstOf(ioList));
    }
    if (!_initGeom) Raise(0x20005, "PrtLimitInp5");
  } else {
    ZYLPrtTrace().TraPutLN("ZYLPrtSimpleLimitExt::ExtractTopoData Surf DATUM");
    _propagType = LimitStandsAlone;
    _namingSpec = ZYLBaseUnknown_var(element.Get());
    ioList.reset(element->GetImplementationValue(GeometryClass));
    _initGeom = dynamic_cast<ZYLGeometry*>(FirstOf(ioList));
    if (!_initGeom) Raise(0x20005, "PrtLimitInp5");
  }
}

// Dispatches on the extent type and fills the fields the getters read. A failure raised below
// passes through here, which clears the extracted geometry before the error goes on to the caller.
void ZYLPrtSimpleLimitExt::ExtractData() {
  ZYLPrtTrace().TraPutLN("ZYLPrtSimpleLimitExt::ExtractData");
  // A list an earlier extraction left goes now.
  _initGeomList.reset();
  // The list being built: freed on every exit unless kept.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> building;
  try {
    const int code = GetExtentType();
    // Without a type parameter the code is -1, and the method returns without raising.
    if (code < Dimension || code > ThruNext) return;
    // The check above keeps the index inside the table, which needs an entry for every code from
    // Dimension to ThruNext. Codes 3 and 4 both give 1, for example, so the limit type alone does
    // not tell the extent type.
    _limitType = LimitTypeByCode[code];
    switch (code) {
      case UpToNext:
      case UpToLast:
      case ThruNext:
        // Set before the extraction step for these types; ExtractSurface sets it itself, because
        // there it depends on the kind of element.
        _propagType = LimitPropagated;
        ExtractFromInput();
        break;
      case UpToPlane:
        _propagType = LimitStandsAlone;
        ExtractPlane(building);
        break;
      case UpToSurface:
        ExtractSurface(building);
        break;
      default:
        // A code without a case above, such as Dimension, needs no geometry: its limit type is
        // already set.
        break;
    }
  } catch (ZYLErrorException&) {
    ZYLPrtTrace().TraPutLN("ZYLPrtSimpleLimitExt::ExtractTopoData # KO");
    // The extraction steps store fields as they go, the naming reference often before the last
    // check, so a failure can leave some of them filled.
    ClearData();
    throw;
  }
}

// Drops the geometry, the naming reference and the kept faces. The limit type and the propagation
// type keep their values.
void ZYLPrtSimpleLimitExt::ClearData() {
  ZYLPrtTrace().TraPutLN("ZYLPrtSimpleLimitExt::ClearData");
  _initGeom = nullptr;
  _propagGeom = nullptr;
  _namingSpec = nullptr;
  // The kept faces are released before the hold on the container they were kept with.
  _initGeomList.reset();
  _geometry.reset();
}

void ZYLPrtSimpleLimitExt::GetLimitType(int& oType) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSimpleLimitExt::GetLimitType");
  oType = _limitType;
}

void ZYLPrtSimpleLimitExt::GetPropagType(int& oType) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSimpleLimitExt::GetPropagType");
  oType = _propagType;
}

void ZYLPrtSimpleLimitExt::GetInitGeom(ZYLGeometry_var& oGeometry) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSimpleLimitExt::GetInitGeom");
  oGeometry = _initGeom;
}

void ZYLPrtSimpleLimitExt::GetPropagGeom(ZYLGeometry_var& oGeometry) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSimpleLimitExt::GetPropagGeom");
  oGeometry = _propagGeom;
}

void ZYLPrtSimpleLimitExt::GetNamingSpec(ZYLBaseUnknown_var& oSpec) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSimpleLimitExt::GetNamingSpec");
  oSpec = _namingSpec;
}

// Appends to the caller's list without emptying it first. Faces are kept just for a limit on a
// face of a solid; otherwise nothing is added.
void ZYLPrtSimpleLimitExt::GetInitGeomList(ZYLListPtrZYLCell& oCells) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSimpleLimitExt::GetInitGeomList");
  if (!_initGeomList) return;
  for (int i = 1; i <= _initGeomList->Size(); ++i)
    if (auto* cell = dynamic_cast<ZYLCell*>((*_initGeomList)[i].Get())) {
      // This reference is for the caller, who has to release it.
      cell->AddRef();
      oCells.Append(cell);
    }
}

ZYLUnicodeString ZYLPrtSimpleLimitExt::GetDisplayName() {
  ZYLPrtTrace().TraPutLN("ZYLPrtSimpleLimitExt::GetDisplayName");
  const ZYLUnicodeString base = ZYLSpecObjectExt::GetDisplayName();
  // The built name is cached against the base name it came from. If the base changes, say after a
  // renaming, the cached text is emptied and built again below.
  if (_baseDisplayName.IsEmpty() || !(_baseDisplayName == base)) {
    _baseDisplayName = base;
    _displayName = ZYLUnicodeString();
  }
  if (_displayName.IsEmpty() && GetSpecObject())
    _displayName = ZYLMsgCatalog::BuildMessage(LimitDisplayCatalog, GetSpecObject()->GetName().ConvertToChar(), nullptr,
                                               0, _baseDisplayName);
  return _displayName;
}

// SetInit reaches this method and RemoveChild through the object's ZYLIDescendants interface, not
// by a direct call.
void ZYLPrtSimpleLimitExt::AddChild(const ZYLISpecObject_var& iChild) {
  ZYLMfInsertDescendant(GetSpecObject(), iChild, 0);
}

void ZYLPrtSimpleLimitExt::InsertChild(const ZYLISpecObject_var& iChild, int iPosition) {
  ZYLMfInsertDescendant(GetSpecObject(), iChild, iPosition);
}

void ZYLPrtSimpleLimitExt::ListChildren(const char* iInterfaceName, ZYLListVal<ZYLISpecObject_var>& oChildren) {
  ZYLMfListDescendants(GetSpecObject(), iInterfaceName, oChildren);
}

int ZYLPrtSimpleLimitExt::RemoveChild(const ZYLISpecObject_var& iChild) {
  return ZYLMfRemoveDescendant(GetSpecObject(), iChild);
}

// ---------------------------------------------------------------------------
// The limit's length and offset from the surface.

void ZYLPrtLimitExt::SetLengthMode(bool iFirstKind) {
  // A limit without a length parameter has no mode to set, which is not an error.
  ZYLICkeParm_var length = GetOffsetParm();
  if (length && length->GetParm()) length->GetParm()->SetMode(iFirstKind ? LengthModeDimension : LengthModeOther);
}

void ZYLPrtLimitExt::SetExtentType(int iCode) {
  ZYLPrtTrace().TraPutLN("ZYLPrtLimitExt::SetExtentType");
  CheckExtentType(iCode);  // a refused code changes nothing, the mode neither
  SetLengthMode(iCode == Dimension);
  // Comes after the mode change because the base method notifies: whoever reacts finds the length
  // already in the mode that suits the new type.
  ZYLPrtSimpleLimitExt::SetExtentType(iCode);
  ZYLPrtTrace().TraPutLN("ZYLPrtLimitExt::SetExtentType # OK");
}

void ZYLPrtLimitExt::SetExtentTypeName(const ZYLUnicodeString& iName) {
  ZYLPrtTrace().TraPutLN("ZYLPrtLimitExt::SetExtentTypeName");
  // Two names count as a length here, strDimension and strBlind; other names put the length in the
  // other mode.
  SetLengthMode(iName == strDimension || iName == strBlind);
  ZYLPrtSimpleLimitExt::SetExtentTypeName(iName);
  ZYLPrtTrace().TraPutLN("ZYLPrtLimitExt::SetExtentTypeName # OK");
}

// Null when the limit has no length. GetOffset then answers 0.0, and SetOffset changes nothing.
ZYLICkeParm_var ZYLPrtLimitExt::GetOffsetParm() {
  ZYLPrtTrace().TraPutLN("ZYLPrtLimitExt::GetOffsetParm");
  ZYLISpecAttrAccess_var access = Access();
  ZYLISpecAttrKey* key = access ? ZYLKeySetSolidShaping::GetKeyLimitLength(access.Get()) : nullptr;
  if (!key || !access->TestAttributeValue(key)) return ZYLICkeParm_var();
  return ZYLICkeParm_var(access->GetSpecObject(key).Get());
}

double ZYLPrtLimitExt::GetOffset() {
  ZYLPrtTrace().TraPutLN("ZYLPrtLimitExt::GetOffset");
  ZYLIParmAsStored_var stored(GetOffsetParm().Get());
  // A result of 0.0 can mean a zero length or no length parameter; call GetOffsetParm to tell them
  // apart.
  return stored ? stored->GetValueStored() : 0.0;
}

void ZYLPrtLimitExt::SetOffset(double iLength) {
  ZYLPrtTrace().TraPutLN("ZYLPrtLimitExt::SetOffset");
  ZYLIParmAsStored_var stored(GetOffsetParm().Get());
  if (!stored) return;
  stored->SetValueStored(iLength);
  ZYLPrtNotifyModification<ZYLPrtModifyOffsetNotification>(GetSpecObject());
  ZYLPrtTrace().TraPutLN("ZYLPrtLimitExt::SetOffset # OK");
}

// Adds the attribute, a length of 0.0 to fill it, and the length's literal as a descendant. The
// limit must not have the attribute yet: GetOffsetFromSurfaceParm tests that before calling.
// Nothing happens when the option is off.
void ZYLPrtLimitExt::InitOffsetFromSurface() {
  ZYLPrtTrace().TraPutLN("ZYLPrtLimitExt::InitOffsetFromSurface");
  ZYLSpecObject* limit = GetSpecObject();
  if (!ZYLPrtOffsetFromSurfaceOn() || !limit) return;
  ZYLICkeParmFactory_var factory(static_cast<ZYLBaseUnknown*>(limit->GetFeatContainer()));
  if (!factory) return;
  // The attribute has to exist first, since its key is what the literal is stored under below.
  ZYLSpecAttribute* key = limit->AddAttribute(strOffsetFromSurface, tk_specobject, tk_list, ZYLUnicodeString(), sp_IN);
  ZYLCkeParm* parm = factory->GetFactory()->CreateLength(strOffsetFromSurface.ConvertToChar(), 0.0);
  limit->SetSpecObject(key, parm->GetLiteral());
  if (ZYLIDescendants_var descendants = ZYLIDescendants_var(limit))
    descendants->AddChild(ZYLISpecObject_var(parm->GetLiteral()));
}

// Creates the parameter on first request, so asking for it can modify the limit. With the option
// off the answer is null, even if the attribute exists.
ZYLICkeParm_var ZYLPrtLimitExt::GetOffsetFromSurfaceParm() {
  ZYLPrtTrace().TraPutLN("ZYLPrtLimitExt::GetOffsetFromSurfaceParm");
  ZYLSpecObject* limit = GetSpecObject();
  if (!limit || !ZYLPrtOffsetFromSurfaceOn()) return ZYLICkeParm_var();
  if (!limit->GetAttrKeyPtr(strOffsetFromSurface)) InitOffsetFromSurface();
  // Looked up again, because the initialisation may just have added the attribute or may have
  // returned without doing so.
  ZYLSpecAttribute* key = limit->GetAttrKeyPtr(strOffsetFromSurface);
  if (!key || !limit->TestAttributeValue(key)) return ZYLICkeParm_var();
  return ZYLICkeParm_var(limit->GetSpecObject(key));
}

// Unlike GetOffsetFromSurfaceParm, reading the value does not create the attribute: a limit
// without one answers 0.0 and stays as it is. With the option off, a stored value is left out and
// 0.0 is given.
double ZYLPrtLimitExt::GetOffsetFromSurface() {
  ZYLPrtTrace().TraPutLN("ZYLPrtLimitExt::GetOffsetFromSurface");
  ZYLSpecObject* limit = GetSpecObject();
  ZYLSpecAttribute* key = limit ? limit->GetAttrKeyPtr(strOffsetFromSurface) : nullptr;
  if (!key || !limit->TestAttributeValue(key) || !ZYLPrtOffsetFromSurfaceOn()) return 0.0;
  ZYLIParmAsStored_var stored(limit->GetSpecObject(key));
  return stored ? stored->GetValueStored() : 0.0;
}

void ZYLPrtLimitExt::SetOffsetFromSurface(double iLength) {
  ZYLPrtTrace().TraPutLN("ZYLPrtLimitExt::SetOffsetFromSurface");
  // Goes through the creating accessor, so the first value set also adds the attribute. With the
  // option off there is no parameter, and neither a write nor a notification follows.
  ZYLIParmAsStored_var stored(GetOffsetFromSurfaceParm().Get());
  if (!stored) return;
  stored->SetValueStored(iLength);
  ZYLPrtNotifyModification<ZYLPrtModifyOffsetFromNotification>(GetSpecObject());
  ZYLPrtTrace().TraPutLN("ZYLPrtLimitExt::SetOffsetFromSurface # OK");
}

// ---------------------------------------------------------------------------
// The hole's bottom.

void ZYLPrtHoleLimitExt::SetExtentType(int iCode) {
  CheckExtentType(iCode);  // a refused code leaves the depth's quality too
  ZYLISpecAttrAccess_var access = Access();
  ZYLISpecAttrKey* key = access ? ZYLKeySetSolidShaping::GetKeyHoleLimitLength(access.Get()) : nullptr;
  // The depth is an input of a blind hole only.
  if (key && access->TestAttributeValue(key)) access->SetQuality(key, iCode == Dimension ? sp_IN : sp_NEUTRAL);
  // Called last, so the depth's quality is already in place when the base classes set the type and
  // notify.
  ZYLPrtLimitExt::SetExtentType(iCode);
}

void ZYLPrtHoleLimitExt::SetExtentTypeName(const ZYLUnicodeString& iName) { ZYLPrtLimitExt::SetExtentTypeName(iName); }

ZYLICkeParm_var ZYLPrtHoleLimitExt::GetOffsetParm() { return ZYLPrtLimitExt::GetOffsetParm(); }

// The output is overwritten in both cases, with a null handle when the angle has no value, so
// nothing the caller passed in survives.
void ZYLPrtHoleLimitExt::GetBottomAngleParm(ZYLICkeParm_var& oParm) {
  ZYLPrtTrace().TraPutLN("ZYLPrtLimitExt::GetBottomAngleParm");
  ZYLISpecAttrAccess_var access = Access();
  ZYLISpecAttrKey* key = access ? ZYLKeySetSolidShaping::GetKeyHoleLimitBottomAngle(access.Get()) : nullptr;
  oParm = key && access->TestAttributeValue(key) ? ZYLICkeParm_var(access->GetSpecObject(key).Get())
                                                  : ZYLICkeParm_var();
}

void ZYLPrtHoleLimitExt::GetBottomAngle(double& oAngle) {
  ZYLPrtTrace().TraPutLN("ZYLPrtLimitExt::GetBottomAngle");
  ZYLICkeParm_var parm;
  GetBottomAngleParm(parm);
  ZYLIParmAsStored_var stored(parm.Get());
  // As with the length, 0.0 also stands for a missing angle parameter.
  oAngle = stored ? stored->GetValueStored() : 0.0;
}

void ZYLPrtHoleLimitExt::SetBottomAngle(double iAngle) {
  ZYLPrtTrace().TraPutLN("ZYLPrtLimitExt::SetBottomAngle");
  ZYLICkeParm_var parm;
  GetBottomAngleParm(parm);
  // Without an angle parameter the call has no effect and raises nothing.
  if (ZYLIParmAsStored_var stored = ZYLIParmAsStored_var(parm.Get())) stored->SetValueStored(iAngle);
}
