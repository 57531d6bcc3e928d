/*
 * Shows the elements of fillets, chamfers, drafts, shells and thicknesses to scripts as
 * ZYLMOReferences collections. The shared base counts, indexes and enumerates, and relies on three
 * calls: ReadList gives the whole list, while CountInPlace and MemberInPlace answer from the
 * feature without building one. CountInPlace decides the path, so it is asked before
 * MemberInPlace. Fillet collections work through an owner object and are described by a Kind
 * record; the others are extensions of their feature. The feature is read anew on each call, so a
 * change to it shows at the next one.
 */
#include "ZYLMmFilletCollections.h"

#include "ZYLIChamfer.h"
#include "ZYLIDraft.h"
#include "ZYLIEdgeFilletMembers.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLISpecAttribute.h"
#include "ZYLMetaClass.h"
#include "ZYLMmEdgeFilletExt.h"
#include "ZYLPartAutomation.h"
#include "ZYLPrtNames.h"

#include <string>
#include <vector>

// The four fillet collections need an owner in their constructor, so they are registered without
// creation, and as implementations of their own, not as extensions. GiveTrace depends on this when
// it compares GetImpl(0) with the collection itself.
ZYLImplementClassNoCreate(ZYLMmEdgesToFilletForEdgeFilletExt, ZYLBaseCollection, ZYLImplementation, "ZYLNull",
                          "SolidShapingFeature");
ZYLImplementClassNoCreate(ZYLMmElementsForEdgeFilletExt, ZYLBaseCollection, ZYLImplementation, "ZYLNull",
                          "SolidShapingFeature");
ZYLImplementClassNoCreate(ZYLMmEdgesToKeepForEdgeFilletExt, ZYLBaseCollection, ZYLImplementation, "ZYLNull",
                          "SolidShapingFeature");
ZYLImplementClassNoCreate(ZYLMmVerticesForEdgeFilletExt, ZYLBaseCollection, ZYLImplementation, "ZYLNull",
                          "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOReferences, ZYLMmEdgesToFilletForEdgeFilletExt);
ZYLBindScriptInterface(ZYLMOReferences, ZYLMmElementsForEdgeFilletExt);
ZYLBindScriptInterface(ZYLMOReferences, ZYLMmEdgesToKeepForEdgeFilletExt);
ZYLBindScriptInterface(ZYLMOReferences, ZYLMmVerticesForEdgeFilletExt);
ZYLBindInterface(ZYLIGenTrac, ZYLMmEdgesToFilletForEdgeFilletExt);
ZYLBindInterface(ZYLIGenTrac, ZYLMmElementsForEdgeFilletExt);
ZYLBindInterface(ZYLIGenTrac, ZYLMmEdgesToKeepForEdgeFilletExt);
ZYLBindInterface(ZYLIGenTrac, ZYLMmVerticesForEdgeFilletExt);
ZYLImplementClass(ZYLMmElementsForChamferExt, ZYLBaseCollection, ZYLDataExtension, "Chamfer", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOReferences, ZYLMmElementsForChamferExt);
ZYLImplementClass(ZYLMmElementsForDraftExt, ZYLBaseCollection, ZYLDataExtension, "Draft", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOReferences, ZYLMmElementsForDraftExt);
ZYLImplementClass(ZYLMmFacesForShellExt, ZYLBaseCollection, ZYLDataExtension, "Shell", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOReferences, ZYLMmFacesForShellExt);
ZYLImplementClass(ZYLMmFacesForThicknessExt, ZYLBaseCollection, ZYLDataExtension, "Thickness",
                  "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOReferences, ZYLMmFacesForThicknessExt);

namespace {
void Write(const char* iClass, const char* iOperation) { ZYLPartAutomationWrite(iClass, iOperation); }
}  // namespace

// What every collection shares.
HRESULT ZYLMmReferenceCollection::get_Name(BSTR* oName) {
  Write(Label(), "get_Name");
  if (!oName) return E_INVALIDARG;
  // The name is the alias of the interface, not of the collection's kind, so a shell's faces and a
  // chamfer's elements answer the same one.
  const char* alias = ZYLGetScriptAlias(ZYLMOReferences::ClassName());
  return ConvertToBSTR(ZYLUnicodeString(alias ? alias : ""), oName);
}

HRESULT ZYLMmReferenceCollection::get_Count(int32_t* oCount) {
  Write(Label(), "get_Count");
  if (!oCount) return E_INVALIDARG;
  // There are three outcomes: kNoList fails, a value of 0 or more is the count itself (0 being a
  // valid empty collection), and any other negative value means the list has to be read.
  const int32_t inPlace = CountInPlace();
  if (inPlace == kNoList) return E_FAIL;
  if (inPlace >= 0) {
    *oCount = inPlace;
    return S_OK;
  }
  const List list = ReadList();
  if (!list) return E_FAIL;
  *oCount = list->Size();
  return S_OK;
}

HRESULT ZYLMmReferenceCollection::get__NewEnum(ZYLBaseUnknown** oEnum) {
  Write(Label(), "get__NewEnum");
  if (!oEnum) return E_INVALIDARG;
  const List list = ReadList();
  if (!list) return E_FAIL;
  std::vector<ZYLBaseUnknown*> members;
  members.reserve(list->Size());
  for (int i = 1; i <= list->Size(); ++i) {
    // A member that does not convert is an empty entry.
    ZYLMOReference* reference = nullptr;
    if (!SUCCEEDED(GetReferenceFromSpec((*list)[i], &reference))) reference = nullptr;
    // The entry is added even when null, so positions stay aligned: of three members whose second
    // does not convert, the enumerator still gets three entries.
    members.push_back(reference);
  }
  // The handler holds the creation reference and drops it on return. The caller's reference comes
  // from the query below, so a failed query leaves no enumerator behind.
  ZYLBaseUnknown_var enumerator(new ZYLEnumDisp(std::move(members)), ZYLAdopt);
  void* out = nullptr;
  const HRESULT hr = enumerator->QueryInterface(IEnumVARIANT::ClassId(), &out);
  if (SUCCEEDED(hr)) *oEnum = static_cast<ZYLBaseUnknown*>(out);
  return hr;
}

// A text index, or a feature that cannot count in place, goes through the whole list and
// GetSpecObjectByVariantIndex; other indexes are answered in place. On both routes the output is
// written only after the member has converted, so a failure leaves it untouched.
HRESULT ZYLMmReferenceCollection::Item(const VARIANT& iIndex, ZYLMOReference** oReference) {
  Write(Label(), "Item");
  if (!oReference) return E_INVALIDARG;
  // A position reaches its member in place when the feature can answer it.
  if (iIndex.vt != VT_BSTR) {
    const int32_t count = CountInPlace();
    if (count == kNoList) return E_FAIL;
    if (count >= 0) {
      int32_t n = 0;
      // A boolean is refused by its type even if it converts to an integer, so it cannot act as a
      // position.
      if (!SUCCEEDED(ZYLVariantToInteger(iIndex, n)) || iIndex.vt == VT_BOOL) return E_INVALIDARG;
      // Positions start at 1: with a count of 3, positions 1 to 3 are answered, while 0 and 4 give
      // E_FAIL.
      if (n < 1 || n > count) return E_FAIL;
      ZYLMOReference* reference = nullptr;
      const HRESULT converted = GetReferenceFromSpec(MemberInPlace(n), &reference);
      if (SUCCEEDED(converted)) *oReference = reference;
      return converted;
    }
  }
  const List list = ReadList();
  if (!list) return E_FAIL;
  // Starts out of range, so a lookup that answers S_OK without setting it is caught by the range
  // test below.
  int32_t position = -1;
  const HRESULT hr = GetSpecObjectByVariantIndex(*list, iIndex, position);
  if (hr != S_OK) return hr;
  if (position < 1 || position > list->Size()) return E_FAIL;
  ZYLMOReference* reference = nullptr;
  const HRESULT converted = GetReferenceFromSpec((*list)[position], &reference);
  if (SUCCEEDED(converted)) *oReference = reference;
  return converted;
}

// Add and Remove answer E_NOTIMPL in the shared base. The chamfer, for one, takes its edits
// through AddElementToChamfer and WithdrawElementToChamfer on its own scripting object.
HRESULT ZYLMmReferenceCollection::Add(ZYLMOReference*) {
  Write(Label(), "Add");
  return E_NOTIMPL;
}

HRESULT ZYLMmReferenceCollection::Remove(const VARIANT&) {
  Write(Label(), "Remove");
  return E_NOTIMPL;
}

// Owner-bound collections.
ZYLMmFilletCollection::ZYLMmFilletCollection(ZYLMmEdgeFilletExt* iOwner) : _Owner(iOwner) {}
ZYLMmFilletCollection::~ZYLMmFilletCollection() { _Owner = nullptr; }

// The kind's _read value picks one of the fillet's three lists. Null means that the owner or its
// ZYLIEdgeFillet is missing, and the base turns that into E_FAIL.
ZYLMmReferenceCollection::List ZYLMmFilletCollection::ReadList() {
  if (!_Owner) return nullptr;
  ZYLIEdgeFillet_var fillet(_Owner->GetImpl(0));
  if (!fillet) return nullptr;
  switch (KindOf()._read) {
    case Read::Objects:
      return List(fillet->GetObject());
    case Read::KeepEdges:
      ZYLPartAutomationWrite("BOA / ZYLIEdgeFillet = OK");
      return List(fillet->GetKeepEdge());
    case Read::Vertices:
      return List(fillet->GetVertex());
  }
  return nullptr;
}

int32_t ZYLMmFilletCollection::CountInPlace() {
  // Only objects and kept edges are counted through ZYLIEdgeFilletMembers below, so vertices are
  // sent to the whole list before the owner is even looked at; ReadList then makes that check.
  if (KindOf()._read == Read::Vertices) return kWholeList;
  if (!_Owner) return kNoList;
  ZYLIEdgeFilletMembers_var members(_Owner->GetImpl(0));
  // A fillet without the members interface can still give its lists, so it falls back on them.
  // kNoList is left for an owner whose feature is no ZYLIEdgeFillet either.
  if (!members) return ZYLIEdgeFillet_var(_Owner->GetImpl(0)) ? kWholeList : kNoList;
  if (KindOf()._read == Read::KeepEdges) ZYLPartAutomationWrite("BOA / ZYLIEdgeFillet = OK");
  return KindOf()._read == Read::KeepEdges ? members->GetKeepEdgeCount() : members->GetObjectCount();
}

// Item has tested iPosition against CountInPlace, so no range test is made here. The choice
// between kept edges and objects must match the one in CountInPlace, or a position would be
// checked against one list and read from another.
ZYLISpecObject_var ZYLMmFilletCollection::MemberInPlace(int32_t iPosition) {
  ZYLIEdgeFilletMembers_var members(_Owner ? _Owner->GetImpl(0) : nullptr);
  if (!members) return ZYLISpecObject_var();
  return KindOf()._read == Read::KeepEdges ? members->GetKeepEdgeAt(iPosition) : members->GetObjectAt(iPosition);
}

HRESULT ZYLMmFilletCollection::get_Parent(ZYLBaseDispatch** oParent) {
  Write(Label(), "get_Parent");
  if (!oParent) return E_INVALIDARG;
  *oParent = nullptr;
  if (!_Owner) return E_FAIL;
  // Kept edges ask the feature itself for the kind's interface; the other kinds ask the owner
  // object they were made with.
  ZYLBaseUnknown* asked = KindOf()._read == Read::KeepEdges ? _Owner->GetImpl(0) : _Owner;
  if (!asked) return E_FAIL;
  void* out = nullptr;
  const HRESULT hr = asked->QueryInterface(KindOf()._interface, &out);
  if (SUCCEEDED(hr) && out) *oParent = static_cast<ZYLBaseDispatch*>(out);
  // For kept edges, a query that succeeds without an object becomes E_FAIL. The other kinds return
  // the query's status even when the output stayed null.
  if (KindOf()._read == Read::KeepEdges && !*oParent) return E_FAIL;
  return hr;
}

HRESULT ZYLMmFilletCollection::GetItem(BSTR, ZYLBaseDispatch** oItem) {
  Write(Label(), "GetItem");
  // Lookup by name is not offered: the output is cleared if there is one, and the call fails
  // whatever the name.
  if (oItem) *oItem = nullptr;
  return E_FAIL;
}

ZYLICallTrac2* ZYLMmFilletCollection::GiveTrace(ZYLBaseUnknown* iObject) {
  ZYLPartAutomationWrite(std::string(Label()) + "::GiveTrace IsA a traiter : " + (iObject ? iObject->IsA() : ""));
  ZYLICallTrac2_var record(GenTrac(), ZYLAdopt);
  // Only the collection itself is recorded, not its members. Comparing implementations lets any
  // interface pointer on this collection match.
  if (!record || !iObject || iObject->GetImpl(0) != this) return nullptr;
  ZYLPartAutomationWrite(KindOf()._label);
  ZYLBaseDispatch* parent = nullptr;
  // The status can be ignored, because a failure leaves parent null and the record is then filled
  // without a called object.
  get_Parent(&parent);
  record->SetInterfaceName(KindOf()._interface);
  record->SetMethod(KindOf()._property, 1);
  record->SetCalledObject(parent);
  record->SetOutputObject(iObject, 0, 1);
  // Gives back the reference that get_Parent handed out, now that the record has been filled.
  if (parent) parent->Release();
  ZYLICallTrac2* out = record.Get();
  // The handler releases its own reference on return, so the caller needs one of its own.
  out->AddRef();
  return out;
}

// Each use defines the constructor, destructor and KindOf of one collection. The Kind is a local
// static, made on the first call and shared by all objects of the class, which is why KindOf can
// return a reference. Its values are given by position, so their order must follow the fields of
// Kind.
#define ZYL_FILLET_COLLECTION_KIND(Cls, Label, Itf, Property, ReadKind)                                   \
  Cls::Cls(ZYLMmEdgeFilletExt* iOwner) : ZYLMmFilletCollection(iOwner) {                                  \
    ZYLPartAutomationWrite("DFLT-CTOR  " #Cls);                                                           \
  }                                                                                                       \
  Cls::~Cls() { ZYLPartAutomationWrite("DTOR  " #Cls); }                                                  \
  const ZYLMmFilletCollection::Kind& Cls::KindOf() const {                                                \
    static const Kind kind{#Cls, Label, Itf, Property, Read::ReadKind};                                   \
    return kind;                                                                                          \
  }
// This kind and the next both read Objects, the same list of the fillet; they differ in the
// interface and property that get_Parent and the journal use.
ZYL_FILLET_COLLECTION_KIND(ZYLMmEdgesToFilletForEdgeFilletExt, "Edges to fillet", "ZYLMOVarRadEdgeFillet",
                           "get_EdgesToFillet", Objects)
ZYL_FILLET_COLLECTION_KIND(ZYLMmElementsForEdgeFilletExt, "Elements to fillet", "ZYLMOConstRadEdgeFillet",
                           "get_ObjectsToFillet", Objects)
ZYL_FILLET_COLLECTION_KIND(ZYLMmEdgesToKeepForEdgeFilletExt, "Edges to keep", "ZYLMOConstRadEdgeFillet",
                           "get_EdgesToKeep", KeepEdges)
ZYL_FILLET_COLLECTION_KIND(ZYLMmVerticesForEdgeFilletExt, "Vertices to impose", "ZYLMOVarRadEdgeFillet",
                           "get_ImposedVertices", Vertices)
#undef ZYL_FILLET_COLLECTION_KIND

// The chamfer's elements.
ZYLMmElementsForChamferExt::ZYLMmElementsForChamferExt() {
  ZYLPartAutomationWrite("DFLT-CTOR  ZYLMmElementsForChamferExt");
}
ZYLMmElementsForChamferExt::~ZYLMmElementsForChamferExt() {
  ZYLPartAutomationWrite("DTOR  ZYLMmElementsForChamferExt");
}

ZYLMmReferenceCollection::List ZYLMmElementsForChamferExt::ReadList() {
  ZYLIChamfer_var chamfer(GetImpl(0));
  // Null when the feature is no chamfer, which the base reports as E_FAIL; a chamfer with no
  // elements is a different case and is left to the list itself.
  return chamfer ? List(chamfer->GetObject()) : nullptr;
}

namespace {
// An extension collection's parent: the feature's scripting object.
HRESULT FeatureParent(ZYLBaseUnknown* iFeature, ZYLBaseDispatch** oParent) {
  if (!oParent) return E_INVALIDARG;
  *oParent = nullptr;
  ZYLISpecObject_var feature(iFeature);
  if (!feature) return E_FAIL;
  void* out = nullptr;
  const HRESULT hr = feature->QueryInterface(ZYLBaseDispatch::ClassId(), &out);
  // Every failed query becomes E_FAIL with a null output, whereas
  // ZYLMmFilletCollection::get_Parent passes the query's own status on.
  if (!SUCCEEDED(hr) || !out) return E_FAIL;
  *oParent = static_cast<ZYLBaseDispatch*>(out);
  return hr;
}
}  // namespace

HRESULT ZYLMmElementsForChamferExt::get_Parent(ZYLBaseDispatch** oParent) {
  Write(Label(), "get_Parent");
  return FeatureParent(GetImpl(0), oParent);
}

// The draft's faces.
ZYLMmElementsForDraftExt::ZYLMmElementsForDraftExt() { ZYLPartAutomationWrite("DFLT-CTOR  ZYLMmElementsForDraftExt"); }
ZYLMmElementsForDraftExt::~ZYLMmElementsForDraftExt() { ZYLPartAutomationWrite("DTOR  ZYLMmElementsForDraftExt"); }

ZYLMmReferenceCollection::List ZYLMmElementsForDraftExt::ReadList() {
  ZYLIDraft_var draft(GetImpl(0));
  return draft ? List(draft->GetSupportToDraft()) : nullptr;
}

HRESULT ZYLMmElementsForDraftExt::get_Parent(ZYLBaseDispatch** oParent) {
  Write(Label(), "get_Parent");
  return FeatureParent(GetImpl(0), oParent);
}

// The shell's and the thickness's faces.
namespace {
// The feature's "FaceList" attribute (null when none).
ZYLISpecAttribute_var FaceListOf(ZYLBaseUnknown* iFeature) {
  ZYLISpecObject_var feature(iFeature);
  if (!feature) return ZYLISpecAttribute_var();
  // The reference from GetAttribute is adopted and released with held; the returned handler keeps
  // its own on the attribute.
  ZYLBaseUnknown_var held(feature->GetAttribute(strOpeningList.ConvertToChar()), ZYLAdopt);
  return ZYLISpecAttribute_var(held.Get());
}
}  // namespace

ZYLMmReferenceCollection::List ZYLMmFaceListCollection::ReadList() {
  ZYLISpecAttribute_var attribute = FaceListOf(GetImpl(0));
  if (!attribute) return nullptr;
  // An attribute without entries gives an empty list, not null, so enumerating it yields an empty
  // enumerator instead of E_FAIL.
  List list(new ZYLListVal<ZYLISpecObject_var>);
  // List entries are read from position 1 up to and including the size, while
  // ZYLScriptAttributeFeature reads a single value at 0.
  for (int i = 1; i <= attribute->GetListSize(); ++i)
    list->Append(ZYLISpecObject_var(attribute->GetSpecObject(i), ZYLAdopt));
  return list;
}


// The attribute knows its size, so kWholeList is never answered here. Counting and access by
// position therefore skip ReadList, which serves enumeration and text indexes.
int32_t ZYLMmFaceListCollection::CountInPlace() {
  ZYLISpecAttribute_var attribute = FaceListOf(GetImpl(0));
  return attribute ? attribute->GetListSize() : kNoList;
}

ZYLISpecObject_var ZYLMmFaceListCollection::MemberInPlace(int32_t iPosition) {
  ZYLISpecAttribute_var attribute = FaceListOf(GetImpl(0));
  // Reads the same 1-based position as ReadList does, so both routes through Item reach the same
  // member. The reference received is adopted.
  return attribute ? ZYLISpecObject_var(attribute->GetSpecObject(iPosition), ZYLAdopt) : ZYLISpecObject_var();
}

HRESULT ZYLMmFaceListCollection::get_Parent(ZYLBaseDispatch** oParent) {
  Write(Label(), "get_Parent");
  return FeatureParent(GetImpl(0), oParent);
}

// The shell and thickness classes add only their trace lines here; the reading of faces and the
// parent come from ZYLMmFaceListCollection.
ZYLMmFacesForShellExt::ZYLMmFacesForShellExt() { ZYLPartAutomationWrite("DFLT-CTOR  ZYLMmFacesForShellExt"); }
ZYLMmFacesForShellExt::~ZYLMmFacesForShellExt() { ZYLPartAutomationWrite("DTOR  ZYLMmFacesForShellExt"); }
ZYLMmFacesForThicknessExt::ZYLMmFacesForThicknessExt() {
  ZYLPartAutomationWrite("DFLT-CTOR  ZYLMmFacesForThicknessExt");
}
ZYLMmFacesForThicknessExt::~ZYLMmFacesForThicknessExt() { ZYLPartAutomationWrite("DTOR  ZYLMmFacesForThicknessExt"); }
