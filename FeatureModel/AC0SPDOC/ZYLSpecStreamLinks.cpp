#include "ZYLSpecStreamLinks.h"

#include "ZYLEnv.h"
#include "ZYLFeatContainer.h"
#include "ZYLSpecCountLinks.h"
#include "ZYLSpecLink.h"
#include "ZYLSpecModelRetrieve.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"

namespace {
struct CheckSwitches {
  int _onSave = -1;
  int _onLoad = -1;
  int _repairOnLoad = -1;
};
CheckSwitches& Switches() {
  static CheckSwitches switches;
  return switches;
}
int ReadOnce(int& ioValue, const char* iName) {
  if (ioValue < 0) ioValue = ZYLGetEnv(iName) ? 1 : 0;
  return ioValue;
}

ZYLSpecModelRetrieve* ModelOf(ZYLFeatContainer* iContainer, int32_t iIndex) {
  return ZYLSpecModelRetrieve::Create(iContainer, iIndex);
}
}  // namespace

ZYLSpecLink* ZYLSpecStreamDeferReference(ZYLFeatContainer* iContainer, ZYLSpecObject* iFeature,
                                         const _SEQUENCE_octet& iName, int32_t iIndex) {
  if (!iContainer || !iFeature || iName.length() == 0) return nullptr;
  ZYLSpecLink* link = ZYLSpecLink::FindOrCreate(iFeature, iName, iIndex);
  ModelOf(iContainer, iIndex)->AddObjectToRetrieve(new ZYLSpecInstReferenceRetrieve(iFeature, link));
  return link;
}

ZYLSpecLink* ZYLSpecStreamDeferAttribute(ZYLFeatContainer* iContainer, ZYLSpecObject* iFeature,
                                         ZYLSpecAttribute* iAttribute, long iPosition, const _SEQUENCE_octet& iName,
                                         int32_t iIndex) {
  if (!iContainer || !iFeature || !iAttribute || iName.length() == 0) return nullptr;
  ZYLSpecLink* link = ZYLSpecLink::FindOrCreate(iFeature, iName, iIndex);
  ModelOf(iContainer, iIndex)->AddObjectToRetrieve(new ZYLSpecAttrToRefNewImpl(iFeature, link, iAttribute, iPosition));
  return link;
}

ZYLSpecLink* ZYLSpecStreamDeferAutoName(ZYLFeatContainer* iContainer, ZYLSpecObject* iFeature,
                                        const _SEQUENCE_octet& iName, int32_t iIndex) {
  if (!iContainer || !iFeature || iName.length() == 0) return nullptr;
  ZYLSpecLink* link = ZYLSpecLink::FindOrCreate(iFeature, iName, iIndex);
  ModelOf(iContainer, iIndex)->AddObjectToRetrieve(new ZYLSpecAutoNameRetrieve(iName, iFeature, link));
  return link;
}

ZYLSpecLink* ZYLSpecStreamPseudoStartUp(ZYLFeatContainer* iContainer, const _SEQUENCE_octet& iName) {
  if (!iContainer) return nullptr;
  ZYLSpecLink* link = ZYLSpecLink::FindOrCreate(nullptr, iName, 0);
  link->InitAsPseudoStartUp(iContainer, nullptr);
  return link;
}

void ZYLSpecDocumentLoaded(ZYLDocument*, int iOutermost, int iStatus) {
  if (iStatus == 0 && iOutermost) RetrieveLoadedModels();
}

int ZYLSpecCheckLinksOnLoad(ZYLDocument* iDocument) {
  CheckSwitches& s = Switches();
  const int check = ReadOnce(s._onLoad, "FORCE_CHECK_LINKS_ON_LOAD");
  const int repair = ReadOnce(s._repairOnLoad, "FORCE_REPAIR_LINKS_ON_LOAD");
  if (!check && !repair) return 0;
  ZYLTrace& trace = ZYLSpecTrace(ZYLSpecChannel::ChkLnk);
  trace.TraPut(1, "\n#ZYLSpecDocument::Load# Links checking activated \n");
  const int wrong = CheckLinksCounters(iDocument, repair);
  if (wrong > 0 && check) {
    trace.TraPut(1, "\n#ZYLSpecDocument::Load#ERROR# Exiting with code 25... \n");
    ZYLSpecCheckExit(ZYLSpecExitLoadCheck, "a link counter is wrong after the load");
  }
  return wrong;
}

int ZYLSpecCheckLinksOnSave(ZYLDocument* iDocument) {
  if (!ReadOnce(Switches()._onSave, "FORCE_CHECK_LINKS_ON_SAVE")) return 0;
  ZYLTrace& trace = ZYLSpecTrace(ZYLSpecChannel::ChkLnk);
  trace.TraPut(1, "\n#ZYLSpecDocument::Save# Links checking activated \n");
  const int wrong = CheckLinksCounters(iDocument, 0);
  if (wrong > 0) {
    trace.TraPut(1, "\n#ZYLSpecDocument::Save#ERROR# Exiting with code 24... \n");
    ZYLSpecCheckExit(ZYLSpecExitSaveCheck, "a link counter is wrong before the save");
  }
  return wrong;
}

void ZYLSpecSetLinkCheckSwitches(int iCheckOnSave, int iCheckOnLoad, int iRepairOnLoad) {
  Switches() = CheckSwitches{iCheckOnSave ? 1 : 0, iCheckOnLoad ? 1 : 0, iRepairOnLoad ? 1 : 0};
}
