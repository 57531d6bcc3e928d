// Values that undo records keep for the features of other containers. A
// record that keeps a copy of a feature's value (the value before a change,
// the entries of a list taken out) is listed here while it lives, with the
// feature the value belongs to. When the features of a container go for
// good (its document closes and removes it, or it is destroyed), the kept
// values of the records of other containers stop naming them: an undo or a
// redo never puts a freed feature back into a value.
//
// What an entry naming a feature gone becomes: a link to it (ZYLSpecLink,
// counted by the value), named through the link table of the document of
// the record's feature, as a value into a document not loaded is after a
// reopen; the entry keeps designating the same object, by its persistent
// name. An entry that cannot be named so (no document, no name, or an entry
// that designates an attribute of the feature gone) leaves the kept value.
//
// Layout: a process-wide doubly linked list threaded through the records
// themselves (each holds a ZYLSpecKeptValue naming its two fields: the
// feature, the kept value), so that listing and unlisting allocate nothing
// and touch only the neighbours; it is walked only when a container goes;
// features are compared by address, never read through a kept value.
// Lifetime: a record is listed from its constructor to its destructor.
// Failures: none raised.
#ifndef ZYLSpecKeptValues_h
#define ZYLSpecKeptValues_h

#include <vector>

class ZYLFeatContainer;
class ZYLSpecNamed;
class ZYLSpecObject;
class ZYLSpecValRoot;

// One entry of the list of kept values: while listed, the value *iValue
// (may become null) is iFeature's. Records hold one as a member; a scope
// holds one for a value leaving a feature during an undo or a redo, which
// may let go the last link into another document, which then closes while
// the value still names its features.
class ZYLSpecKeptValue {
 public:
  // Not listed.
  ZYLSpecKeptValue() = default;
  // Listed until Forget or the destructor.
  ZYLSpecKeptValue(ZYLSpecObject* const* iFeature, ZYLSpecValRoot* const* iValue);
  ~ZYLSpecKeptValue() { Forget(); }
  ZYLSpecKeptValue(const ZYLSpecKeptValue&) = delete;
  ZYLSpecKeptValue& operator=(const ZYLSpecKeptValue&) = delete;
  // Takes the entry off the list (nothing when it is not listed).
  void Forget();

 private:
  friend void ZYLSpecLetGoOfFeatures(const ZYLFeatContainer*, const std::vector<ZYLSpecObject*>&, int);
  ZYLSpecObject* const* _feature = nullptr;
  ZYLSpecValRoot* const* _value = nullptr;
  ZYLSpecKeptValue* _previous = nullptr;
  ZYLSpecKeptValue* _next = nullptr;
  bool _listed = false;
};

// Lists a feature that a record keeps counted at *ioObject (a father or a
// reference before or after a change of iFeature's): once it goes, the
// record holds a link to it there instead, counted the same; a feature that
// cannot be named so stays (counted, it is not freed).
void ZYLSpecKeepObject(ZYLSpecObject* const* iFeature, ZYLSpecNamed** ioObject);
// Takes *ioObject off the list.
void ZYLSpecForgetKeptObject(ZYLSpecNamed** ioObject);
// iFeatures of iContainer, and its removed objects, go for good: the values
// and objects kept for features of other containers name them no more, and
// what is kept for these features is listed no more. With iByLink 0 (the
// documents may be gone) the entries are dropped without naming.
void ZYLSpecLetGoOfFeatures(const ZYLFeatContainer* iContainer, const std::vector<ZYLSpecObject*>& iFeatures,
                            int iByLink);

#endif
