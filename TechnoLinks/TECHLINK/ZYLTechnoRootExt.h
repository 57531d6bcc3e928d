// The root of every techno-linkable extension: writes a whole path
// (GetPathName) and reads one (GetObject) over the one-step operations that
// each concrete extension implements (names, lookup by name, listing,
// object above, protocol). Derived: ZYLTechnoDirExt, ZYLTechnoFileExt here,
// the feature modeler's extensions in SpecTechnoLinks.
//
// Lifetime: an extension is made by the dictionary on the first query of
// ZYLITechnoLinkable on its object and dies with it; it holds no state but
// its protocol name. Failures: nothing raises; a path that names nothing
// gives null. A link-solving error raised below a step (a document that
// cannot be opened) is caught by GetObject and gives null.
#ifndef ZYLTechnoRootExt_h
#define ZYLTechnoRootExt_h

#include "ZYLExtensionAdapter.h"
#include "ZYLITechnoLinkable.h"
#include "ZYLUnicodeString.h"

class ZYLTechnoRootExt : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLTechnoRootExt();
  ~ZYLTechnoRootExt() override;

  // Not offered: null, oPath unchanged.
  virtual ZYLBaseUnknown* GetPathObject(const ZYLUnicodeString& iName, const IID& iIID,
                                        ZYLListPtrZYLBaseUnknown& oPath);
  virtual ZYLBaseUnknown* GetPathObject(const ZYLUnicodeString& iName, const char* iIntfName,
                                        ZYLListPtrZYLBaseUnknown& oPath);
  // Appends to ioName the path from this object along iPath. Nothing is
  // appended when a step cannot be written: an object that is not
  // techno-linkable, or a step name holding "!" or ":" (the reader would
  // cut it and find another object).
  virtual void GetPathName(const ZYLListPtrZYLBaseUnknown& iPath, ZYLUnicodeString& ioName);
  virtual ZYLBaseUnknown* GetObject(const ZYLUnicodeString& iName, const IID& iIID);
  virtual ZYLBaseUnknown* GetObject(const ZYLUnicodeString& iName, const char* iIntfName);

  virtual ZYLBaseUnknown* GetObjectFromNameOnly(const ZYLUnicodeString& iName, const IID& iIID) = 0;
  virtual ZYLBaseUnknown* GetObjectFromNameOnly(const ZYLUnicodeString& iName, const char* iIntfName) = 0;
  virtual int ListNamedObjects(ZYLListPtrZYLBaseUnknown& oList, const IID& iIID) = 0;
  virtual int ListNamedObjects(ZYLListPtrZYLBaseUnknown& oList, const char* iIntfName) = 0;
  virtual void GetName(ZYLBaseUnknown* iObject, ZYLUnicodeString& oName) = 0;
  using ZYLExtensionAdapter::GetName;  // the linkable name by kind stays callable
  virtual ZYLBaseUnknown* GetPreferedFather(const IID& iIID) = 0;
  virtual ZYLBaseUnknown* GetPreferedFather(const char* iIntfName) = 0;
  virtual ZYLBaseUnknown* GetPreferedSon(const IID& iIID) = 0;
  virtual ZYLBaseUnknown* GetPreferedSon(const char* iIntfName) = 0;
  virtual void GetProtName(ZYLUnicodeString& oProt) = 0;

 protected:
  ZYLTechnoRootExt(const ZYLTechnoRootExt&);
  ZYLTechnoRootExt& operator=(const ZYLTechnoRootExt&);
  // The class name of the extended object, for traces.
  const char* ObjectClass() const;
  // Of the first iCount objects of a listing (each counted), the first that
  // this extension names iName (its reference passes to the caller); the
  // others are released.
  ZYLBaseUnknown* TakeNamed(ZYLListPtrZYLBaseUnknown& ioListed, int iCount, const ZYLUnicodeString& iName);

 private:
  ZYLBaseUnknown* SolveStep(const ZYLUnicodeString& iName, const IID& iIID);
};

// The class name of an object's implementation ("NULL" for null), for traces.
const char* ZYLTechnoClassOf(const ZYLBaseUnknown* iObject);
// The same object: both non-null with the same implementation.
bool ZYLTechnoSameObject(const ZYLBaseUnknown* a, const ZYLBaseUnknown* b);
// The identifier of a registered interface name, or null.
const IID* ZYLTechnoIidOf(const char* iIntfName);
// The metaclass of an interface identifier (or of a class identifier), or
// null.
ZYLMetaClass* ZYLTechnoMetaOf(const IID& iIID);

#endif
