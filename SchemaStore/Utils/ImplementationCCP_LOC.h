// Locator sets: selections carried by reference instead of by copy.
//
// A locator set is a temporary model of the schema
// "KVQ_SynchronizableEntity" made for one container: its first KVQ_Entity
// is a proxy pointing at that container (the reference object), every
// further KVQ_Entity refers to one object (the relative references, made by
// SDMReferenceElement). It is handed out as its ZYLILocatorSet interface;
// ImplementationCCP_LOC, the extension of the late type
// "KVQ_SynchronizableEntity", gives it that interface and a cut and paste in
// the "ZYLLink" format that pastes objects into it as references.
// ZYLSDMFeatContExt lets a feature container ("ZYLFeatCont") hand locator
// sets out and take them back.
//
// Lifetime: a set lives from CreateLocatorSet until ReleaseLocatorSet
// deletes its model; the caller owns it. References only accumulate.
// Bind parameters: an operation given none resolves with one process-wide
// object on which no document may be loaded.
// Failures: null, 0 or an empty list, with a trace line on "OMSdm".
#ifndef ImplementationCCP_LOC_h
#define ImplementationCCP_LOC_h

#include "ImplementationCCP_SDM.h"

class ZYLIBindParameters;

class ImplementationCCP_LOC : public ImplementationCCP_SDM {
  ZYLDeclareClass;

 public:
  ImplementationCCP_LOC();
  ~ImplementationCCP_LOC() override;

  // "ZYLLink" (an empty entry when it is not registered).
  ZYLListPtrZYLFormat ListExtractFormats() override;
  // The relative references of the set not yet in the list; the number
  // appended.
  int BoundaryExtract(ZYLListValZYLBaseUnknown_var& ioBoundary, const ZYLListValZYLBaseUnknown_var* iObjects,
                      const ZYLFormat* iFormat) override;
  ZYLBaseUnknown_var Extract(ZYLListValZYLBaseUnknown_var& ioBoundary, const ZYLFormat* iFormat) override;
  ZYLListPtrZYLFormat ListPasteFormats() override;
  // Adds a reference per object (no format or "ZYLLink" only).
  ZYLListValZYLBaseUnknown_var Paste(ZYLListValZYLBaseUnknown_var& iObjects, ZYLListValZYLBaseUnknown_var* iTargets,
                                     const ZYLFormat* iFormat) override;
  // One reference per source without copy: 1 plus the references made,
  // 0 when the last failure came after them.
  int Create(ZYLBaseUnknown_Associations& ioTable, const ZYLFormat* iFormat) override;
  int Update(ZYLBaseUnknown_Associations& ioTable, const ZYLFormat* iFormat,
             ZYLListValZYLBaseUnknown_var* iTargets) override;
  ZYLListPtrZYLFormat ListLinkFormats() override;
  ZYLListValZYLBaseUnknown_var Link(ZYLListValZYLBaseUnknown_var& iObjects, ZYLListValZYLBaseUnknown_var* iTargets,
                                    const ZYLFormat* iFormat) override;
  ZYLListPtrZYLFormat ListRemoveFormats() override;
  int BoundaryRemove(ZYLListValZYLBaseUnknown_var& ioBoundary, const ZYLListValZYLBaseUnknown_var* iObjects,
                     const ZYLFormat* iFormat) override;
  int Remove(ZYLListValZYLBaseUnknown_var& ioObjects, const ZYLFormat* iFormat) override;

  // ZYLILocatorSet.
  ZYLBaseUnknown_var FromReferenceObject(ZYLIBindParameters* iParameters);
  ZYLListValZYLBaseUnknown_var ListRelativeReferences(ZYLIBindParameters* iParameters);
  HRESULT AddRelativeReference(ZYLBaseUnknown* iObject);
};

class ZYLSDMFeatContExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLSDMFeatContExt();
  ~ZYLSDMFeatContExt() override;
  // ZYLILocatorSetManager.
  ZYLILocatorSet* CreateLocatorSet(ZYLBaseUnknown* iContainer);
  HRESULT RemoveLocatorSet(ZYLILocatorSet* iSet);
};

// A new locator set for the container (one reference for the caller), or
// null when the container cannot be linked to (no model left behind).
ZYLILocatorSet* CreateLocatorSet(ZYLBaseUnknown* iContainer);
// Deletes the set's model; nothing for null.
void ReleaseLocatorSet(ZYLBaseUnknown* iSet);
// A reference to the object added to the set's model: the new reference's
// ZYLImplementationSDM, or an empty handler.
ZYLBaseUnknown_var LocatorSet_AppendRef(ZYLBaseUnknown* iContainer, ZYLBaseUnknown* iObject);
// The process-wide bind parameters of locator operations, set so that no
// document is loaded.
ZYLIBindParameters* LocatorSetBindParameters();

#endif
