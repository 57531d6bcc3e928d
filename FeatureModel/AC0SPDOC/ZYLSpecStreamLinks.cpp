#include "ZYLSpecStreamLinks.h"

#include "ZYLBinaryNames.h"
#include "ZYLBindParameters.h"
#include "ZYLByteOrder.h"
#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLEnv.h"
#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDocLinkInterfaces.h"
#include "ZYLIFeatPlug.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLLinkServices.h"
#include "ZYLOMErrors.h"
#include "ZYLSpecCountLinks.h"
#include "ZYLSpecExternal.h"
#include "ZYLSpecFeatureRecords.h"
#include "ZYLSpecLink.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecModelRetrieve.h"
#include "ZYLSpecNewStream.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecValues.h"
#include "ZYLUuid.h"

#include <cstring>
#include <memory>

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

// The loaded feature a name of another document binds to, or null; a link
// resolution error is traced and consumed.
ZYLSpecObject* Solve(ZYLSpecNewStream& ioStream, const _SEQUENCE_octet& iName, int32_t& ioIndex) {
  if (iName.length() == 0) return nullptr;
  ZYLBaseUnknown_var solved;
  try {
    solved = ioStream.SolveLink(iName, ioIndex);
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Peek();
    if (!error || !error->IsAKindOf(ZYLLinkSolveError::ClassName())) throw;
    ZYLSpecTrace(ZYLSpecChannel::Links).TraPut(1, " SPEC-UNS : link not solved on load\n");
    return nullptr;
  }
  auto* feature = solved ? dynamic_cast<ZYLSpecObject*>(solved->GetImpl(0)) : nullptr;
  return feature && feature->IsLoaded() ? feature : nullptr;
}

// The startup a stored name of a catalog's startup designates in that
// catalog as it is now, when the catalog was written again after the name
// was stored and its containers took other identifiers (catalogs used to
// take their identifiers from the clock): in the document the name's hint
// designates (the catalog, found by its name as links find documents), the
// startup of the name's instance number in its root feature container,
// provided no container of that document holds the name's identifier any
// more and the startup's time stamp is the one the name recorded (the same
// startup of the same catalog content). Null otherwise: a catalog whose
// content changed gives no startup rather than another type.
ZYLSpecObject* StartUpOfRewrittenCatalog(ZYLFeatContainer* iContainer, const _SEQUENCE_octet& iCompleteName) {
  constexpr uint32_t kContainerIdentifier = 17;  // lead byte and identifier
  constexpr uint32_t kSegmentHeader = 2;         // a segment's 16-bit length
  constexpr uint32_t kPluggedFeature = 5;        // the byte 9 and the instance number
  constexpr unsigned char kPluggedLead = 9;
  ZYLDocument* document = iContainer ? iContainer->GetDocument() : nullptr;
  if (!document) return nullptr;
  _SHAREDSEQUENCE_octet identifier, relative, locator, hint, docType, docName, infos, last;
  if (!ZYLSplitName_B(iCompleteName, identifier, relative, locator, hint) ||
      identifier.length() != kContainerIdentifier || relative.length() != kSegmentHeader + kPluggedFeature ||
      relative._buffer[0] != kPluggedFeature || relative._buffer[1] != 0 ||
      relative._buffer[kSegmentHeader] != kPluggedLead || !ZYLSplitHint_B(hint, docType, docName, infos, last) ||
      docName.length() == 0 || last.length() != sizeof(int))
    return nullptr;
  int number = 0;
  std::memcpy(&number, relative._buffer + kSegmentHeader + 1, sizeof number);
  WindowsFormat(number);
  int stamp = 0;
  std::memcpy(&stamp, last._buffer, sizeof stamp);
  WindowsFormat(stamp);
  // Loaded as the session's bind parameters allow, as a link loads it.
  const ZYLIBindParameters_var parameters = ZYLParametersOrDefaults(nullptr);
  const bool noLoad = parameters && parameters->Get(NoLoad) == 1;
  ZYLDocument* catalog = nullptr;
  try {
    catalog = SeekDocument(hint, noLoad ? 0 : ZYLSeekModeFromParameters(nullptr, false), noLoad ? 0 : 1);
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Peek();
    if (!error || !error->IsAKindOf(ZYLLinkSolveError::ClassName())) throw;
    return nullptr;  // no such document
  }
  if (!catalog || catalog == document) return nullptr;
  ZYLBaseUnknown_var root(catalog->GetRootContainer("ZYLIContainer"), ZYLAdopt);
  ZYLIFeatPlug_var plug(root.Get());
  ZYLFeatContainer* features = plug ? plug->GetFeatContainer() : nullptr;
  if (!features) return nullptr;
  const ZYLUuid stored(identifier._buffer + 1);
  if (std::unique_ptr<ZYLListValZYLBaseUnknown_var> containers{GetListContainers(root)})
    for (const ZYLBaseUnknown_var& container : *containers) {
      ZYLIUuid_var identified(container.Get());
      const ZYLUuid* current = identified ? identified->GetUuid() : nullptr;
      if (current && *current == stored) return nullptr;  // the name's container is there: another failure
    }
  ZYLSpecObject* startup = features->RetrieveInstanceFromNumber(number);
  if (!startup || !startup->IsLoaded() || !startup->IsAStartUp() || startup->GetTimeStamp() != stamp) return nullptr;
  ZYLSpecTrace(ZYLSpecChannel::Links)
      .TraPrint(1, " SPEC-UNS : startup %s found again in the catalog %s written anew\n",
                startup->GetTypeName().ConvertToChar(), catalog->StorageName().ConvertToChar());
  return startup;
}

// A read record that holds the placeholder it is given (one reference).
void Hold(ZYLSpecReferenceRead& ioRead, ZYLSpecLink* iLink) {
  if (!iLink) return;
  ioRead._object = iLink;
  ioRead._counted = true;
}

bool IsAName(const ZYLSpecReferenceRead& iRead) { return !iRead._object && iRead._name.length() != 0; }

// A pseudo startup: a link placeholder standing for a startup.
bool IsPlaceholder(const ZYLSpecRoot* iObject) { return iObject && !iObject->IsLoaded(); }

// A read record that holds a loaded feature of its container instead of
// what it held.
void Replace(ZYLSpecReferenceRead& ioRead, ZYLSpecObject* iFeature) {
  if (ioRead._counted && ioRead._object) ioRead._object->Release();
  ioRead._object = iFeature;
  ioRead._counted = false;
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

void ZYLSpecStreamSolveStartUp(ZYLSpecNewStream& ioStream, ZYLFeatContainer* iContainer,
                               ZYLSpecReferenceRead& ioStartUp) {
  if (!iContainer || !IsAName(ioStartUp)) return;
  if (ZYLSpecObject* startup = Solve(ioStream, ioStartUp._name, ioStartUp._index)) {
    ioStartUp._object = startup;  // held by its own container
    return;
  }
  // Shared by name across features and documents, the placeholder keeps no
  // index: it takes the complete name, which gives back the same index and
  // light name in this document's link table.
  _SEQUENCE_octet complete;
  const bool completed = ioStartUp._index != 0 &&
                         GetCompleteName(complete, iContainer->GetDocument(), ioStartUp._name, ioStartUp._index) &&
                         complete.length() != 0;
  if (ZYLSpecObject* startup = completed ? StartUpOfRewrittenCatalog(iContainer, complete) : nullptr) {
    ioStartUp._object = startup;
    return;
  }
  Hold(ioStartUp, ZYLSpecStreamPseudoStartUp(iContainer, completed ? complete : ioStartUp._name));
}

void ZYLSpecStreamSolveRelations(ZYLSpecNewStream& ioStream, ZYLFeatContainer* iContainer,
                                 ZYLSpecFeatureRecord& ioRecord, ZYLSpecRelationsRecord& ioRelations) {
  ZYLSpecObject* feature = ioRecord._made;
  if (!iContainer || !feature) return;
  // The document that names the objects of external values is the feature's.
  for (ZYLSpecAttributeRead& read : ioRecord._values) {
    if (auto* value = dynamic_cast<ZYLSpecValExternal*>(read._value.get())) {
      if (ZYLSpecExternal* external = value->GetExternal(); external && !external->GetOwner()) value->SetOwner(feature);
    } else if (auto* list = dynamic_cast<ZYLSpecValListExternal*>(read._value.get())) {
      if (!list->GetOwner()) list->SetOwner(feature);
    }
  }
  // A startup that could not be bound by its name: the reference's, when
  // the reference can be.
  bool referenceTried = false;
  if (!ioRelations._startUpForm && IsPlaceholder(ioRelations._startUp._object)) {
    if (IsAName(ioRelations._reference)) {
      ioRelations._reference._object = Solve(ioStream, ioRelations._reference._name, ioRelations._reference._index);
      referenceTried = true;
    }
    auto* reference = dynamic_cast<ZYLSpecObject*>(ioRelations._reference._object);
    ZYLSpecObject* startup = reference && reference->IsLoaded() ? reference->GetStartUpPtr() : nullptr;
    if (startup && startup->IsLoaded() && startup != feature)
      Replace(ioRelations._startUp, startup);
    else
      ZYLSpecTrace(ZYLSpecChannel::Error)
          .TraPrint(1, "WNG : SpecUnstream : startup not retrieved : pseudo-startup created for instance %s\n",
                    ioRecord._name.ConvertToChar());
  }
  if (!ioRelations._startUpForm && IsAName(ioRelations._reference)) {
    ZYLSpecReferenceRead& reference = ioRelations._reference;
    if (ZYLSpecObject* solved = referenceTried ? nullptr : Solve(ioStream, reference._name, reference._index))
      reference._object = solved;
    else
      Hold(reference, ZYLSpecStreamDeferReference(iContainer, feature, reference._name, reference._index));
  }
  if (IsAName(ioRelations._father)) {
    ZYLSpecReferenceRead& father = ioRelations._father;
    if (ZYLSpecObject* solved = Solve(ioStream, father._name, father._index))
      father._object = solved;
    else
      Hold(father, ZYLSpecStreamDeferAutoName(iContainer, feature, father._name, father._index));
  }
  for (ZYLSpecPointingRead& pointing : ioRelations._pointing) {
    if (!pointing._toAttribute && IsAName(pointing._object))
      if (ZYLSpecObject* solved = Solve(ioStream, pointing._object._name, pointing._object._index))
        pointing._object._object = solved;
    for (ZYLSpecListNameRead& element : pointing._listNames)
      element._solved = Solve(ioStream, element._name, element._index);
  }
}

void ZYLSpecStreamInstallListNames(ZYLFeatContainer* iContainer, ZYLSpecObject* iFeature, ZYLSpecAttribute* iKey,
                                   ZYLSpecValRoot* ioValue, const std::vector<ZYLSpecListNameRead>& iNames) {
  if (!iFeature || !iKey || !ioValue) return;
  for (const ZYLSpecListNameRead& element : iNames) {
    // Only the empty place the element was read into.
    if (element._position < 1 || element._position > ioValue->GetListSize() ||
        ioValue->GetSpecObject(element._position))
      continue;
    if (element._solved) {
      ioValue->SetSpecObject(element._solved, nullptr, element._position);
    } else if (ZYLSpecLink* link = ZYLSpecStreamDeferAttribute(iContainer, iFeature, iKey, element._position,
                                                               element._name, element._index)) {
      ioValue->SetSpecObject(link, nullptr, element._position);
      link->Release();  // its record and the entry hold it
    }
  }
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
