/*
 * Keeps the values and objects held by undo records from naming features that go for good. Records
 * enrol in two process-wide registers: the chained ZYLSpecKeptValue entries for values, and a map
 * from place to owning feature for single objects. ZYLSpecLetGoOfFeatures gathers the features
 * going, treats the map first, then the chain, and swaps what names them for links or takes it
 * out. Both registers hold addresses of the records' fields, so these must outlive their
 * registration.
 */
#include "ZYLSpecKeptValues.h"

#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDocLinkInterfaces.h"
#include "ZYLILinkTables.h"
#include "ZYLSpecLink.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecValRoot.h"

#include <unordered_map>
#include <unordered_set>

namespace {
// The first entry of the list of kept values (a plain pointer: entries of
// records freed late in the process's exit find it still there).
ZYLSpecKeptValue* gFirstKeptValue = nullptr;

// The place of a kept feature, with the feature it is kept for.
std::unordered_map<ZYLSpecNamed**, ZYLSpecObject* const*>& KeptObjects() {
  static std::unordered_map<ZYLSpecNamed**, ZYLSpecObject* const*> kept;
  return kept;
}

// A link of iPointing to iFeature, named through the link table of
// iPointing's document (one reference for the caller), or null.
ZYLSpecLink* LinkFor(ZYLSpecObject* iPointing, ZYLSpecObject* iFeature) {
  ZYLFeatContainer* container = iPointing->GetFeatContainer();
  ZYLDocument* document = container ? container->GetDocument() : nullptr;
  ZYLIDocLinkManager_var manager =
      document ? ZYLIDocLinkManager_var(static_cast<ZYLBaseUnknown*>(document)) : ZYLIDocLinkManager_var();
  int32_t index = 0;
  _SEQUENCE_octet name;
  if (!manager || FAILED(manager->GetIndexLightName(iFeature, index, name, ZYLFindOrCreateIndex)) ||
      name.length() == 0)
    return nullptr;
  return ZYLSpecLink::FindOrCreate(iPointing, name, index);
}

// An entry designating an attribute gets no link, and neither does one when iByLink is 0 or naming
// fails: it leaves the list, or a single value is unset.
void LetGoOf(ZYLSpecValRoot* ioValue, ZYLSpecObject* iPointing, const std::unordered_set<const ZYLSpecObject*>& iGoing,
             int iByLink) {
  const bool list = ioValue->GetType() == tk_list;
  // Walks down because removing a position shifts the later ones: with 2 and 3 of 4 going,
  // removing 3 moves only entry 4, already visited.
  for (int i = ioValue->GetElementCount(); i >= 1; --i) {
    ZYLSpecAttribute* attribute = nullptr;
    ZYLSpecObject* object = ioValue->GetSpecObject(i, &attribute);
    if (!object || !iGoing.count(object)) continue;
    if (ZYLSpecLink* link = attribute || !iByLink ? nullptr : LinkFor(iPointing, object)) {
      ioValue->SetSpecObject(link, nullptr, list ? i : 0);
      link->Release();  // the value holds it
    } else if (list) {
      ioValue->RemovePosition(i);
    } else {
      ioValue->UnsetAttributeValue();
    }
  }
}
}  // namespace

ZYLSpecKeptValue::ZYLSpecKeptValue(ZYLSpecObject* const* iFeature, ZYLSpecValRoot* const* iValue)
    : _feature(iFeature), _value(iValue) {
  if (!iFeature || !iValue) return;
  _next = gFirstKeptValue;
  if (_next) _next->_previous = this;
  gFirstKeptValue = this;
  _listed = true;
}

// Clears the neighbours and the flag, so that a second call, such as the destructor's after an
// explicit Forget, does nothing.
void ZYLSpecKeptValue::Forget() {
  if (!_listed) return;
  if (_previous)
    _previous->_next = _next;
  else
    gFirstKeptValue = _next;
  if (_next) _next->_previous = _previous;
  _previous = _next = nullptr;
  _listed = false;
}

// Listing the same place again replaces the feature it is kept for.
void ZYLSpecKeepObject(ZYLSpecObject* const* iFeature, ZYLSpecNamed** ioObject) {
  if (iFeature && ioObject) KeptObjects()[ioObject] = iFeature;
}

void ZYLSpecForgetKeptObject(ZYLSpecNamed** ioObject) { KeptObjects().erase(ioObject); }

namespace {
// With iByLink 0 the objects going stay counted at their places; only the places kept for going
// features leave the map.
void LetGoOfObjects(const std::unordered_set<const ZYLSpecObject*>& iGoing, int iByLink) {
  std::unordered_set<const ZYLSpecNamed*> going(iGoing.begin(), iGoing.end());
  std::vector<std::pair<ZYLSpecNamed**, ZYLSpecObject*>> kept;
  for (auto it = KeptObjects().begin(); it != KeptObjects().end();) {
    if (going.count(*it->second)) {
      it = KeptObjects().erase(it);
    } else {
      if (*it->first && going.count(*it->first)) kept.emplace_back(it->first, *it->second);
      ++it;
    }
  }
  if (!iByLink) return;
  // Naming and releasing run after the walk, so that a change of the map they might cause cannot
  // upset an iterator.
  for (const auto& [place, pointing] : kept) {
    auto* object = dynamic_cast<ZYLSpecObject*>(*place);
    ZYLSpecLink* link = object && pointing ? LinkFor(pointing, object) : nullptr;
    if (!link) continue;
    (*place)->Release();
    *place = link;  // the record's reference
  }
}
}  // namespace

void ZYLSpecLetGoOfFeatures(const ZYLFeatContainer* iContainer, const std::vector<ZYLSpecObject*>& iFeatures,
                            int iByLink) {
  if (!gFirstKeptValue && KeptObjects().empty()) return;
  std::unordered_set<const ZYLSpecObject*> going;
  for (ZYLSpecObject* f : iFeatures)
    if (f) going.insert(f);
  if (iContainer)
    for (ZYLSpecObject* f : iContainer->GetRemovedObjects())
      if (f) going.insert(f);
  if (going.empty()) return;
  LetGoOfObjects(going, iByLink);
  // The records of the container's own features go with it, after their
  // features: they are listed no more.
  std::vector<std::pair<ZYLSpecObject* const*, ZYLSpecValRoot* const*>> records;
  for (ZYLSpecKeptValue* entry = gFirstKeptValue; entry;) {
    // Read first, since Forget clears _next.
    ZYLSpecKeptValue* next = entry->_next;
    if (going.count(*entry->_feature))
      entry->Forget();
    else
      records.emplace_back(entry->_feature, entry->_value);
    entry = next;
  }
  // The fields are read through their addresses only now, so that one set to null meanwhile is
  // skipped.
  for (const auto& [feature, kept] : records) {
    ZYLSpecObject* pointing = *feature;
    ZYLSpecValRoot* value = *kept;
    if (pointing && value && value->RefersToFeatures()) LetGoOf(value, pointing, going, iByLink);
  }
}
