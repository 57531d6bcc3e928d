// Cut, copy and paste of the application instances of a schema model: the
// data extension of the late type "ZYLSDM_Model" answering
// ZYLICutAndPastable (see ZYLICutAndPastable.h for the protocol).
//
// Boundary: a copy carries along exactly the instances reached through
// required single-valued references, the DeriveFrom of a KVQ_Entity and the
// LinkTo location of a KVQ_ProxyEntity (whose other attributes are not
// followed). Paste: one association table (source, copy); Create makes one
// copy per source of this model's schema (a copy that is a KVQ_Entity
// names its source through DeriveFrom when a reference can be made), then
// Update copies the values, references redirected to the copies (a
// reference to an instance that was not copied stays as it was, aggregates
// keep only the copied members).
// Cut: allowed in the native format only when no instance left behind
// still needs a removed one through a required single reference.
//
// Formats: the model's native format (registered under its schema name)
// for extraction, paste and removal; "ZYLLink" extracts into a locator set.
// Operations call one another through their virtual slots so that derived
// extensions change them by overriding the format lists.
//
// Layout after the base: the exclusion list (entity and attribute
// definitions every operation skips), null until the first exclusion.
// Failures: results only (0, null, an empty list) and a trace line on
// "OMSdm"; the SDAI run time's own errors go to its handler.
#ifndef ImplementationCCP_SDM_h
#define ImplementationCCP_SDM_h

#include "ZYLExtensionAdapter.h"
#include "ZYLICutAndPastable.h"
#include "ZYLLists.h"

#include <memory>

class SdaiAppInstance;
class SdaiAttr;
class SdaiEntity;
class SdaiModel;
class SdaiAggrInstance;

class ImplementationCCP_SDM : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ImplementationCCP_SDM();
  ~ImplementationCCP_SDM() override;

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
  // The model's native format when registered: a schema model can be cut.
  virtual ZYLListPtrZYLFormat ListRemoveFormats();
  virtual int BoundaryRemove(ZYLListValZYLBaseUnknown_var& ioBoundary, const ZYLListValZYLBaseUnknown_var* iObjects,
                             const ZYLFormat* iFormat);
  virtual int Remove(ZYLListValZYLBaseUnknown_var& ioObjects, const ZYLFormat* iFormat);

  // Definitions every operation skips from now on.
  void ExcludeAttribute(const SdaiAttr* iAttr);
  void ExcludeEntity(const SdaiEntity* iEntity);

  // The SDAI model behind the container this extension is bound to.
  SdaiModel* GetModel() const;

 protected:
  bool IsExcluded(const void* iDefinition) const;
  // Extraction in the "ZYLLink" format (a locator set); null here.
  virtual ZYLBaseUnknown_var ExtractLinks(ZYLListValZYLBaseUnknown_var& ioBoundary, const ZYLFormat* iFormat);
  // Adds to the set the instances a copy of the instance carries along.
  void AddDependants(SdaiAppInstance* iInstance, SdaiAggrInstance& ioSet) const;

 private:
  // How each attribute of an entity is copied, worked out once per entity
  // for one operation (defined in the source).
  class AttrShapes;
  void AddDependants(SdaiAppInstance* iInstance, SdaiAggrInstance& ioSet, AttrShapes& ioShapes) const;
  void Exclude(const void* iDefinition);
  std::unique_ptr<ZYLRawCollPV> _excluded;
};

#endif
