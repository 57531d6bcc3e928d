// The techno-linkable extension of techno directories (late type
// "ZYLTechnoDir"): a directory names its parent "..", and each child folder
// and file of its folder on disk by its entry name; it finds them by those
// names in the folder's listing (entries that are not on disk are not
// found, even when a techno object of that path is registered).
// Lifetime and failures: see ZYLTechnoRootExt.h; a folder that cannot be
// listed names nothing below it.
#ifndef ZYLTechnoDirExt_h
#define ZYLTechnoDirExt_h

#include "ZYLTechnoRootExt.h"

class ZYLTechnoDir;

class ZYLTechnoDirExt : public ZYLTechnoRootExt {
  ZYLDeclareClass;

 public:
  ZYLTechnoDirExt();
  ~ZYLTechnoDirExt() override;

  ZYLBaseUnknown* GetObjectFromNameOnly(const ZYLUnicodeString& iName, const IID& iIID) override;
  ZYLBaseUnknown* GetObjectFromNameOnly(const ZYLUnicodeString& iName, const char* iIntfName) override;
  int ListNamedObjects(ZYLListPtrZYLBaseUnknown& oList, const IID& iIID) override;
  int ListNamedObjects(ZYLListPtrZYLBaseUnknown& oList, const char* iIntfName) override;
  void GetName(ZYLBaseUnknown* iObject, ZYLUnicodeString& oName) override;
  // The father directory (also of a techno file), queried; null for a root.
  ZYLBaseUnknown* GetPreferedFather(const IID& iIID) override;
  ZYLBaseUnknown* GetPreferedFather(const char* iIntfName) override;
  ZYLBaseUnknown* GetPreferedSon(const IID& iIID) override;
  ZYLBaseUnknown* GetPreferedSon(const char* iIntfName) override;
  void GetProtName(ZYLUnicodeString& oProt) override;

 protected:
  ZYLTechnoDirExt(const ZYLTechnoDirExt&) = delete;
  ZYLTechnoDirExt& operator=(const ZYLTechnoDirExt&) = delete;
  // The extended object's father directory (directory or file), or null.
  ZYLTechnoDir* FatherDirectory() const;
  // The extended object's complete path.
  ZYLString CompletePath() const;

 private:
  ZYLUnicodeString _protocolName;
};

#endif
