/*
 * Builds plant elements as features and fills the attributes that the extensions read back. Each
 * type has a start-up in the container, made on first need and then instantiated for every new
 * feature. Elements come first; properties, connectors, nodes and segments are then appended to
 * their list attributes, so call order becomes list order. Connectors and nodes are the same kind
 * of location feature and differ only in the list that holds them.
 */
#include "ZYLAECElementKit.h"

#include "ZYLAECElementExt.h"
#include "ZYLFeatContainer.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecValRoot.h"

#include <cstdio>
#include <cstring>

namespace {

// Finds or makes the start-up, so repeated calls with one container share a single start-up per
// type.
ZYLSpecObject* ZYLAECElementKitStartUp(ZYLFeatContainer* iContainer, const char* iType, ZYLSpecObject* iSuper) {
  const ZYLUnicodeString type(iType);
  if (ZYLSpecObject* found = iContainer->LocateStartUp(type)) return found;
  return ZYLSpecObject::CreateStartUp(type, type, iContainer, iSuper);
}

// The element supertype declares every element attribute; the location
// type its frame and owner.
ZYLSpecObject* ZYLAECElementKitBase(ZYLFeatContainer* iContainer) {
  // An existing start-up already has its attributes; returning here keeps them from being added a
  // second time.
  if (ZYLSpecObject* found = iContainer->LocateStartUp(ZYLUnicodeString(ZYLAECElementKit::ElementType)))
    return found;
  ZYLSpecObject* base = ZYLAECElementKitStartUp(iContainer, ZYLAECElementKit::ElementType, nullptr);
  base->AddAttribute(ZYLUnicodeString(ZYLAECAttr::Label), tk_string);
  base->AddAttribute(ZYLUnicodeString(ZYLAECAttr::ClassName), tk_string);
  base->AddAttribute(ZYLUnicodeString(ZYLAECAttr::PropNames), tk_list, tk_string);
  base->AddAttribute(ZYLUnicodeString(ZYLAECAttr::PropKinds), tk_list, tk_integer);
  base->AddAttribute(ZYLUnicodeString(ZYLAECAttr::PropTexts), tk_list, tk_string);
  base->AddAttribute(ZYLUnicodeString(ZYLAECAttr::Connectors), tk_list, tk_specobject);
  base->AddAttribute(ZYLUnicodeString(ZYLAECAttr::Nodes), tk_list, tk_specobject);
  base->AddAttribute(ZYLUnicodeString(ZYLAECAttr::Segments), tk_list, tk_specobject);
  return base;
}

ZYLSpecObject* ZYLAECElementKitLocationStartUp(ZYLFeatContainer* iContainer) {
  if (ZYLSpecObject* found = iContainer->LocateStartUp(ZYLUnicodeString(ZYLAECElementKit::LocationType)))
    return found;
  ZYLSpecObject* location = ZYLAECElementKitStartUp(iContainer, ZYLAECElementKit::LocationType, nullptr);
  location->AddAttribute(ZYLUnicodeString(ZYLAECAttr::Frame), tk_list, tk_real);
  location->AddAttribute(ZYLUnicodeString(ZYLAECAttr::Owner), tk_specobject);
  return location;
}

ZYLSpecObject* ZYLAECElementKitLocation(ZYLSpecObject* iElement, const char* iListName, const double iOrigin[3],
                                        const double iFirst[3], const double iSecond[3]) {
  if (!iElement || !iOrigin || !iFirst || !iSecond) return nullptr;
  // Made in the element's own container, so the location is held alongside the element it refers
  // to.
  ZYLSpecObject* location = ZYLAECElementKitLocationStartUp(iElement->GetFeatPlug())->Instanciate();
  ZYLSpecAttribute* frame = location->GetAttrKeyPtr(ZYLUnicodeString(ZYLAECAttr::Frame));
  // This order fixes the frame layout that ZYLAECLocationExt::Read relies on. Origin (100, 50,
  // -2.5), first (0, 1, 0) and second (0, 0, -1) are stored as 100, 50, -2.5, 0, 1, 0, 0, 0, -1.
  const double* parts[] = {iOrigin, iFirst, iSecond};
  for (const double* part : parts)
    for (int i = 0; i < 3; ++i) location->SetDouble(frame, part[i]);  // position 0 appends
  // The link back to the element is what GetConnectable answers; the next line makes the link
  // forward from the element's list.
  location->SetSpecObject(ZYLAECAttr::Owner, iElement);
  iElement->SetSpecObject(iListName, location);
  return location;
}

}  // namespace

ZYLSpecObject* ZYLAECElementKit::CreateElement(ZYLFeatContainer* iContainer, const char* iLateType,
                                               const ZYLUnicodeString& iLabel, const ZYLUnicodeString& iClassName) {
  // strcmp gives 0 on a match, so this refuses a type that differs from both PartType and
  // StringType.
  if (!iContainer || !iLateType || (std::strcmp(iLateType, PartType) && std::strcmp(iLateType, StringType)))
    return nullptr;
  // The supertype is an argument here, so it exists with its attributes before the late type's
  // start-up is made under it.
  ZYLSpecObject* startup = ZYLAECElementKitStartUp(iContainer, iLateType, ZYLAECElementKitBase(iContainer));
  ZYLSpecObject* element = startup->Instanciate();
  element->SetString(ZYLAECAttr::Label, iLabel);
  element->SetString(ZYLAECAttr::ClassName, iClassName);
  return element;
}

// The value is turned into text before anything is stored, so a refused kind returns with the
// three property lists untouched and still of equal length.
HRESULT ZYLAECElementKit::AddProperty(ZYLSpecObject* iElement, const ZYLUnicodeString& iName,
                                      const CORBAAny& iValue) {
  if (!iElement) return E_INVALIDARG;
  ZYLUnicodeString text;
  switch (iValue.type()) {
    case CORBAAny::tk_string:
    case CORBAAny::tk_unicode:
      iValue >> text;
      break;
    case CORBAAny::tk_long: {
      int32_t value = 0;
      iValue >> value;
      text.BuildFromNum(static_cast<int>(value));
      break;
    }
    case CORBAAny::tk_double: {
      // Kept exactly: the text holds the value's bits.
      double value = 0.0;
      iValue >> value;
      char buffer[40];
      // 17 significant digits bring a double back unchanged through strtod: 0.1 is stored as
      // "0.10000000000000001". The longest result, such as "-1.7976931348623157e+308", has 24
      // characters and fits the buffer.
      std::snprintf(buffer, sizeof buffer, "%.17g", value);
      text = ZYLUnicodeString(buffer);
      break;
    }
    default:
      return E_INVALIDARG;
  }
  // Name, kind and text are appended together; ListProperties pairs them by position.
  iElement->SetString(ZYLAECAttr::PropNames, iName);
  // Both text kinds are recorded as tk_string, so the stored kind is one of string, long or
  // double.
  iElement->SetInteger(iElement->GetAttrKeyPtr(ZYLUnicodeString(ZYLAECAttr::PropKinds)),
                       static_cast<int>(iValue.type() == CORBAAny::tk_unicode ? CORBAAny::tk_string : iValue.type()));
  iElement->SetString(ZYLAECAttr::PropTexts, text);
  return S_OK;
}

ZYLSpecObject* ZYLAECElementKit::AddConnector(ZYLSpecObject* iElement, const double iOrigin[3],
                                              const double iFirst[3], const double iSecond[3]) {
  return ZYLAECElementKitLocation(iElement, ZYLAECAttr::Connectors, iOrigin, iFirst, iSecond);
}

// The first node added to a part makes it pass ZYLAECElementExtIsSegment, so it can then be
// queried as ZYLIAECSegment.
ZYLSpecObject* ZYLAECElementKit::AddSegmentNode(ZYLSpecObject* iElement, const double iOrigin[3],
                                                const double iFirst[3], const double iSecond[3]) {
  return ZYLAECElementKitLocation(iElement, ZYLAECAttr::Nodes, iOrigin, iFirst, iSecond);
}

void ZYLAECElementKit::AddSegment(ZYLSpecObject* iString, ZYLSpecObject* iSegment) {
  if (!iString || !iSegment) return;
  iString->SetSpecObject(ZYLAECAttr::Segments, iSegment);
}
