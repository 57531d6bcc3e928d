// Deferred retrieve of pointed models. A feature container read from its
// stream may point into a document not loaded yet: the reader leaves an
// unresolved link (ZYLSpecLink) in place and registers a record per waiting
// pointer, grouped per pointed model in a model record. After each outermost
// document load RetrieveLoadedModels visits the model records: a model now
// bound lets every record bind its link and put the real feature in place;
// complete model records go, the others wait for the next load.
//
// Records: ZYLSpecInstReferenceRetrieve (an instance's reference),
// ZYLSpecAttrToRefNewImpl (an attribute value at a position: 0 single, 1..n
// in a list), ZYLSpecAutoNameRetrieve (never binds: pending until its
// feature is removed).
//
// Lifetime: a record holds one reference on its link (the constructor with
// the extra int takes over the caller's); a model record owns its records;
// the process-wide list of model records (GetListOfModels) owns the model
// records, and goes with the last of them. Records are not copied.
//
// Failures: a pointed document that cannot be bound leaves its model record
// pending; the link-resolution error is traced on "SpecLinks" and consumed,
// never passed to the loader. Any other error goes on.
#ifndef ZYLSpecModelRetrieve_h
#define ZYLSpecModelRetrieve_h

#include "ZYLBaseUnknown.h"
#include "ZYLLists.h"
#include "ZYLSequence.h"

#include <vector>

class ZYLIDocLinkManager;
class ZYLSpecAttribute;
class ZYLSpecLink;
class ZYLSpecObject;
class ZYLSpecRoot;

class ZYLSpecObjectRetrieve {
 public:
  // Adds one reference to iLink (may be null).
  ZYLSpecObjectRetrieve(ZYLSpecRoot* iObject, ZYLSpecLink* iLink);
  // Takes over the caller's reference on iLink.
  ZYLSpecObjectRetrieve(ZYLSpecRoot* iObject, ZYLSpecLink* iLink, int iAdopt);
  virtual ~ZYLSpecObjectRetrieve();
  ZYLSpecObjectRetrieve(const ZYLSpecObjectRetrieve&) = delete;
  ZYLSpecObjectRetrieve& operator=(const ZYLSpecObjectRetrieve&) = delete;

  // The bound feature, or null when not yet possible.
  virtual ZYLSpecRoot* Retrieve(ZYLIDocLinkManager* iManager);
  virtual const char* ClassName() const { return "ZYLSpecObjectRetrieve"; }
  ZYLSpecRoot* GetObject() const { return _object; }
  ZYLSpecLink* GetLink() const { return _link; }

 protected:
  // Binds the record's link with the no-load parameters and iManager.
  ZYLSpecObject* BindLink(ZYLIDocLinkManager* iManager) const;

  ZYLSpecRoot* _object;  // not counted
  ZYLSpecLink* _link;    // counted
};

class ZYLSpecInstReferenceRetrieve : public ZYLSpecObjectRetrieve {
 public:
  using ZYLSpecObjectRetrieve::ZYLSpecObjectRetrieve;
  // The instance's reference: a loaded one as it is; else the link bound
  // and installed (SetReferenceAfterLoad).
  ZYLSpecRoot* Retrieve(ZYLIDocLinkManager* iManager) override;
};

class ZYLSpecAttrToRefNewImpl : public ZYLSpecObjectRetrieve {
 public:
  ZYLSpecAttrToRefNewImpl(ZYLSpecObject* iObject, ZYLSpecLink* iLink, ZYLSpecAttribute* iAttribute, long iPosition);
  ZYLSpecAttrToRefNewImpl(ZYLSpecObject* iObject, ZYLSpecLink* iLink, ZYLSpecAttribute* iAttribute, long iPosition,
                          int iAdopt);
  // The entry at the position: a loaded feature as it is; else the link
  // bound and the feature stored there in its place.
  ZYLSpecRoot* Retrieve(ZYLIDocLinkManager* iManager) override;
  const char* ClassName() const override { return "ZYLSpecAttrToRefNewImpl"; }
  ZYLSpecAttribute* GetAttribute() const { return _attribute; }
  long GetPosition() const { return _position; }

 private:
  ZYLSpecAttribute* _attribute;  // not counted
  long _position;
};

class ZYLSpecAutoNameRetrieve : public ZYLSpecObjectRetrieve {
 public:
  // The name is not kept.
  ZYLSpecAutoNameRetrieve(const _SEQUENCE_octet& iName, ZYLSpecRoot* iObject, ZYLSpecLink* iLink = nullptr);
  ZYLSpecRoot* Retrieve(ZYLIDocLinkManager*) override { return nullptr; }
  const char* ClassName() const override { return "ZYLSpecAutoNameRetrieve"; }
};

class ZYLSpecModelRetrieve {
 public:
  // The model record found for the argument (Find), else a new one appended
  // to the process-wide list.
  static ZYLSpecModelRetrieve* Create(const _SEQUENCE_octet& iName);
  static ZYLSpecModelRetrieve* Create(ZYLBaseUnknown* iContainer);
  static ZYLSpecModelRetrieve* Create(ZYLBaseUnknown* iPointingContainer, long iIndex);
  // The first record whose identifier splits with the same first two parts.
  static ZYLSpecModelRetrieve* Find(const _SEQUENCE_octet& iName);
  // The first record whose model container is iContainer.
  static ZYLSpecModelRetrieve* Find(ZYLBaseUnknown* iContainer);
  // From the last record: the first with that index and pointing container.
  static ZYLSpecModelRetrieve* Find(ZYLBaseUnknown* iPointingContainer, long iIndex);
  // The process-wide model records (null when there are none).
  static const std::vector<ZYLSpecModelRetrieve*>* GetListOfModels();
  // Deletes the model records whose waiting features lie in
  // iPointingContainer (it is removed); how many.
  static int RemoveModelsOf(ZYLBaseUnknown* iPointingContainer);

  virtual ~ZYLSpecModelRetrieve();
  ZYLSpecModelRetrieve(const ZYLSpecModelRetrieve&) = delete;
  ZYLSpecModelRetrieve& operator=(const ZYLSpecModelRetrieve&) = delete;

  // Takes the record; 0 for null.
  unsigned char AddObjectToRetrieve(ZYLSpecObjectRetrieve* iRecord);
  // Deletes every attribute record of that object, attribute and position;
  // how many.
  int RemoveObjectToRetrieve(ZYLSpecRoot* iObject, ZYLSpecAttribute* iAttribute, long iPosition);
  // Binds the pointed model when possible, then the records: 1 when none
  // remains.
  unsigned char Retrieve();
  unsigned char RetrievePossible() const { return _possible; }
  ZYLBaseUnknown* GetContainer() const { return _modelContainer.Get(); }
  const _SEQUENCE_octet& GetId() const { return _identifier; }
  long GetIndex() const { return _index; }
  int GetRecordCount() const { return static_cast<int>(_records.size()); }

 private:
  ZYLSpecModelRetrieve();
  void Append();

  unsigned char _possible = 0;
  _SEQUENCE_octet _identifier;
  ZYLBaseUnknown_var _modelContainer;
  std::vector<ZYLSpecObjectRetrieve*> _records;  // owned
  long _index = 0;
  ZYLBaseUnknown_var _pointingContainer;
};

// After the outermost document load: every model record tries again; the
// complete ones are deleted. A call made while one runs does nothing.
void RetrieveLoadedModels();

// Copies the raw entry at a position of a source feature's attribute to a
// target's; an unresolved link copied drops its pending record at the
// source. A compact source raises ZYLSpecInputError TypeMismatch.
void ZYLSpecSetSpecObject(ZYLSpecObject* iSource, ZYLSpecObject* iTarget, ZYLSpecAttribute* iSourceKey,
                          ZYLSpecAttribute* iTargetKey, int iSourcePosition, int iTargetPosition,
                          unsigned char iFlag, int iMode = 0);

// The feature's synchronisation with its reference for those attributes
// (null: all), not recursive.
void ZYLSpecSynchronize(ZYLSpecObject* iFeature, const ZYLListPtr<ZYLSpecAttribute>* iAttributes);

#endif
