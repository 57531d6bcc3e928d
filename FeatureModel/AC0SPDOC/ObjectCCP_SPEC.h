// Cut, copy and paste of one feature: the data extensions through which
// every feature (late type "ZYLSpecRoot", ObjectCCP_SPEC) and every compact
// feature ("ZYLEarlySpecAttr", ObjectCCP_EARLYSPEC) answer
// ZYLICutAndPastable. The feature container's operations
// (ImplementationCCP_SPEC) call them.
//
// Create makes the feature's copy in the container that the association
// table pairs with the feature's own container (that container itself when
// none) and records (feature, copy):
//   break-link format: a startup gets a new startup of a free type name
//     (type, type#1, type#2 ...); a literal startup is copied by an instance
//     without data given the literal's local data; an instance is
//     instantiated without data from its reference (the reference's copy
//     when the reference lies in the same container) and gets the source's
//     values except components;
//   other formats: an instance of the source re-based on the source's own
//     reference (ZYLSpecChangeReference), or an instance of the reference
//     (CCP_ZYLSpecChangeReference 0), or of the source itself without
//     reference; its components are paired with the source's
//     (ZYLSpecMapComponents). Compact features use ChangeEarlyRef.
// A feature already copied in the table answers 0. Update re-points the
// copy's links (other formats; the container does it for break-link).
//
// No state. Failures: return values and "SpecError" lines; nothing thrown.
#ifndef ObjectCCP_SPEC_h
#define ObjectCCP_SPEC_h

#include "ZYLExtensionAdapter.h"
#include "ZYLICutAndPastable.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLISpecObject.h"

class ZYLSpecObject;

class ObjectCCP_SPEC : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ObjectCCP_SPEC();
  ~ObjectCCP_SPEC() override;

  virtual ZYLListPtrZYLFormat ListExtractFormats();
  virtual int BoundaryExtract(ZYLListValZYLBaseUnknown_var& ioBoundary, const ZYLListValZYLBaseUnknown_var* iObjects,
                              const ZYLFormat* iFormat);
  virtual ZYLBaseUnknown_var Extract(ZYLListValZYLBaseUnknown_var& ioBoundary, const ZYLFormat* iFormat);
  virtual ZYLListPtrZYLFormat ListPasteFormats();
  virtual ZYLListValZYLBaseUnknown_var Paste(ZYLListValZYLBaseUnknown_var& iObjects,
                                             ZYLListValZYLBaseUnknown_var* iTargets, const ZYLFormat* iFormat);
  virtual int Create(ZYLBaseUnknown_Associations& ioTable, const ZYLFormat* iFormat);
  virtual int Update(ZYLBaseUnknown_Associations& ioTable, const ZYLFormat* iFormat,
                     ZYLListValZYLBaseUnknown_var* iTargets);
  virtual ZYLListPtrZYLFormat ListLinkFormats();
  virtual ZYLListValZYLBaseUnknown_var Link(ZYLListValZYLBaseUnknown_var& iObjects,
                                            ZYLListValZYLBaseUnknown_var* iTargets, const ZYLFormat* iFormat);
  virtual ZYLListPtrZYLFormat ListRemoveFormats();
  virtual int BoundaryRemove(ZYLListValZYLBaseUnknown_var& ioBoundary, const ZYLListValZYLBaseUnknown_var* iObjects,
                             const ZYLFormat* iFormat);
  virtual int Remove(ZYLListValZYLBaseUnknown_var& ioObjects, const ZYLFormat* iFormat);

  // The feature container of the first element that is (or leads to) a
  // feature; without one, this feature's container.
  ZYLIContainer_var FromContainer(const ZYLListValZYLBaseUnknown_var* iObjects);

 protected:
  ZYLSpecObject* Feature() const;
  // The container of the copy: the table's copy of this feature's
  // container, else that container; null without container.
  ZYLBaseUnknown_var TargetContainer(ZYLBaseUnknown_Associations& iTable, int& oInClipboard);
  // Writes the "Inst/Ref Graph" report of a copy on "SpecError".
  static void ReportCreation(const char* iClass, ZYLSpecObject* iSource, ZYLSpecObject* iCopy,
                             const ZYLFormat* iFormat, int iInClipboard);
  // One "<reference> <--- <instance>" line per step of iCopy's reference chain.
  static void ReportChain(ZYLSpecObject* iCopy);
  // The properties of every (feature source, copy) slot, from the last slot.
  static void CopyProperties(ZYLBaseUnknown_Associations& ioTable, int iFeaturesOnly);

 private:
  int CreateBreakLink(ZYLBaseUnknown_Associations& ioTable);
};

class ObjectCCP_EARLYSPEC : public ObjectCCP_SPEC {
  ZYLDeclareClass;

 public:
  ObjectCCP_EARLYSPEC();
  ~ObjectCCP_EARLYSPEC() override;
  int Create(ZYLBaseUnknown_Associations& ioTable, const ZYLFormat* iFormat) override;
  int Update(ZYLBaseUnknown_Associations& ioTable, const ZYLFormat* iFormat,
             ZYLListValZYLBaseUnknown_var* iTargets) override;
  int BoundaryRemove(ZYLListValZYLBaseUnknown_var& ioBoundary, const ZYLListValZYLBaseUnknown_var* iObjects,
                     const ZYLFormat* iFormat) override;

 private:
  // The compact form of the creation report, one line per trace call.
  static void ReportCompactCreation(ZYLSpecObject* iSource, ZYLSpecObject* iCopy, const ZYLFormat* iFormat,
                                    int iInClipboard);
};

// Pairs the components of iSource with those of iCopy in the table, position
// by position and recursively; answers the number of pairs added. Error
// cell (may be null): 0 none, 1 structure mismatch, 2 list size mismatch, 3
// component mismatch; with a cell the mapping stops at the first error,
// without one it maps what it can.
int ZYLSpecMapComponents(const ZYLISpecObject_var& iSource, const ZYLISpecObject_var& iCopy,
                         ZYLBaseUnknown_Associations& ioTable, int* oError);

#endif
