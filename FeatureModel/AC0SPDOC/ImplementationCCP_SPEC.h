// Cut, copy and paste of the features of a feature container: the data
// extension of the late type "ZYLFeatCont" (and every container type derived
// from it) answering ZYLICutAndPastable.
//
// Formats: a container takes part once a native format named after its late
// type is bound (SpecBindNativeFormat); every operation given no format uses
// that one and answers its empty result when there is none. The break-link
// format "ZYLSpecBreakLink" copies features as independent objects (new
// startups where needed); any other format makes each copy an instance of
// its source's reference.
//
// Copy: the selection is converted into features (SpecBoundaryConvert),
// each feature adds itself to the boundary (ObjectCCP_SPEC); the boundary
// keeps no feature whose father is in it. Break-link copies take the closure
// of the selection: components, and references of the same container, each
// reference output before its instances; a feature whose reference never
// can be output (its own reference is an unloaded document's) is left out
// with a "SpecError" line. Extract pastes the boundary into the root
// container of a new clipboard document (late type "ZYLSpecClip",
// "<scratch>/ccp_dummy<n>", n = 1, 2, 3 ... per process, see
// ZYLSpecClipExt for its life).
//
// Paste: one association table (source, copy) per paste; Create asks each
// feature for its copy (pairing each source container with this one), then
// copies the properties of every pair; Update re-points the copies' links
// to copies. Link instantiates each feature here.
//
// Cut: BoundaryRemove refuses startups; Remove first checks that no
// mandatory input of a remaining root father points at a removed feature
// (any position of a list), then clears the other values that do, then
// removes each feature from its father or through its life cycle.
//
// Layout after the base: the excluded types (null until the first Exclude)
// and the light list (null until the first PasteLight), both owned.
// Failures: return values only (0, an empty list, null); nothing is thrown
// by these operations themselves. Debug lines: see ZYLSpecCCPServices.h.
#ifndef ImplementationCCP_SPEC_h
#define ImplementationCCP_SPEC_h

#include "ZYLExtensionAdapter.h"
#include "ZYLICutAndPastable.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLISpecObject.h"

#include <memory>

class ZYLFeatContainer;
class ZYLSpecAttribute;
using ZYLListValZYLISpecObject_var = ZYLListVal<ZYLISpecObject_var>;

class ImplementationCCP_SPEC : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ImplementationCCP_SPEC();
  ~ImplementationCCP_SPEC() override;

  virtual ZYLListPtrZYLFormat ListExtractFormats();
  virtual int BoundaryExtract(ZYLListValZYLBaseUnknown_var& ioBoundary, const ZYLListValZYLBaseUnknown_var* iObjects,
                              const ZYLFormat* iFormat);
  virtual ZYLBaseUnknown_var Extract(ZYLListValZYLBaseUnknown_var& ioBoundary, const ZYLFormat* iFormat);
  virtual ZYLListPtrZYLFormat ListPasteFormats();
  virtual ZYLListValZYLBaseUnknown_var Paste(ZYLListValZYLBaseUnknown_var& iObjects,
                                             ZYLListValZYLBaseUnknown_var* iTargets, const ZYLFormat* iFormat);
  virtual ZYLListValZYLBaseUnknown_var Paste(ZYLListValZYLBaseUnknown_var& iObjects, const ZYLFormat* iFormat);
  virtual int Create(ZYLBaseUnknown_Associations& ioTable, const ZYLFormat* iFormat);
  virtual int Update(ZYLBaseUnknown_Associations& ioTable, const ZYLFormat* iFormat,
                     ZYLListValZYLBaseUnknown_var* iTargets);
  virtual ZYLListPtrZYLFormat ListLinkFormats();
  virtual ZYLListValZYLBaseUnknown_var Link(ZYLListValZYLBaseUnknown_var& iObjects,
                                            ZYLListValZYLBaseUnknown_var* iTargets, const ZYLFormat* iFormat);
  virtual ZYLListValZYLBaseUnknown_var Link(ZYLListValZYLBaseUnknown_var& iObjects, const ZYLFormat* iFormat);
  virtual ZYLListPtrZYLFormat ListRemoveFormats();
  virtual int BoundaryRemove(ZYLListValZYLBaseUnknown_var& ioBoundary, const ZYLListValZYLBaseUnknown_var* iObjects,
                             const ZYLFormat* iFormat);
  virtual int Remove(ZYLListValZYLBaseUnknown_var& ioObjects, const ZYLFormat* iFormat);
  // The light clipboard: holds the objects themselves, nothing is copied.
  virtual ZYLListValZYLBaseUnknown_var PasteLight(ZYLListValZYLBaseUnknown_var& iObjects,
                                                  ZYLListValZYLBaseUnknown_var* iTargets, const ZYLFormat* iFormat);
  virtual int BoundaryExtractLight(ZYLListValZYLBaseUnknown_var& ioBoundary,
                                   const ZYLListValZYLBaseUnknown_var* iObjects, const ZYLFormat* iFormat);

  // The late type of the extended container.
  ZYLUnicodeString GetType();
  // Features of that type are neither updated nor removed by this container.
  void Exclude(const ZYLUnicodeString& iType);
  int IsLightClipboard() const { return _light ? 1 : 0; }

  static int IsDebugCcpSpec();
  // The features of the objects (a list: each element as a feature, through
  // its search interface, or the features a locator set refers to; elements
  // without container are dropped), or of the container (its members that
  // are features, catalog managers left out).
  static ZYLListValZYLISpecObject_var SpecBoundaryConvert(const ZYLListValZYLBaseUnknown_var* iObjects,
                                                          ZYLBaseUnknown* iContainer, const char* iTypeName);
  // The root container of a new clipboard document whose root has the late
  // type iType (one reference for the caller); null on failure.
  static ZYLIContainer* NewTempoSpecContainer(const ZYLUnicodeString& iType);
  // Removes the document of the container (through its life cycle).
  static void ReleaseTempoSpecContainer(ZYLIContainer* iContainer);
  // The number given to the last clipboard document (0 before the first).
  static int GetTempoCounter();

 protected:
  // The default format (registered under GetType()) when iFormat is null.
  const ZYLFormat* DefaultFormat(const ZYLFormat* iFormat);
  // The feature container this extension serves.
  ZYLFeatContainer* Features();
  int IsExcluded(const ZYLUnicodeString& iType) const;

 private:
  // The closure of a break-link selection, in output order.
  void BreakLinkClosure(const ZYLListValZYLISpecObject_var& iConverted, ZYLListValZYLBaseUnknown_var& ioBoundary,
                        const ZYLListValZYLBaseUnknown_var* iObjects, const ZYLFormat* iFormat);
  // 1 when a value of iKey of iFeature points at a removed feature (any
  // position); with iUnset those positions are cleared.
  int CheckAndUnset(ZYLISpecObject* iFeature, ZYLSpecAttribute* iKey, const ZYLListValZYLBaseUnknown_var& iRemoved,
                    int iUnset);

  std::unique_ptr<ZYLListValZYLUnicodeString> _excluded;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> _light;
};

// The cut-and-paste extension of OLE site containers: the feature
// container's formats plus "Embed Source" and "Link Source" when registered.
class ImplementationCCP_OLESiteCont : public ImplementationCCP_SPEC {
  ZYLDeclareClass;

 public:
  ImplementationCCP_OLESiteCont();
  ~ImplementationCCP_OLESiteCont() override;
  ZYLListPtrZYLFormat ListExtractFormats() override;
};

// 1 when the container lies in a clipboard document.
int ZYLSpecIsClipSource(const ZYLIContainer_var& iContainer);
// 1 when the container is a light clipboard.
int ZYLSpecIsLightClipSource(const ZYLIContainer_var& iContainer);

// The break-link format's name.
inline constexpr const char* ZYLSpecBreakLinkFormat = "ZYLSpecBreakLink";
// The format of relative references.
inline constexpr const char* ZYLSpecLinkFormat = "ZYLLink";

#endif
