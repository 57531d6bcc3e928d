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
// Layout: a process-wide map from the record to the addresses of its two
// fields (the feature, the kept value), read only when a container goes;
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

// Lists iRecord: its value *iValue (may become null) is iFeature's.
void ZYLSpecKeepValue(const void* iRecord, ZYLSpecObject* const* iFeature, ZYLSpecValRoot* const* iValue);
// Takes iRecord off the list.
void ZYLSpecForgetKeptValue(const void* iRecord);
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

// Lists a value for the length of a scope: a value leaving a feature during
// an undo or a redo may let go the last link into another document, which
// then closes while the value still names its features.
class ZYLSpecKeptValueScope {
 public:
  ZYLSpecKeptValueScope(ZYLSpecObject* const* iFeature, ZYLSpecValRoot* const* iValue);
  ~ZYLSpecKeptValueScope();
  ZYLSpecKeptValueScope(const ZYLSpecKeptValueScope&) = delete;
  ZYLSpecKeptValueScope& operator=(const ZYLSpecKeptValueScope&) = delete;
};

#endif
