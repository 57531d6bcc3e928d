// Synchronisation of schema instances: copies in a target container kept in
// step with the source elements a locator set names.
//
// A synchroniser is a KVQ_Synchro instance; its state is entirely in that
// instance (FromExternal: references to the source elements; FromFormat:
// the format of the copies; ToInternal: references to the copies;
// FromContainer and ToContainer: references to the containers, unset for
// the synchroniser's own model; Automatic: the update mode). References are
// instances of the synchroniser's model made by SDMReferenceElement.
// ZYLDynamicDataSynchro, the extension of the late type "KVQ_Synchro",
// answers ZYLILinkDataCache and ZYLIAssociate for it.
//
// A run extracts the source elements through the source container's cut
// and paste into a temporary model, matches the extracted elements with
// the existing copies by the address of the element each was derived from
// (only copies that carry a DeriveFrom proxy can match), creates the
// missing copies and refreshes the others through the target container,
// hands the copies no longer produced to the target's removal and records
// the new copies. The run's scratch and extract models are deleted when it
// ends, whatever its outcome.
//
// Results: synchroniser objects are counted references; 0 or null on
// failure, with the traces of the cut-and-paste operations. Nothing throws.
#ifndef ZYLDynamicDataSynchro_h
#define ZYLDynamicDataSynchro_h

#include "ZYLExtensionAdapter.h"
#include "ZYLICutAndPastable.h"

#include <memory>

class SdaiAggrInstance;
class SdaiAppInstance;

class ZYLDynamicDataSynchro : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLDynamicDataSynchro();
  ~ZYLDynamicDataSynchro() override;

  // ZYLILinkDataCache.
  virtual ZYLBaseUnknown_var SetCache(ZYLBaseUnknown* iSource, int iMode, const ZYLFormat* iFormat,
                                      ZYLBaseUnknown* iTarget);
  virtual int SetUpdateMode(int iMode);
  virtual ZYLBaseUnknown_var FromObject();
  virtual int UpdateMode();
  virtual const ZYLFormat* FromFormat();
  virtual ZYLBaseUnknown_var Cache();
  virtual int NeedUpdate();
  virtual int CanUpdate();
  virtual int Update();
  // ZYLIAssociate: the internal update on the target with the table; 0.
  virtual int MaintainAssociations(ZYLBaseUnknown_Associations& ioTable);
  virtual std::unique_ptr<ZYLBaseUnknown_Associations> MaintenedAssociations();

 private:
  ZYLBaseUnknown_var Self();
};

// A new synchroniser in the container's model (counted), or null.
ZYLBaseUnknown* CreateDynamicDataSynchro(ZYLBaseUnknown* iContainer);
// The container's ZYLIContainer when it has an SDAI model, else a new
// temporary model of the synchronisation schema as a container (counted);
// null on failure.
ZYLBaseUnknown* CreateDynamicDataSynchroContainer(ZYLBaseUnknown* iContainer);
// Ends a synchroniser: unless iKeepCopies, its copies go to the target's
// removal first; then its source references and the instance are deleted.
// 1 when deleted, 0 when the object is no synchroniser.
int ReleaseDynamicDataSynchro(ZYLBaseUnknown* iSynchro, int iKeepCopies);
// Rebuilds the source references from a locator set's container; 1 when
// rebuilt. With no source only the old proxies are deleted (0).
int DynamicDataSynchro_UpdateExternal(ZYLBaseUnknown* iSynchro, ZYLBaseUnknown* iSource, const ZYLFormat* iFormat);
// Records the copies of the table (stale ones removed from the target); 1
// on success or with nothing to do, 0 when the target refuses the removal.
int DynamicDataSynchro_UpdateInternal(ZYLBaseUnknown* iSynchro, ZYLBaseUnknown* iTarget,
                                      ZYLBaseUnknown_Associations* iTable);
// A run between the synchroniser's containers; 0 when they are not found.
int DynamicDataSynchro_Update(ZYLBaseUnknown* iSynchro);
// Mode 0 (manual) only: 1 when recorded.
int DynamicDataSynchro_UpdateMode(ZYLBaseUnknown* iSynchro, int iMode);
// The run between the given containers.
int CeciNEstPasLaVraieSynchroUpdate(ZYLBaseUnknown* iSynchro, ZYLBaseUnknown* iSource, ZYLBaseUnknown* iTarget);
// Associates the extracted elements of the table with the copies of the
// list derived from elements at the same address; the number of matches.
int SDMPreAssociation(ZYLBaseUnknown_Associations& ioTable, SdaiAggrInstance* iCopies);

#endif
