// The private interface of a feature container towards the feature code
// (answered by ZYLFeatContainer): its startups by type name, its features by
// number, the document it belongs to, the key cells of static key caches and
// the features removed while no transaction was open.
#ifndef ZYLIFeatPlug_h
#define ZYLIFeatPlug_h

#include "ZYLDictionary.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLLists.h"
#include "ZYLUnicodeString.h"

#include <vector>

class ZYLDocument;
class ZYLFeatContainer;
class ZYLISpecAttrKey;
class ZYLSpecObject;

class ZYLIFeatPlug : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIFeatPlug);

 public:
  virtual ZYLSpecObject* LocateStartUp(const ZYLUnicodeString& iType) = 0;
  // Raises ZYLSpecInputError TypeMismatch when the type name is taken.
  virtual int InsertStartUp(const ZYLUnicodeString& iType, ZYLSpecObject* iStartUp) = 0;
  virtual void RemoveStartUp(ZYLSpecObject* iStartUp) = 0;
  virtual ZYLSpecObject* FindInstanceByName(const ZYLUnicodeString& iName) = 0;
  virtual ZYLSpecObject* RetrieveInstanceFromNumber(int32_t iNumber, int16_t iLoad) = 0;
  virtual int32_t AddInstance(ZYLSpecObject* iFeature) = 0;
  virtual void RemoveInstance(ZYLSpecObject* iFeature) = 0;
  virtual int LoadIfNeeded(int iFirst, int iSecond) = 0;
  // Appends the features answering the interface of that name (counted):
  // 0 when the interface is unknown, else the table size plus 1.
  virtual int ListInstances(const char* iInterfaceName, _SEQUENCE_ZYLBaseUnknown_ptr& ioFeatures) = 0;
  virtual void UnplugAll() = 0;
  virtual const std::vector<ZYLSpecObject*>& GetInstanceList(int16_t iLoad) = 0;
  virtual int SetInstanceList(const ZYLListPtr<ZYLSpecObject>* iTable) = 0;
  virtual ZYLDocument* GetDocument() = 0;
  virtual ZYLDocument* AdoptDocument(ZYLDocument* iDocument) = 0;
  virtual void PlugKeys(ZYLISpecAttrKey** iCell) = 0;
  virtual void ReleaseKeys() = 0;
  virtual int IsTransactionOpen() = 0;
  virtual void AddRemovedObject(ZYLSpecObject* iFeature) = 0;
  virtual void ReleaseRemovedObjects() = 0;
  // The startup of that type in the container's mirror containers (the
  // last listed first), or null.
  virtual ZYLSpecObject* FindInMirrorContainers(const char* iType) = 0;
  // The implementation, for the operations without interface.
  virtual ZYLFeatContainer* GetFeatContainer() = 0;
};
ZYLDeclareHandler(ZYLIFeatPlug);

template <class T>
class TIEZYLIFeatPlug : public ZYLTie<ZYLIFeatPlug, T> {
 public:
  using ZYLTie<ZYLIFeatPlug, T>::ZYLTie;
  ZYLSpecObject* LocateStartUp(const ZYLUnicodeString& t) override { return this->Target()->LocateStartUp(t); }
  int InsertStartUp(const ZYLUnicodeString& t, ZYLSpecObject* s) override {
    return this->Target()->InsertStartUp(t, s);
  }
  void RemoveStartUp(ZYLSpecObject* s) override { this->Target()->RemoveStartUp(s); }
  ZYLSpecObject* FindInstanceByName(const ZYLUnicodeString& n) override {
    return this->Target()->FindInstanceByName(n);
  }
  ZYLSpecObject* RetrieveInstanceFromNumber(int32_t n, int16_t l) override {
    return this->Target()->RetrieveInstanceFromNumber(n, l);
  }
  int32_t AddInstance(ZYLSpecObject* f) override { return this->Target()->AddInstance(f); }
  void RemoveInstance(ZYLSpecObject* f) override { this->Target()->RemoveInstance(f); }
  int LoadIfNeeded(int a, int b) override { return this->Target()->LoadIfNeeded(a, b); }
  int ListInstances(const char* i, _SEQUENCE_ZYLBaseUnknown_ptr& s) override {
    return this->Target()->ListInstances(i, s);
  }
  void UnplugAll() override { this->Target()->UnplugAll(); }
  const std::vector<ZYLSpecObject*>& GetInstanceList(int16_t l) override { return this->Target()->GetInstanceList(l); }
  int SetInstanceList(const ZYLListPtr<ZYLSpecObject>* t) override { return this->Target()->SetInstanceList(t); }
  ZYLDocument* GetDocument() override { return this->Target()->GetDocument(); }
  ZYLDocument* AdoptDocument(ZYLDocument* d) override { return this->Target()->AdoptDocument(d); }
  void PlugKeys(ZYLISpecAttrKey** c) override { this->Target()->PlugKeys(c); }
  void ReleaseKeys() override { this->Target()->ReleaseKeys(); }
  int IsTransactionOpen() override { return this->Target()->IsTransactionOpen(); }
  void AddRemovedObject(ZYLSpecObject* f) override { this->Target()->AddRemovedObject(f); }
  void ReleaseRemovedObjects() override { this->Target()->ReleaseRemovedObjects(); }
  ZYLSpecObject* FindInMirrorContainers(const char* t) override { return this->Target()->FindInMirrorContainers(t); }
  ZYLFeatContainer* GetFeatContainer() override { return this->Target(); }
};

#endif
