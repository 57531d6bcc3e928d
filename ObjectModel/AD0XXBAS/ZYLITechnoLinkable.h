// The techno-linkable interface: an object names another one, seen from
// itself, by a text path of step names ("default:N1!N2!...") across
// containers, documents, files and folders, and finds it again from that
// path. Techno directories and files (TechnoLinks) and the feature
// modeler's containers, features and attributes (SpecTechnoLinks) answer it
// through extensions bound to their late types; the feature modeler's
// technical values write and read names through it.
//
// Every object returned carries one reference for the caller (null when
// there is none). The operations raise nothing: failures answer null, 0 or
// an empty name.
#ifndef ZYLITechnoLinkable_h
#define ZYLITechnoLinkable_h

#include "ZYLDictionary.h"
#include "ZYLUnicodeString.h"

class ZYLITechnoLinkable : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLITechnoLinkable);

 public:
  // The object above this one, queried for the interface.
  virtual ZYLBaseUnknown* GetPreferedFather(const IID& iIID) = 0;
  virtual ZYLBaseUnknown* GetPreferedFather(const char* iIntfName) = 0;
  virtual ZYLBaseUnknown* GetPreferedSon(const IID& iIID) = 0;
  virtual ZYLBaseUnknown* GetPreferedSon(const char* iIntfName) = 0;
  // The protocol of the object ("default").
  virtual void GetProtName(ZYLUnicodeString& oProt) = 0;
  // The object a whole path names from this one.
  virtual ZYLBaseUnknown* GetObject(const ZYLUnicodeString& iName, const IID& iIID) = 0;
  virtual ZYLBaseUnknown* GetObject(const ZYLUnicodeString& iName, const char* iIntfName) = 0;
  // The object this one names iName (one step).
  virtual ZYLBaseUnknown* GetObjectFromNameOnly(const ZYLUnicodeString& iName, const IID& iIID) = 0;
  virtual ZYLBaseUnknown* GetObjectFromNameOnly(const ZYLUnicodeString& iName, const char* iIntfName) = 0;
  // Not offered: null, oPath unchanged.
  virtual ZYLBaseUnknown* GetPathObject(const ZYLUnicodeString& iName, const IID& iIID,
                                        ZYLListPtrZYLBaseUnknown& oPath) = 0;
  virtual ZYLBaseUnknown* GetPathObject(const ZYLUnicodeString& iName, const char* iIntfName,
                                        ZYLListPtrZYLBaseUnknown& oPath) = 0;
  // The step name this object gives to iObject (empty when none).
  virtual void GetName(ZYLBaseUnknown* iObject, ZYLUnicodeString& oName) = 0;
  // Appends to ioName the path from this object along iPath (its last
  // object is the one named).
  virtual void GetPathName(const ZYLListPtrZYLBaseUnknown& iPath, ZYLUnicodeString& ioName) = 0;
  // Appends the objects this one can name (each counted); answers how many.
  virtual int ListNamedObjects(ZYLListPtrZYLBaseUnknown& oList, const IID& iIID) = 0;
  virtual int ListNamedObjects(ZYLListPtrZYLBaseUnknown& oList, const char* iIntfName) = 0;
};
ZYLDeclareHandler(ZYLITechnoLinkable);

template <class T>
class TIEZYLITechnoLinkable : public ZYLTie<ZYLITechnoLinkable, T> {
 public:
  using ZYLTie<ZYLITechnoLinkable, T>::ZYLTie;
  ZYLBaseUnknown* GetPreferedFather(const IID& iIID) override { return this->Target()->GetPreferedFather(iIID); }
  ZYLBaseUnknown* GetPreferedFather(const char* iName) override { return this->Target()->GetPreferedFather(iName); }
  ZYLBaseUnknown* GetPreferedSon(const IID& iIID) override { return this->Target()->GetPreferedSon(iIID); }
  ZYLBaseUnknown* GetPreferedSon(const char* iName) override { return this->Target()->GetPreferedSon(iName); }
  void GetProtName(ZYLUnicodeString& oProt) override { this->Target()->GetProtName(oProt); }
  ZYLBaseUnknown* GetObject(const ZYLUnicodeString& iName, const IID& iIID) override {
    return this->Target()->GetObject(iName, iIID);
  }
  ZYLBaseUnknown* GetObject(const ZYLUnicodeString& iName, const char* iIntf) override {
    return this->Target()->GetObject(iName, iIntf);
  }
  ZYLBaseUnknown* GetObjectFromNameOnly(const ZYLUnicodeString& iName, const IID& iIID) override {
    return this->Target()->GetObjectFromNameOnly(iName, iIID);
  }
  ZYLBaseUnknown* GetObjectFromNameOnly(const ZYLUnicodeString& iName, const char* iIntf) override {
    return this->Target()->GetObjectFromNameOnly(iName, iIntf);
  }
  ZYLBaseUnknown* GetPathObject(const ZYLUnicodeString& iName, const IID& iIID,
                                ZYLListPtrZYLBaseUnknown& oPath) override {
    return this->Target()->GetPathObject(iName, iIID, oPath);
  }
  ZYLBaseUnknown* GetPathObject(const ZYLUnicodeString& iName, const char* iIntf,
                                ZYLListPtrZYLBaseUnknown& oPath) override {
    return this->Target()->GetPathObject(iName, iIntf, oPath);
  }
  void GetName(ZYLBaseUnknown* iObject, ZYLUnicodeString& oName) override { this->Target()->GetName(iObject, oName); }
  void GetPathName(const ZYLListPtrZYLBaseUnknown& iPath, ZYLUnicodeString& ioName) override {
    this->Target()->GetPathName(iPath, ioName);
  }
  int ListNamedObjects(ZYLListPtrZYLBaseUnknown& oList, const IID& iIID) override {
    return this->Target()->ListNamedObjects(oList, iIID);
  }
  int ListNamedObjects(ZYLListPtrZYLBaseUnknown& oList, const char* iIntf) override {
    return this->Target()->ListNamedObjects(oList, iIntf);
  }
};

#endif
