// The techno-link interface through which feature values designate objects
// that are not features: an object names another one by a path name along a
// list of objects, and resolves such a name back. Only the operations the
// technical-object values use are declared here.
//
// ZYLSpecTechnoLinkableOf finds the techno-linkable interface of a naming
// context. By default it asks the object for IID_ZYLITechnoLinkable; a
// resolver set with ZYLSpecSetTechnoResolver answers instead (the subsystem
// that implements techno links, or a test, plugs in there).
#ifndef ZYLITechnoLinkable_h
#define ZYLITechnoLinkable_h

#include "ZYLDictionary.h"
#include "ZYLLists.h"
#include "ZYLUnicodeString.h"

using ZYLListPtrZYLBaseUnknown = ZYLListPtr<ZYLBaseUnknown>;

class ZYLITechnoLinkable : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLITechnoLinkable);

 public:
  // The object designated by a path name, as the interface iIID (counted),
  // or an empty handler when none.
  virtual ZYLBaseUnknown_var GetObjectW(const ZYLUnicodeString& iName, const IID& iIID) = 0;
  // Writes the path name of the last object of iPath along that path.
  virtual HRESULT GetPathName(const ZYLListPtrZYLBaseUnknown& iPath, ZYLUnicodeString& oName) = 0;
  // Appends to ioPath the objects along the path of a name (not counted).
  virtual HRESULT GetPathObject(const ZYLUnicodeString& iName, const IID& iIID, ZYLListPtrZYLBaseUnknown& ioPath) = 0;
};
ZYLDeclareHandler(ZYLITechnoLinkable);

// The techno-linkable interface of a context (empty for a null context or
// one that does not answer it).
using ZYLSpecTechnoResolver = ZYLITechnoLinkable_var (*)(ZYLBaseUnknown* iContext);
ZYLITechnoLinkable_var ZYLSpecTechnoLinkableOf(ZYLBaseUnknown* iContext);
// Replaces the resolver (null: back to the default); answers the previous one.
ZYLSpecTechnoResolver ZYLSpecSetTechnoResolver(ZYLSpecTechnoResolver iResolver);

#endif
