/*
 * Answers the plant element interfaces from attributes stored on features. An extension finds its
 * feature through GetImpl(0) at each call and keeps no copy, so attribute changes show up in the
 * next answer. Lists of connectors, nodes and segments go through one template, and positions are
 * read through one frame reader. Classes and properties are separate objects that hold copies of
 * what was read when they were made.
 */
#include "ZYLAECElementExt.h"

#include "ZYLAECElementKit.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecValRoot.h"

#include <cstdlib>
#include <string>

ZYLImplementClass(ZYLAECElementExt, ZYLBaseUnknown, ZYLDataExtension, "ZYLAECElementFeat", "AecElementsUtils");
ZYLImplementClass(ZYLAECLocationExt, ZYLBaseUnknown, ZYLDataExtension, "ZYLAECLocationFeat", "AecElementsUtils");
ZYLImplementClass(ZYLAECClassObj, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "AecElementsUtils");
ZYLImplementClass(ZYLAECPropertyObj, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "AecElementsUtils");

namespace {

// Null for a null object or for an implementation that is not a feature; callers test for it and
// give their neutral answer.
ZYLSpecObject* ZYLAECElementExtFeature(ZYLBaseUnknown* iObject) {
  return iObject ? dynamic_cast<ZYLSpecObject*>(iObject->GetImpl(0)) : nullptr;
}

int ZYLAECElementExtIsString(ZYLBaseUnknown* iObject, const IID*) {
  ZYLSpecObject* feature = ZYLAECElementExtFeature(iObject);
  return feature && feature->IsAKindOf(ZYLAECElementKit::StringType);
}

// A string may hold nodes of its own, so strings are ruled out first. A part counts as a segment
// only once it has at least one node.
int ZYLAECElementExtIsSegment(ZYLBaseUnknown* iObject, const IID*) {
  ZYLSpecObject* feature = ZYLAECElementExtFeature(iObject);
  return feature && !feature->IsAKindOf(ZYLAECElementKit::StringType) && feature->GetListSize(ZYLAECAttr::Nodes) > 0;
}

// The features of a list attribute, each as a handler to its interface.
template <class Handler>
ZYLListVal<Handler>* ZYLAECElementExtList(ZYLSpecObject* iFeature, const char* iName) {
  if (!iFeature) return nullptr;
  ZYLListVal<Handler>* list = nullptr;
  // List positions run from 1 to size.
  const int size = iFeature->GetListSize(iName);
  for (int i = 1; i <= size; ++i) {
    Handler item(iFeature->GetSpecObject(iName, i));
    // A feature that does not answer the handler's interface is left out, so the result can be
    // shorter than the attribute.
    if (!item) continue;
    // Made at the first usable item, so an empty attribute, or one with no usable item, answers
    // null.
    if (!list) list = new ZYLListVal<Handler>;
    list->Append(item);
  }
  return list;
}

// Reverses the text form written by ZYLAECElementKit::AddProperty: kind tk_double with "40.5"
// becomes the double 40.5, and tk_long with "3" the integer 3. A kind other than these two keeps
// the text as it is.
CORBAAny ZYLAECElementExtValue(int iKind, const ZYLUnicodeString& iText) {
  switch (iKind) {
    case CORBAAny::tk_long:
      return CORBAAny(static_cast<int32_t>(std::strtol(iText.ConvertToChar(), nullptr, 10)));
    case CORBAAny::tk_double:
      return CORBAAny(std::strtod(iText.ConvertToChar(), nullptr));
    default:
      return CORBAAny(iText);
  }
}

}  // namespace

ZYLBindInterface(ZYLIAECElement, ZYLAECElementExt);
ZYLBindInterface(ZYLIAECConnectable, ZYLAECElementExt);
// Strings and segments share ZYLAECElementExt, so these two conditions decide which of the two
// interfaces an element answers.
ZYLBindInterfaceIf(ZYLIAECString, ZYLAECElementExt, &ZYLAECElementExtIsString);
ZYLBindInterfaceIf(ZYLIAECSegment, ZYLAECElementExt, &ZYLAECElementExtIsSegment);
ZYLBindInterface(ZYLIAECConnector, ZYLAECLocationExt);
ZYLBindInterface(ZYLIAECLocation, ZYLAECLocationExt);
ZYLBindInterface(ZYLIAECClass, ZYLAECClassObj);
ZYLBindInterface(ZYLIAECProperty, ZYLAECPropertyObj);
ZYLBindInterface(ZYLIAECPropertyValue, ZYLAECPropertyObj);

ZYLSpecObject* ZYLAECElementExt::Feature() const { return ZYLAECElementExtFeature(GetImpl(0)); }

ZYLIAECClass_var ZYLAECElementExt::GetClass() {
  ZYLSpecObject* feature = Feature();
  if (!feature) return ZYLIAECClass_var();
  // A new object per call: compare classes by name, as IsSubClassOf does, not by pointer.
  return ZYLIAECClass_var(new ZYLAECClassObj(feature->GetString(ZYLAECAttr::ClassName)), ZYLAdopt);
}

ZYLUnicodeString ZYLAECElementExt::GetLabel() {
  ZYLSpecObject* feature = Feature();
  return feature ? feature->GetString(ZYLAECAttr::Label) : ZYLUnicodeString();
}

// Names, kinds and texts are three parallel lists: position i in each describes property i. The
// name list sets the count, so a writer must append to all three together.
ZYLListValZYLIAECProperty_var* ZYLAECElementExt::ListProperties() {
  ZYLSpecObject* feature = Feature();
  if (!feature) return nullptr;
  ZYLSpecAttribute* kinds = feature->GetAttrKeyPtr(ZYLUnicodeString(ZYLAECAttr::PropKinds));
  const int size = feature->GetListSize(ZYLAECAttr::PropNames);
  if (size <= 0) return nullptr;
  auto* list = new ZYLListValZYLIAECProperty_var;
  for (int i = 1; i <= size; ++i)
    list->Append(ZYLIAECProperty_var(
        new ZYLAECPropertyObj(feature->GetString(ZYLAECAttr::PropNames, i),
                              ZYLAECElementExtValue(feature->GetInteger(kinds, i),
                                                    feature->GetString(ZYLAECAttr::PropTexts, i))),
        ZYLAdopt));
  return list;
}

ZYLListValZYLIAECConnector_var* ZYLAECElementExt::ListConnectors() {
  return ZYLAECElementExtList<ZYLIAECConnector_var>(Feature(), ZYLAECAttr::Connectors);
}

ZYLListValZYLIAECConnectable_var* ZYLAECElementExt::ListConnectables() { return nullptr; }

// Serves both ZYLIAECSegment and ZYLIAECString, as both read the same node attribute.
ZYLListValZYLBaseUnknown_var* ZYLAECElementExt::ListNodes() {
  return ZYLAECElementExtList<ZYLBaseUnknown_var>(Feature(), ZYLAECAttr::Nodes);
}

ZYLListValZYLBaseUnknown_var* ZYLAECElementExt::ListSegments() {
  return ZYLAECElementExtList<ZYLBaseUnknown_var>(Feature(), ZYLAECAttr::Segments);
}

ZYLIAECConnectable_var ZYLAECLocationExt::GetConnectable() {
  ZYLSpecObject* feature = ZYLAECElementExtFeature(GetImpl(0));
  return feature ? ZYLIAECConnectable_var(feature->GetSpecObject(ZYLAECAttr::Owner)) : ZYLIAECConnectable_var();
}

// Reads three reals of the frame from position iFrom, counted from 1. Positions past the end give
// 0.0, as does a missing feature or frame: with 3 reals stored, iFrom 4 gives 0, 0, 0. The output
// is thus filled in every case.
void ZYLAECLocationExt::Read(int iFrom, double oValues[3]) const {
  ZYLSpecObject* feature = ZYLAECElementExtFeature(GetImpl(0));
  ZYLSpecAttribute* frame = feature ? feature->GetAttrKeyPtr(ZYLUnicodeString(ZYLAECAttr::Frame)) : nullptr;
  const int size = frame ? feature->GetListSize(frame) : 0;
  for (int i = 0; i < 3; ++i) oValues[i] = iFrom + i <= size ? feature->GetDouble(frame, iFrom + i) : 0.0;
}

void ZYLAECLocationExt::GetOriginPoint(double oOrigin[3]) { Read(1, oOrigin); }

// The frame holds the origin at 1 to 3, the first vector at 4 to 6 and the second at 7 to 9, in
// the order ZYLAECElementKitLocation writes them.
void ZYLAECLocationExt::GetVectors(double oFirst[3], double oSecond[3]) {
  Read(4, oFirst);
  Read(7, oSecond);
}

// Compares user names only and walks no superclasses, so a class counts as a subclass of itself.
// An empty handler gives 0.
int ZYLAECClassObj::IsSubClassOf(ZYLIAECClass_var iClass) {
  return iClass && iClass->GetUserName().Std() == _userName.Std() ? 1 : 0;
}
