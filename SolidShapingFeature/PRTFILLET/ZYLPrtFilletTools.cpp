/*
 * Reads the lists, owners and parameters of fillet features, and compares the elements and places
 * they refer to. Two elements count as the same when they are one feature or carry the same
 * printable B-rep name; ZYLPrtBRepSet applies that rule to many elements through hashing. The two
 * place functions look through a feature's geometry for a point or a plane and treat a point on an
 * edge as neither. Apart from such a set, only the trace channel lives on between calls.
 */
#include "ZYLPrtFilletTools.h"

#include <memory>
#include <unordered_set>

#include "ZYLCkeParm.h"
#include "ZYLCkeParmFactory.h"
#include "ZYLCkeParmManipulator.h"
#include "ZYLFeatContainer.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMfBRep.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtListingFeature.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecObject.h"
#include "ZYLCell.h"
#include "ZYLPlane.h"
#include "ZYLPoint.h"
#include "ZYLMfPointOnEdge.h"
#include "ZYLTrace.h"

namespace {

constexpr double RadiusInitial = 5.0;
constexpr double RadiusStep = 1.0;
// Passed as both ends of the range; the upper end does not count because NoBound goes with it.
constexpr double RadiusBound = 0.0;
constexpr int NoBound = 0;

}  // namespace

ZYLTrace& GetPrtFilletTrace() {
  // Made on first use, destroyed when the library unloads.
  static ZYLTrace trace("PRTFILLET", "Part PRTFILLET", 0, "STDERR", 1024);
  return trace;
}

void ZYLPrtFilletDetail(const std::string& iLine) { GetPrtFilletTrace().TraPutLN(iLine.c_str()); }

ZYLISpecAttrAccess_var ZYLPrtFilletAccess(ZYLSpecObject* iFeature) {
  return ZYLISpecAttrAccess_var(static_cast<ZYLBaseUnknown*>(iFeature));
}

ZYLISpecAttrAccess_var ZYLPrtFilletAccess(const ZYLISpecObject_var& iFeature) {
  return ZYLISpecAttrAccess_var(iFeature.Get());
}

std::vector<ZYLISpecObject_var> ZYLPrtFilletList(ZYLISpecAttrAccess* iAccess, ZYLISpecAttrKey* iKey) {
  std::vector<ZYLISpecObject_var> list;
  if (!iAccess || !iKey || !iAccess->TestAttrKey(iKey)) return list;
  const int size = iAccess->GetListSize(iKey);
  // A negative size is clamped first, as its cast to size_t would ask for an enormous reservation.
  list.reserve(static_cast<size_t>(size > 0 ? size : 0));
  // Attribute lists count from 1, so element i lands at index i - 1. Empty entries are kept, and
  // callers have to test each handle.
  for (int i = 1; i <= size; ++i) list.push_back(iAccess->GetSpecObject(iKey, i));
  return list;
}

std::vector<ZYLISpecObject_var> ZYLPrtFilletRibbons(ZYLSpecObject* iFillet) {
  ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(iFillet);
  if (!access) return {};
  return ZYLPrtFilletList(access.Get(), ZYLKeySetSolidShaping::GetKeyEdgeFilletRibbonList(access.Get()));
}

ZYLSpecObject* ZYLPrtFilletFather(ZYLSpecObject* iFeature) {
  if (!iFeature) return nullptr;
  if (ZYLSpecObject* father = iFeature->GetFatherObject()) return father;
  // A ribbon or a radius: no body lists it; its fillet holds it among its
  // descendants, read from the links to it before any search.
  if (ZYLSpecObject* holder = ZYLPrtLinkedListingFeature(iFeature)) return holder;
  if (ZYLSpecObject* father = ZYLMfMechanicalFather(iFeature)) return father;
  return ZYLPrtListingFeature(iFeature);
}

ZYLPrtObjects ZYLPrtFilletRadiusLiterals(ZYLSpecObject* iFeature, bool iFirstOnly) {
  ZYLPrtObjects literals;
  ZYLSpecAttribute* key = iFeature ? iFeature->GetAttrKeyPtr(ZYLUnicodeString(ZYLMfDescendantsAttribute)) : nullptr;
  if (!key) return literals;
  ZYLListPtrZYLSpecObject held;
  iFeature->ListSpecObjectsPtr(held, key);
  for (int i = 1; i <= held.Size(); ++i) {
    // Fillet radii and ribbons stand beside the literals: only a literal
    // can be a parameter.
    if (!dynamic_cast<ZYLSpecLiteral*>(held[i])) continue;
    ZYLCkeParm* parm = ZYLCkeParm::FromLiteral(held[i]);
    // Chosen by parameter name: from a ribbon, a "Radius", an "Angle" and another "Radius", both
    // radii are answered, or the first alone with iFirstOnly.
    if (!parm || parm->GetName() != "Radius") continue;
    literals.Append(ZYLPrtFHandler(held[i]));
    if (iFirstOnly) break;
  }
  return literals;
}

ZYLCkeParm* ZYLPrtFilletParm(const ZYLISpecObject_var& iLiteral) {
  return iLiteral ? ZYLCkeParm::FromLiteral(ZYLPrtFFeature(iLiteral)) : nullptr;
}

ZYLCkeParm* ZYLPrtFilletNewRadiusParm(ZYLSpecObject* iFeature, int iLowerFlag) {
  ZYLCkeParmFactory* factory = iFeature ? ZYLPrtFParmFactory(iFeature->GetFeatContainer()) : nullptr;
  if (!factory) return nullptr;
  ZYLCkeParm* parm = factory->CreateLength("Radius", RadiusInitial);
  // Callers find the parameter again through its literal, so one without a literal is answered as
  // null.
  if (!parm || !parm->GetLiteral()) return nullptr;
  std::shared_ptr<ZYLCkeParmManipulator> manipulator = factory->CreateManipulator();
  manipulator->SetAccurateRange(RadiusBound, iLowerFlag, RadiusBound, NoBound);
  manipulator->SetStep(RadiusStep);
  // The same value the parameter was created with, so that both start out in agreement.
  manipulator->SetValue(RadiusInitial);
  parm->SetManipulator(manipulator);
  return parm;
}

bool ZYLPrtFilletSameBRep(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSecond) {
  if (!iFirst || !iSecond) return false;
  // The cheap test comes first, and it is the only one that can succeed for objects that are not
  // B-rep features. Empty handles match nothing, not even each other.
  if (iFirst->GetSpecObject() == iSecond->GetSpecObject()) return true;
  ZYLIMfBRep_var first(iFirst.Get());
  ZYLIMfBRep_var second(iSecond.Get());
  return first && second && first->GetPrintableName() == second->GetPrintableName();
}

namespace {
// The name of a B-rep feature (none for another object).
bool BRepName(const ZYLISpecObject_var& iObject, ZYLUnicodeString& oName) {
  ZYLIMfBRep_var brep(iObject.Get());
  if (!brep) return false;
  oName = brep->GetPrintableName();
  return true;
}
}  // namespace

void ZYLPrtBRepSet::Add(const ZYLISpecObject_var& iObject) {
  if (!iObject) return;
  // Raw pointers are kept, without a reference, so the set is meant for use while its features
  // exist.
  _features.insert(iObject->GetSpecObject());
  ZYLUnicodeString name;
  // Several names may share a hash key, hence the multimap; the full name is stored beside the key
  // for the comparison in Holds.
  if (BRepName(iObject, name)) _names.emplace(name.ComputeHashKey(), name);
}

bool ZYLPrtBRepSet::Holds(const ZYLISpecObject_var& iObject) const {
  if (!iObject) return false;
  if (_features.count(iObject->GetSpecObject())) return true;
  ZYLUnicodeString name;
  if (!BRepName(iObject, name)) return false;
  const auto [first, last] = _names.equal_range(name.ComputeHashKey());
  // An equal key does not prove an equal name: if two names both hash to 7, each is compared in
  // full before the answer is yes.
  for (auto it = first; it != last; ++it)
    if (it->second == name) return true;
  return false;
}

bool ZYLPrtPlacePoint(const ZYLISpecObject_var& iPlace, ZYLMathPoint& oPoint) {
  if (!iPlace || ZYLIMfPointOnEdge_var(iPlace.Get())) return false;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> values;
  try {
    values.reset(iPlace->GetImplementationValue("ZYLGeometry"));
  } catch (ZYLErrorException& e) {
    // Geometry that cannot be read means no point here; the error is flushed whatever its class,
    // and oPoint stays unchanged.
    e.Take()->Flush();
    return false;
  }
  for (int i = 1; values && i <= values->Size(); ++i) {
    ZYLBaseUnknown* value = (*values)[i].Get();
    if (auto* vertex = dynamic_cast<ZYLVertex*>(value)) {
      // A vertex without a point does not end the search; the next value is tried.
      if (ZYLPoint* point = vertex->GetPoint()) {
        oPoint = point->GetMathPoint();
        return true;
      }
    } else if (auto* point = dynamic_cast<ZYLPoint*>(value)) {
      oPoint = point->GetMathPoint();
      return true;
    }
  }
  return false;
}

ZYLPlane* ZYLPrtPlacePlane(const ZYLISpecObject_var& iPlace) {
  if (!iPlace || ZYLIMfPointOnEdge_var(iPlace.Get())) return nullptr;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> values;
  try {
    values.reset(iPlace->GetImplementationValue("ZYLGeometry"));
  } catch (ZYLErrorException& e) {
    e.Take()->Flush();
    return nullptr;
  }
  // The first plane found is the answer; a null list of values ends the loop at once.
  for (int i = 1; values && i <= values->Size(); ++i)
    if (auto* plane = dynamic_cast<ZYLPlane*>((*values)[i].Get())) return plane;
  return nullptr;
}

void ZYLPrtRemovePlaceRepeats(ZYLListVal<ZYLISpecObject_var>& ioPlaces) {
  // Places are told apart by feature alone, not by B-rep name as in ZYLPrtFilletSameBRep: A,
  // empty, B, A, empty becomes A, empty, B, while two features with one name both stay.
  std::unordered_set<const ZYLSpecObject*> seen;
  bool emptySeen = false;
  ZYLListVal<ZYLISpecObject_var> kept;
  for (int i = 1; i <= ioPlaces.Size(); ++i) {
    const ZYLISpecObject_var& place = ioPlaces[i];
    // Handled apart because an empty handle has no feature to look up.
    if (!place) {
      if (!emptySeen) kept.Append(place);
      emptySeen = true;
    } else if (seen.insert(place->GetSpecObject()).second) {
      kept.Append(place);
    }
  }
  ioPlaces = std::move(kept);
}
