// Cut, copy and paste of the objects of a container, driven by named
// formats (ZYLFormat).
//
// The protocol, as the clipboard engine runs it:
//   copy:  ListExtractFormats, BoundaryExtract (the complete set of objects
//          that must travel with the selection), Extract (a clipboard
//          object, usually a container holding copies);
//   paste: ListPasteFormats, Paste (copies made in this container: Create
//          then Update over one association table of (source, copy));
//   link:  ListLinkFormats, Link (new objects that refer to the sources);
//   cut:   ListRemoveFormats, BoundaryRemove, Remove.
// A null format means the implementation's default format. Object lists are
// 1-based; the caller owns every list; Paste and Link answer new lists.
// Failures: return values only (0, an empty list, a null object).
#ifndef ZYLICutAndPastable_h
#define ZYLICutAndPastable_h

#include "ZYLBaseUnknown.h"
#include "ZYLBaseUnknown_Associations.h"
#include "ZYLDictionary.h"
#include "ZYLFormat.h"

#include <memory>

class ZYLICutAndPastable : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLICutAndPastable);

 public:
  virtual ZYLListPtrZYLFormat ListExtractFormats() = 0;
  // Fills ioBoundary; iObjects null means the whole content. 1 on success.
  virtual int BoundaryExtract(ZYLListValZYLBaseUnknown_var& ioBoundary, const ZYLListValZYLBaseUnknown_var* iObjects,
                              const ZYLFormat* iFormat) = 0;
  virtual ZYLBaseUnknown_var Extract(ZYLListValZYLBaseUnknown_var& ioBoundary, const ZYLFormat* iFormat) = 0;
  virtual ZYLListPtrZYLFormat ListPasteFormats() = 0;
  virtual ZYLListValZYLBaseUnknown_var Paste(ZYLListValZYLBaseUnknown_var& iObjects,
                                             ZYLListValZYLBaseUnknown_var* iTargets, const ZYLFormat* iFormat) = 0;
  virtual int Create(ZYLBaseUnknown_Associations& ioTable, const ZYLFormat* iFormat) = 0;
  virtual int Update(ZYLBaseUnknown_Associations& ioTable, const ZYLFormat* iFormat,
                     ZYLListValZYLBaseUnknown_var* iTargets) = 0;
  virtual ZYLListPtrZYLFormat ListLinkFormats() = 0;
  virtual ZYLListValZYLBaseUnknown_var Link(ZYLListValZYLBaseUnknown_var& iObjects,
                                            ZYLListValZYLBaseUnknown_var* iTargets, const ZYLFormat* iFormat) = 0;
  virtual ZYLListPtrZYLFormat ListRemoveFormats() = 0;
  virtual int BoundaryRemove(ZYLListValZYLBaseUnknown_var& ioBoundary, const ZYLListValZYLBaseUnknown_var* iObjects,
                             const ZYLFormat* iFormat) = 0;
  virtual int Remove(ZYLListValZYLBaseUnknown_var& ioObjects, const ZYLFormat* iFormat) = 0;
};
ZYLDeclareHandler(ZYLICutAndPastable);

template <class T>
class TIEZYLICutAndPastable : public ZYLTie<ZYLICutAndPastable, T> {
 public:
  using ZYLTie<ZYLICutAndPastable, T>::ZYLTie;
  ZYLListPtrZYLFormat ListExtractFormats() override { return this->Target()->ListExtractFormats(); }
  int BoundaryExtract(ZYLListValZYLBaseUnknown_var& b, const ZYLListValZYLBaseUnknown_var* o,
                      const ZYLFormat* f) override {
    return this->Target()->BoundaryExtract(b, o, f);
  }
  ZYLBaseUnknown_var Extract(ZYLListValZYLBaseUnknown_var& b, const ZYLFormat* f) override {
    return this->Target()->Extract(b, f);
  }
  ZYLListPtrZYLFormat ListPasteFormats() override { return this->Target()->ListPasteFormats(); }
  ZYLListValZYLBaseUnknown_var Paste(ZYLListValZYLBaseUnknown_var& o, ZYLListValZYLBaseUnknown_var* t,
                                     const ZYLFormat* f) override {
    return this->Target()->Paste(o, t, f);
  }
  int Create(ZYLBaseUnknown_Associations& a, const ZYLFormat* f) override { return this->Target()->Create(a, f); }
  int Update(ZYLBaseUnknown_Associations& a, const ZYLFormat* f, ZYLListValZYLBaseUnknown_var* t) override {
    return this->Target()->Update(a, f, t);
  }
  ZYLListPtrZYLFormat ListLinkFormats() override { return this->Target()->ListLinkFormats(); }
  ZYLListValZYLBaseUnknown_var Link(ZYLListValZYLBaseUnknown_var& o, ZYLListValZYLBaseUnknown_var* t,
                                    const ZYLFormat* f) override {
    return this->Target()->Link(o, t, f);
  }
  ZYLListPtrZYLFormat ListRemoveFormats() override { return this->Target()->ListRemoveFormats(); }
  int BoundaryRemove(ZYLListValZYLBaseUnknown_var& b, const ZYLListValZYLBaseUnknown_var* o,
                     const ZYLFormat* f) override {
    return this->Target()->BoundaryRemove(b, o, f);
  }
  int Remove(ZYLListValZYLBaseUnknown_var& o, const ZYLFormat* f) override { return this->Target()->Remove(o, f); }
};

// Sets of relative references that carry a selection by reference instead
// of by copy (the "ZYLLink" format), and their manager on a container. The
// schema utilities implement them; nothing here does.
class ZYLIBindParameters;

class ZYLILocatorSet : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLILocatorSet);

 public:
  // The set's reference object (counted), or null.
  virtual ZYLBaseUnknown_var FromReferenceObject(ZYLIBindParameters* iParameters) = 0;
  virtual ZYLListValZYLBaseUnknown_var ListRelativeReferences(ZYLIBindParameters* iParameters) = 0;
  virtual HRESULT AddRelativeReference(ZYLBaseUnknown* iObject) = 0;
};
ZYLDeclareHandler(ZYLILocatorSet);

template <class T>
class TIEZYLILocatorSet : public ZYLTie<ZYLILocatorSet, T> {
 public:
  using ZYLTie<ZYLILocatorSet, T>::ZYLTie;
  ZYLBaseUnknown_var FromReferenceObject(ZYLIBindParameters* p) override {
    return this->Target()->FromReferenceObject(p);
  }
  ZYLListValZYLBaseUnknown_var ListRelativeReferences(ZYLIBindParameters* p) override {
    return this->Target()->ListRelativeReferences(p);
  }
  HRESULT AddRelativeReference(ZYLBaseUnknown* o) override { return this->Target()->AddRelativeReference(o); }
};

class ZYLILocatorSetManager : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLILocatorSetManager);

 public:
  // A new locator set for the container, with one reference for the caller.
  virtual ZYLILocatorSet* CreateLocatorSet(ZYLBaseUnknown* iContainer) = 0;
  virtual HRESULT RemoveLocatorSet(ZYLILocatorSet* iSet) = 0;
};
ZYLDeclareHandler(ZYLILocatorSetManager);

template <class T>
class TIEZYLILocatorSetManager : public ZYLTie<ZYLILocatorSetManager, T> {
 public:
  using ZYLTie<ZYLILocatorSetManager, T>::ZYLTie;
  ZYLILocatorSet* CreateLocatorSet(ZYLBaseUnknown* c) override { return this->Target()->CreateLocatorSet(c); }
  HRESULT RemoveLocatorSet(ZYLILocatorSet* s) override { return this->Target()->RemoveLocatorSet(s); }
};

// Copies kept in step with their sources: a cache object records a source
// (a locator set), the format the copies are made in and the container that
// receives them, and refreshes the copies when asked. The schema utilities'
// synchronisers implement it.
class ZYLILinkDataCache : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLILinkDataCache);

 public:
  // The cache object on success (counted), or null.
  virtual ZYLBaseUnknown_var SetCache(ZYLBaseUnknown* iSource, int iMode, const ZYLFormat* iFormat,
                                      ZYLBaseUnknown* iTarget) = 0;
  // 1 when the mode was recorded, 0 otherwise.
  virtual int SetUpdateMode(int iMode) = 0;
  virtual ZYLBaseUnknown_var FromObject() = 0;
  virtual int UpdateMode() = 0;
  // The registered format of the copies, or null.
  virtual const ZYLFormat* FromFormat() = 0;
  virtual ZYLBaseUnknown_var Cache() = 0;
  virtual int NeedUpdate() = 0;
  virtual int CanUpdate() = 0;
  virtual int Update() = 0;
};
ZYLDeclareHandler(ZYLILinkDataCache);

template <class T>
class TIEZYLILinkDataCache : public ZYLTie<ZYLILinkDataCache, T> {
 public:
  using ZYLTie<ZYLILinkDataCache, T>::ZYLTie;
  ZYLBaseUnknown_var SetCache(ZYLBaseUnknown* s, int m, const ZYLFormat* f, ZYLBaseUnknown* t) override {
    return this->Target()->SetCache(s, m, f, t);
  }
  int SetUpdateMode(int m) override { return this->Target()->SetUpdateMode(m); }
  ZYLBaseUnknown_var FromObject() override { return this->Target()->FromObject(); }
  int UpdateMode() override { return this->Target()->UpdateMode(); }
  const ZYLFormat* FromFormat() override { return this->Target()->FromFormat(); }
  ZYLBaseUnknown_var Cache() override { return this->Target()->Cache(); }
  int NeedUpdate() override { return this->Target()->NeedUpdate(); }
  int CanUpdate() override { return this->Target()->CanUpdate(); }
  int Update() override { return this->Target()->Update(); }
};

// Objects that keep associations of (source, copy) up to date.
class ZYLIAssociate : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIAssociate);

 public:
  // Brings the copies of the table up to date; 0 on success.
  virtual int MaintainAssociations(ZYLBaseUnknown_Associations& ioTable) = 0;
  // The associations the object keeps (a new table, never null).
  virtual std::unique_ptr<ZYLBaseUnknown_Associations> MaintenedAssociations() = 0;
};
ZYLDeclareHandler(ZYLIAssociate);

template <class T>
class TIEZYLIAssociate : public ZYLTie<ZYLIAssociate, T> {
 public:
  using ZYLTie<ZYLIAssociate, T>::ZYLTie;
  int MaintainAssociations(ZYLBaseUnknown_Associations& t) override { return this->Target()->MaintainAssociations(t); }
  std::unique_ptr<ZYLBaseUnknown_Associations> MaintenedAssociations() override {
    return this->Target()->MaintenedAssociations();
  }
};

// The format's name, null for a null format.
const char* ZYLFormatName(const ZYLFormat* iFormat);
// Whether the format matches the name (ZYLFormat::Match); 0 for a null format.
int ZYLFormatMatches(const ZYLFormat* iFormat, const char* iName);

#endif
