// The techno-linkable extensions of the feature modeler's objects, so that
// techno links climb from a feature to its document's file and descend from
// a document into its features and their attributes:
//   ZYLFeatContTechnoExt    on feature containers (late type "ZYLFeatCont"):
//                           names its document's techno file ".." and its
//                           features by their names
//   ZYLSpecObjectTechnoExt  on features ("ZYLSpecObject"): names its father
//                           "..", its container "FeatCont", its attributes
//                           and what their feature values hold by name
//   ZYLSpecAttrTechnoExt    on attributes ("ZYLSpecAttribute"): names its
//                           owner "..", held features by their names and a
//                           held external object "External"
// The object above: attribute -> owner feature -> father feature, else the
// feature container -> the techno file of the document's storage name.
//
// Lifetime: made by the dictionary on the first query of ZYLITechnoLinkable
// on the object, dead with it; the only state is the protocol name
// ("default"). Failures: null objects and empty names; nothing raises.
// Traces go to the channel "TechnoDebug" of TechnoLinks.
#ifndef ZYLSpecTechnoExtensions_h
#define ZYLSpecTechnoExtensions_h

#include "ZYLTechnoRootExt.h"

// The ten operations that each extension implements over the root.
#define ZYLSpecTechnoOperations                                                                             \
  ZYLBaseUnknown* GetObjectFromNameOnly(const ZYLUnicodeString& iName, const IID& iIID) override;          \
  ZYLBaseUnknown* GetObjectFromNameOnly(const ZYLUnicodeString& iName, const char* iIntfName) override;    \
  int ListNamedObjects(ZYLListPtrZYLBaseUnknown& oList, const IID& iIID) override;                         \
  int ListNamedObjects(ZYLListPtrZYLBaseUnknown& oList, const char* iIntfName) override;                   \
  void GetName(ZYLBaseUnknown* iObject, ZYLUnicodeString& oName) override;                                 \
  ZYLBaseUnknown* GetPreferedFather(const IID& iIID) override;                                             \
  ZYLBaseUnknown* GetPreferedFather(const char* iIntfName) override;                                       \
  ZYLBaseUnknown* GetPreferedSon(const IID& iIID) override;                                                \
  ZYLBaseUnknown* GetPreferedSon(const char* iIntfName) override;                                          \
  void GetProtName(ZYLUnicodeString& oProt) override { oProt = _protocolName; }

class ZYLFeatContTechnoExt : public ZYLTechnoRootExt {
  ZYLDeclareClass;

 public:
  ZYLFeatContTechnoExt();
  ~ZYLFeatContTechnoExt() override;
  ZYLFeatContTechnoExt(const ZYLFeatContTechnoExt&) = delete;
  ZYLFeatContTechnoExt& operator=(const ZYLFeatContTechnoExt&) = delete;
  ZYLSpecTechnoOperations

 private:
  ZYLUnicodeString _protocolName;
};

class ZYLSpecObjectTechnoExt : public ZYLTechnoRootExt {
  ZYLDeclareClass;

 public:
  ZYLSpecObjectTechnoExt();
  ~ZYLSpecObjectTechnoExt() override;
  ZYLSpecObjectTechnoExt(const ZYLSpecObjectTechnoExt&) = delete;
  ZYLSpecObjectTechnoExt& operator=(const ZYLSpecObjectTechnoExt&) = delete;
  ZYLSpecTechnoOperations

 private:
  ZYLUnicodeString _protocolName;
};

class ZYLSpecAttrTechnoExt : public ZYLTechnoRootExt {
  ZYLDeclareClass;

 public:
  ZYLSpecAttrTechnoExt();
  ~ZYLSpecAttrTechnoExt() override;
  ZYLSpecAttrTechnoExt(const ZYLSpecAttrTechnoExt&) = delete;
  ZYLSpecAttrTechnoExt& operator=(const ZYLSpecAttrTechnoExt&) = delete;
  ZYLSpecTechnoOperations

 private:
  ZYLUnicodeString _protocolName;
};

#undef ZYLSpecTechnoOperations

#endif
