// The bases of scripting objects: the dispatch interface every scripting
// interface derives from (ZYLBaseDispatch), the five operations of a
// scripting object (ZYLMOBase: application, parent, name, item by name),
// collections (ZYLMOCollection), the application (ZYLMOApplication), the
// access to an object's implementation (ZYLIBaseAccess) and the journal
// interface of scripting objects (ZYLIGenTrac, records made by GenTrac).
//
// ZYLBaseObject is the implementation base of scripting objects and
// ZYLBaseCollection that of collections; as extensions of a feature, their
// GetImpl() is the feature. What a plain ZYLBaseObject answers: the name
// set with put_Name/SetName, else the name that the registered name
// provider gives its implementation (the layer that knows features
// registers one), else ""; the parent that the parent provider gives
// (E_FAIL without one); GetItem E_FAIL. Statuses only: nothing raises.
//
// Strings in are BSTRs the caller keeps; strings out are new BSTRs the
// caller frees. Objects out carry one reference for the caller.
#ifndef ZYLScripting_h
#define ZYLScripting_h

#include "ZYLExecLog.h"
#include "ZYLScriptDispatch.h"
#include "ZYLUnicodeString.h"

class ZYLMOApplication;

// The dispatch interface: base of every scripting interface.
class ZYLBaseDispatch : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLBaseDispatch);

 public:
  using ZYLScriptBase = void;
  static constexpr int kOwnOps = 0;
};
ZYLDeclareHandler(ZYLBaseDispatch);

#define ZYLMOBase_OPS(M, L)                                                \
  M(L, 1, get_Application, (ZYLMOApplication * *oApplication), (oApplication)) \
  M(L, 2, get_Parent, (ZYLBaseDispatch * *oParent), (oParent))             \
  M(L, 3, get_Name, (BSTR * oName), (oName))                               \
  M(L, 4, put_Name, (BSTR iName), (iName))                                 \
  M(L, 5, GetItem, (BSTR iName, ZYLBaseDispatch * *oItem), (iName, oItem))
#define ZYLMOBase_ALL(M) ZYLMOBase_OPS(M, ZYLMOBase)
ZYLScriptInterface(ZYLMOBase, ZYLBaseDispatch, ZYLMOBase_OPS);

#define ZYLMOApplication_OPS(M, L)
#define ZYLMOApplication_ALL(M) ZYLMOBase_ALL(M)
ZYLScriptInterface(ZYLMOApplication, ZYLMOBase, ZYLMOApplication_OPS);

// A collection: its count and an enumerator of its members; the derived
// collections add Item (1-based) and their edits.
#define ZYLMOCollection_OPS(M, L)                                \
  M(L, 1, get_Count, (int32_t * oCount), (oCount))               \
  M(L, 2, get__NewEnum, (ZYLBaseUnknown * *oEnum), (oEnum))
#define ZYLMOCollection_ALL(M) ZYLMOBase_ALL(M) ZYLMOCollection_OPS(M, ZYLMOCollection)
ZYLScriptInterface(ZYLMOCollection, ZYLMOBase, ZYLMOCollection_OPS);

// The implementation object behind a scripting object (no new reference).
class ZYLIBaseAccess : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIBaseAccess);

 public:
  virtual ZYLBaseUnknown* GetBaseObject() = 0;
};
ZYLDeclareHandler(ZYLIBaseAccess);
template <class T>
class TIEZYLIBaseAccess : public ZYLTie<ZYLIBaseAccess, T> {
 public:
  explicit TIEZYLIBaseAccess(T* iTarget) : ZYLTie<ZYLIBaseAccess, T>(iTarget) { ZYLScriptLinked(iTarget); }
  ZYLBaseUnknown* GetBaseObject() override { return this->Target()->GetBaseObject(); }
};

// The journal interface: the record of the call on this object that
// returns iObject (the caller's), or null when this object does not know it.
class ZYLIGenTrac : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIGenTrac);

 public:
  virtual ZYLICallTrac2* GiveTrace(ZYLBaseUnknown* iObject) = 0;
};
ZYLDeclareHandler(ZYLIGenTrac);
// The forwarder calls GiveTrace directly, without exits.
template <class T>
class TIEZYLIGenTrac : public ZYLTie<ZYLIGenTrac, T> {
 public:
  explicit TIEZYLIGenTrac(T* iTarget) : ZYLTie<ZYLIGenTrac, T>(iTarget) { ZYLScriptLinked(iTarget); }
  ZYLICallTrac2* GiveTrace(ZYLBaseUnknown* iObject) override { return this->Target()->GiveTrace(iObject); }
};
// A new, empty call record (the caller's), recording or not.
ZYLICallTrac2* GenTrac();

// Providers of the default name and parent of a scripting object's
// implementation (the feature layer registers them at load; null removes).
using ZYLScriptNameProvider = bool (*)(ZYLBaseUnknown* iImpl, ZYLUnicodeString& oName);
using ZYLScriptParentProvider = HRESULT (*)(ZYLBaseUnknown* iImpl, ZYLBaseDispatch** oParent);
void ZYLSetScriptProviders(ZYLScriptNameProvider iName, ZYLScriptParentProvider iParent);

// The implementation base of scripting objects.
class ZYLBaseObject : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLBaseObject();
  ~ZYLBaseObject() override;
  // The application's scripting object, with a reference.
  virtual HRESULT get_Application(ZYLMOApplication** oApplication);
  virtual HRESULT get_Parent(ZYLBaseDispatch** oParent);
  virtual HRESULT get_Name(BSTR* oName);
  virtual HRESULT put_Name(BSTR iName);
  virtual void SetName(const ZYLUnicodeString& iName);
  virtual HRESULT GetItem(BSTR iName, ZYLBaseDispatch** oItem);
  // The implementation (ZYLIBaseAccess).
  ZYLBaseUnknown* GetBaseObject() { return GetImpl(0); }
  // Runs OnLinked the first time (the dictionary links an extension to its
  // feature after constructing it, so what a constructor would read of the
  // feature is read there).
  void NotifyLinked();

 protected:
  virtual void OnLinked() {}

 private:
  ZYLUnicodeString _name;
  bool _named = false;
  bool _linked = false;
};

// The implementation base of collections.
class ZYLBaseCollection : public ZYLBaseObject {
  ZYLDeclareClass;

 public:
  ZYLBaseCollection();
  ~ZYLBaseCollection() override;
  // The number of members and the enumerator over them, from Members().
  virtual HRESULT get_Count(int32_t* oCount);
  virtual HRESULT get__NewEnum(ZYLBaseUnknown** oEnum);

 protected:
  // The members' scripting objects, each with a reference for the caller.
  virtual std::vector<ZYLBaseUnknown*> Members();
};

#endif
