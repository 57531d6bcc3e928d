// The base of the formulas that value attributes. It caches, per attribute,
// the value its computation gave, listens to the inputs the computation read
// (GetWithListener) and, when one of them changes (IsModified), drops the
// cache entry, renews the subscriptions and tells the attribute's literal.
// The computation (ComputeAny) belongs to derived classes: the base computes
// nothing.
//
// Layout: four tables of (attribute -> data) keyed by the attribute's
// implementation address: the subscriptions made for the attribute (callback
// identifier and publisher), the literal carrying its value, the attribute
// itself while its cached value is valid (null once invalidated), and the
// cached computation (the computed ZYLIAny, counted, and the feature the
// attribute's owner was recorded as pointing to).
//
// Failures: the getters raise nothing of their own; a failed ZYLISpecObject
// query is traced on "SpecError" and answers null.
// Lifetime: reference counted; the destructor frees every table entry and
// cancels no subscription left (they end with the subscriber).
#ifndef ZYLSpecFormula_h
#define ZYLSpecFormula_h

#include "ZYLIAny.h"
#include "ZYLISpecAttribute.h"
#include "ZYLISpecFormula.h"
#include "ZYLSpecNamed.h"
#include "ZYLSpecValRoot.h"

#include <memory>

class ZYLSpecList;
class ZYLHashTable;

class ZYLSpecFormula : public ZYLSpecNamed {
  ZYLDeclareClass;

 public:
  explicit ZYLSpecFormula(int iKind);
  ~ZYLSpecFormula() override;
  ZYLSpecFormula(const ZYLSpecFormula&) = delete;
  ZYLSpecFormula& operator=(const ZYLSpecFormula&) = delete;

  int IsAFormula() const override { return 1; }
  int GetType() const { return _kind; }

  // The value of iAttribute, computed by derived classes (the base answers
  // an empty handler). Inputs are read through GetWithListener.
  virtual ZYLIAny_var ComputeAny(const ZYLISpecAttribute_var& iAttribute);
  // Subscribes to the attribute-value notifications of iInput for
  // iAttribute, then answers iInput's value as ZYLIAny (empty when it has
  // none).
  virtual ZYLIAny_var GetWithListener(const ZYLISpecAttribute_var& iInput, const ZYLISpecAttribute_var& iAttribute);
  // Computes once, so that the subscriptions exist.
  virtual void PutDependencies(const ZYLISpecAttribute_var& iAttribute);
  // Cancels every subscription made for the attribute (its list kept).
  virtual void RemoveAllCallbacks(ZYLBaseUnknown* iAttribute);
  // Forgets the attribute, which goes: its subscriptions cancelled, the
  // inverse link its owner got from the cached feature dropped (while the
  // owner is alive), its entries taken out of every table.
  void ForgetAttribute(ZYLSpecAttribute* iAttribute, int iOwnerAlive = 1);
  // Subscribes anew for the attribute after RemoveAllCallbacks (an
  // attribute whose removal is undone): the cached value, which no change
  // reached meanwhile, is computed again.
  void RenewDependencies(const ZYLISpecAttribute_var& iAttribute);
  void PutCallback(ZYLBaseUnknown* iPublisher, const char* iEvent, const ZYLISpecAttribute_var& iAttribute);

  // Typed reads of the computed result (the cached one while valid, else
  // computed and cached), each converted by the ZYLIAny Get of its type:
  // the empty value of the type when there is no result or it does not
  // convert.
  double GetDouble(const ZYLISpecAttribute_var& iAttribute);
  int GetInteger(const ZYLISpecAttribute_var& iAttribute);
  unsigned char GetBoolean(const ZYLISpecAttribute_var& iAttribute);
  unsigned char GetOctet(const ZYLISpecAttribute_var& iAttribute);
  ZYLUnicodeString GetString(const ZYLISpecAttribute_var& iAttribute);
  ZYLIAny_var GetAny(const ZYLISpecAttribute_var& iAttribute);
  // The designated feature as ZYLISpecObject (a new reference), or null.
  ZYLISpecObject* GetSpecObject(const ZYLISpecAttribute_var& iAttribute);
  // The feature designated for the list attribute whose reference list is
  // iList, among the cached values (not counted), or null.
  ZYLSpecObject* GetSpecObject(const ZYLSpecList* iList);

  void SetLiteral(ZYLSpecObject* iLiteral, ZYLSpecAttribute* iAttribute);
  // The literal of the attribute, or the one its owner inherits through its
  // reference (found by path); null when none.
  ZYLBaseUnknown* GetLiteral(ZYLSpecAttribute* iAttribute);

  // The callback of the inputs' notifications (client data: the attribute).
  void IsModified(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iAttribute,
                  ZYLCallback iCallbackId);

  // Formulas keep no inverse links of their own.
  void AddInverseAttrImpl(ZYLSpecObject*, ZYLSpecAttribute*) {}
  void RemoveInverseAttrImpl(ZYLSpecObject*, int, int) {}
  // Drops the owner's inverse link on the cached feature of a feature
  // attribute.
  void RemoveInverseAttrImpl(ZYLSpecAttribute* iAttribute);

 protected:
  ZYLSpecFormula();

 private:
  struct Subscription {
    ZYLCallback _id;
    ZYLBaseUnknown* _publisher;  // not counted
  };
  struct Cached;
  class Table;
  static ZYLSpecAttribute* Impl(const ZYLISpecAttribute_var& iAttribute);
  // The cached entry of iAttribute when valid, else null.
  Cached* Valid(ZYLSpecAttribute* iAttribute) const;
  // The cache entry of iAttribute, made when absent, marked valid; null
  // when the table refuses it.
  Cached* Store(ZYLSpecAttribute* iAttribute);
  // The computed result of iAttribute: the cached one while valid, else
  // computed now and cached. Every typed read converts it.
  ZYLIAny_var Result(const ZYLISpecAttribute_var& iAttribute);
  // The feature a feature attribute's owner was recorded as pointing to.
  ZYLSpecNamed* CachedFeature(ZYLSpecAttribute* iAttribute) const;
  void DropInverse(ZYLSpecAttribute* iAttribute, ZYLSpecNamed* iFeature);

  std::unique_ptr<Table> _callbacks;
  std::unique_ptr<Table> _literals;
  int _kind;
  std::unique_ptr<Table> _computed;
  std::unique_ptr<Table> _values;
};

#endif
