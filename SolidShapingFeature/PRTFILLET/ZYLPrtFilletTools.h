// What the fillet classes share: their traced operation frame, the
// attribute access of a feature, the features of a list attribute, the
// edge fillet that holds a ribbon or radius, the ribbons of a fillet, the
// length parameter behind a literal, a new "Radius" length parameter with
// the fillets' manipulator, and the comparison of two B-rep features.
// Stateless; the lists answered are new values.
#ifndef ZYLPrtFilletTools_h
#define ZYLPrtFilletTools_h

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ZYLISpecAttrAccess.h"
#include "ZYLISpecObject.h"
#include "ZYLLists.h"
#include "ZYLPrtFDressUp.h"
#include "ZYLPrtTrace.h"

#include "ZYLMathVector.h"

class ZYLCkeParm;
class ZYLPlane;
class ZYLSpecObject;

using ZYLPrtObjects = ZYLListVal<ZYLISpecObject_var>;

// The entry line "<class>::<operation>", then the operation inside the
// platform's try frame ("ERROR in <class>::<operation>" on its errors).
template <class Operation>
auto ZYLPrtFilletTraced(const char* iClass, const char* iName, Operation iOperation) {
  ZYLPrtTrace().TraPutLN((std::string(iClass) + "::" + iName).c_str());
  return ZYLPrtFTraced((std::string("ERROR in ") + iClass + "::" + iName).c_str(), iOperation);
}

// The fillet channel "PRTFILLET" the fillets write their detail lines to.
ZYLTrace& GetPrtFilletTrace();
void ZYLPrtFilletDetail(const std::string& iLine);

ZYLISpecAttrAccess_var ZYLPrtFilletAccess(ZYLSpecObject* iFeature);
ZYLISpecAttrAccess_var ZYLPrtFilletAccess(const ZYLISpecObject_var& iFeature);
// The elements of a list attribute, in order (empty without the key).
std::vector<ZYLISpecObject_var> ZYLPrtFilletList(ZYLISpecAttrAccess* iAccess, ZYLISpecAttrKey* iKey);
// The fillet's ribbons ("RibbonList").
std::vector<ZYLISpecObject_var> ZYLPrtFilletRibbons(ZYLSpecObject* iFillet);
// The edge fillet a ribbon or a radius stands under: its father, else the
// one feature linked as listing it among its descendants (no search), else
// its mechanical father, else the first feature of its container listing
// it among its descendants; null when none.
ZYLSpecObject* ZYLPrtFilletFather(ZYLSpecObject* iFeature);
// The length parameter behind a literal feature (null when it is none).
// The "Radius" parameters among the feature's descendants (their
// literals), in list order; the first one only when iFirstOnly.
ZYLPrtObjects ZYLPrtFilletRadiusLiterals(ZYLSpecObject* iFeature, bool iFirstOnly);
ZYLCkeParm* ZYLPrtFilletParm(const ZYLISpecObject_var& iLiteral);
// A new length parameter "Radius" of 5.0 in the feature's container, with
// a manipulator: range from 0.0 (bound flag iLowerFlag) without upper
// bound, step 1.0, value 5.0; null without parameter factory.
ZYLCkeParm* ZYLPrtFilletNewRadiusParm(ZYLSpecObject* iFeature, int iLowerFlag);
// True when both designate the same element (same feature or same name).
bool ZYLPrtFilletSameBRep(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSecond);
// Objects met so far, answering for a new one what ZYLPrtFilletSameBRep
// against each would, without comparing with each: by feature, and for a
// B-rep feature by name.
class ZYLPrtBRepSet {
 public:
  void Add(const ZYLISpecObject_var& iObject);
  bool Holds(const ZYLISpecObject_var& iObject) const;

 private:
  std::unordered_set<const ZYLSpecObject*> _features;
  // The names by their hash key.
  std::unordered_multimap<uint32_t, ZYLUnicodeString> _names;
};

// A place of a variable fillet's radius that is a point: a vertex of the
// solid (a B-rep feature of a vertex) or a feature whose geometry is a
// point; false for anything else (a point on an edge included).
bool ZYLPrtPlacePoint(const ZYLISpecObject_var& iPlace, ZYLMathPoint& oPoint);
// A place that is a plane: a feature whose geometry is a plane; else null.
ZYLPlane* ZYLPrtPlacePlane(const ZYLISpecObject_var& iPlace);
// Keeps each place once, at its first position, and one empty handle (the
// first) of those the list holds.
void ZYLPrtRemovePlaceRepeats(ZYLListVal<ZYLISpecObject_var>& ioPlaces);

#endif
