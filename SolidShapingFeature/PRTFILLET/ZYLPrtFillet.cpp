/*
 * Reads and writes two integer settings of a fillet straight in the attributes of the feature it
 * extends, so nothing is cached and a getter sees what was last stored. The relimitation mode goes
 * through the attribute access interface and a key, the corner mode through the feature itself and
 * an attribute found by name. Setters store the number unchecked; getters start from a default and
 * replace it only by a stored value in range. Every call runs inside FilletTraced, which traces
 * the operation's name first and labels its errors.
 */
#include "ZYLPrtFillet.h"

#include <string>

#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtFDressUp.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecObject.h"

ZYLDefineInterface(ZYLIFillet, {0x6f1c2a40, 0x3b5e, 0x4d27, {0x8e, 0x91, 0x0a, 0x52, 0xc3, 0x7d, 0x14, 0x01}});
ZYLImplementClass(ZYLPrtFillet, ZYLBaseUnknown, ZYLDataExtension, "Fillet", "SolidShapingFeature");
ZYLBindInterface(ZYLIShape, ZYLPrtFillet);
ZYLBindInterface(ZYLIFillet, ZYLPrtFillet);

namespace {

// Indexed by the mode itself, so the order must follow the enumeration from AutomaticRelimitation
// to MinRelimitation, and a new mode needs a name here as well as a wider range check in the
// getter.
const char* const RelimitationNames[] = {"AutomaticRelimitation", "UVRelimitation", "ConnectRelimitation",
                                         "MaxRelimitation", "MinRelimitation"};
const char* const CornerNames[] = {"TransitionNone", "TransitionDefault", "AutomaticFill", "UserSelectionOrder"};

template <class Operation>
auto FilletTraced(const char* iName, Operation iOperation) {
  ZYLPrtTrace().TraPutLN((std::string("ZYLPrtFillet::") + iName).c_str());
  return ZYLPrtFTraced((std::string("ERROR in ZYLPrtFillet::") + iName).c_str(), iOperation);
}

}  // namespace

ZYLSpecObject* ZYLPrtFillet::Feature() const { return dynamic_cast<ZYLSpecObject*>(GetImpl(0)); }

void ZYLPrtFillet::ModifyBoundariesRelimitation(int iMode) {
  FilletTraced("ModifyBoundariesRelimitation", [&] {
    ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(Feature()));
    if (!access) return;
    ZYLISpecAttrKey* key = ZYLKeySetSolidShaping::GetKeyFilletBoundariesRelimitationMode(access.Get());
    // A stored 7 would stay in the attribute, yet GetBoundariesRelimitation would answer
    // UVRelimitation for it.
    if (key && access->TestAttrKey(key)) access->SetInteger(key, iMode);
  });
}

int ZYLPrtFillet::GetBoundariesRelimitation() {
  return FilletTraced("GetBoundariesRelimitation", [&] {
    int mode = UVRelimitation;
    ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(Feature()));
    // The key is looked up through the access, so without an access it stays null and the default
    // is answered.
    ZYLISpecAttrKey* key = access ? ZYLKeySetSolidShaping::GetKeyFilletBoundariesRelimitationMode(access.Get()) : nullptr;
    if (key && access->TestAttrKey(key)) {
      const int stored = access->GetInteger(key);
      ZYLPrtTrace().TraPutLN(std::to_string(stored).c_str());
      // The check also keeps the index into RelimitationNames below within the array.
      if (stored >= AutomaticRelimitation && stored <= MinRelimitation) mode = stored;
    }
    ZYLPrtTrace().TraPutLN((std::string("BoundariesRelimitation ") + RelimitationNames[mode]).c_str());
    return mode;
  });
}

void ZYLPrtFillet::ModifyTransitionalCorner(int iMode) {
  FilletTraced("ModifyTransitionalCorner", [&] {
    ZYLSpecObject* feature = Feature();
    ZYLSpecAttribute* attribute = feature ? feature->GetAttrKeyPtr(strTransitionalCornerMode) : nullptr;
    if (attribute) feature->SetInteger(attribute, iMode);
  });
}

int ZYLPrtFillet::GetTransitionalCorner() {
  return FilletTraced("GetTransitionalCorner", [&] {
    int mode = TransitionNone;
    ZYLSpecObject* feature = Feature();
    ZYLSpecAttribute* attribute = feature ? feature->GetAttrKeyPtr(strTransitionalCornerMode) : nullptr;
    // A feature that has the attribute but no value in it keeps the default.
    if (attribute && feature->TestAttributeValue(attribute)) {
      const int stored = feature->GetInteger(attribute);
      ZYLPrtTrace().TraPutLN(std::to_string(stored).c_str());
      if (stored >= TransitionNone && stored <= UserSelectionOrder) mode = stored;
    }
    ZYLPrtTrace().TraPutLN((std::string("TransitionalCorner ") + CornerNames[mode]).c_str());
    return mode;
  });
}
