#include "SDMCCPServices.h"

#include "SdaiSession.h"
#include "ZYLFormat.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLISearchObject.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSDMBinary.h"
#include "ZYLSDMBind.h"
#include "ZYLSDMConvert.h"
#include "ZYLSDMInterfaces.h"
#include "ZYLSDM_Model.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int SDMCCPServicesTraceLevel = 2;
constexpr int32_t SDMCCPServicesSetUpper = 2147483647;
constexpr const char* SDMCCPServicesTempoRepo = "Tempo#Container";
constexpr const char* SDMCCPServicesTempoPrefix = "TempoContainer";
constexpr const char* SDMCCPServicesModelBase = "ZYLSDM_Model";
constexpr const char* SDMCCPServicesLinkFormat = "ZYLLink";
constexpr size_t SDMCCPServicesTraceBuffer = 1024;

// The process-wide counter of temporary model names.
int SDMCCPServicesTempoCounter = 0;

int SDMCCPServicesReadSwitch(const char* iName) { return std::getenv(iName) ? 1 : 0; }

// Adds every application instance of the model to the set, in the model's
// order, read in place (no copy of the model's list) into a set that has
// room for them all. Every member is a live instance of the model, as the
// work set takes any: each goes in as AddMember would put it. While the
// model keeps its list by name id, each member's id comes from that list,
// so the instances themselves are not read (a model larger than the caches
// would take a miss on each, twice).
void SDMCCPServicesAddAll(SdaiModel* iModel, SDMInstanceSet& ioSet) {
  const SdaiAggrInstance* all = iModel->Contents()->Instances();
  ioSet.Reserve(static_cast<int32_t>(ioSet.Places().size()) + all->GetMemberCount());
  const std::vector<SdaiPrimitiveH>& places = all->Places();
  const std::vector<int32_t>& ids = all->PlaceNameIds();
  const bool idsKnown = ids.size() == places.size();
  for (size_t i = 0; i < places.size(); ++i)
    if (places[i].exists()) ioSet.InsertInternal(places[i], idsKnown ? ids[i] : 0);
}

}  // namespace

void SDMCCPTrace(const char* iFormat, ...) {
  if (!TraceOMSdm || !TraceOMSdm->IsActive()) return;
  char text[SDMCCPServicesTraceBuffer];
  va_list args;
  va_start(args, iFormat);
  std::vsnprintf(text, sizeof text, iFormat, args);
  va_end(args);
  TraceOMSdm->TraPut(SDMCCPServicesTraceLevel, text);
}

std::unique_ptr<SDMInstanceSet> SDMNewInstanceSet() {
  auto set = std::make_unique<SDMInstanceSet>(0, SDMCCPServicesSetUpper);
  // Sets of a boundary are mostly filled from a model's instances, which
  // come by increasing name id: such a set finds its members by a search in
  // its ids and builds no hash index; a member out of that order turns the
  // index on again.
  set->SetOrderedByNameId(true);
  // A work set holds many instances for a short while: it is listed with
  // the run time for their deletions rather than recorded in each of them.
  set->SetListedForDeletions(true);
  return set;
}

ZYLBaseUnknown* SDMBindTypedInterface(SdaiAppInstance* iInstance, const char* iInterfaceName) {
  return SDMBindInterface(iInstance, iInterfaceName);
}

ZYLBaseUnknown* SDMBindTypedInterface(SdaiModel* iModel, const char* iInterfaceName) {
  if (!iModel || !iInterfaceName) return nullptr;
  ZYLSDM_Model* adapter = ZYLSDM_Model::Find(iModel);
  if (!adapter) {
    const SdaiSchema* schema = iModel->Underlying_schema();
    adapter = ZYLSDM_Model::CreateTypedModel(iModel, schema ? schema->Name() : SDMCCPServicesModelBase,
                                             SDMCCPServicesModelBase);
  }
  return adapter ? ZYLSDMQueryByName(adapter, iInterfaceName) : nullptr;
}

SdaiObject* SDMSdaiViewOf(ZYLBaseUnknown* iObject, bool iSchemaFiltered) {
  if (!iObject) return nullptr;
  if (SdaiObject* found = ZYLSDMReferenceOf(iObject)) return found;
  ZYLISearchObject_var search(iObject);
  if (!search) return nullptr;
  void* itf = nullptr;
  if (FAILED(search->SearchObject(ZYLImplementationSDM::ClassId(), &itf)) || !itf) return nullptr;
  ZYLImplementationSDM_var sdm(static_cast<ZYLImplementationSDM*>(itf), ZYLAdopt);
  SDMCCPTrace(iSchemaFiltered ? "\n SpecBoundaryConvert: Have retreive a sdm object by ZYLISearchObject. "
                              : "\n SpecBoundaryConvert: Have retreive a sdm object by ZYLISearchObject.");
  return sdm->GetReference();
}

SdaiAppInstance* SDMAppInstanceOf(ZYLBaseUnknown* iObject) {
  SdaiObject* view = iObject ? SDMSdaiViewOf(iObject) : nullptr;
  return view && view->IsKindOf("AppInstance") ? dynamic_cast<SdaiAppInstance*>(view) : nullptr;
}

SdaiPrimitiveH SDMInstanceValue(SdaiAppInstance* iInstance) {
  return SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(iInstance));
}

SdaiModel* NewSdmContainer(const char* iSchemaName) {
  if (!iSchemaName) return nullptr;
  SdaiSession* session = SdaiSession::CurrentSession();
  if (!session) return nullptr;
  SdaiVolatileModelRepo* repo = session->OpenVolatileModelRepo(SDMCCPServicesTempoRepo);
  if (!repo) return nullptr;
  const std::string name = SDMCCPServicesTempoPrefix + std::to_string(++SDMCCPServicesTempoCounter);
  return repo->CreateModel(name.c_str(), iSchemaName);
}

SdaiModel* SdaiContainerConvert(const char* iSchemaName, const ZYLBaseUnknown_var& iContainer) {
  if (!iContainer) return nullptr;
  SdaiObject* view = SDMSdaiViewOf(iContainer);
  if (!view || !view->IsKindOf("Model")) return nullptr;
  auto* model = dynamic_cast<SdaiModel*>(view);
  if (!model) return nullptr;
  if (iSchemaName) {
    const SdaiSchema* schema = model->Underlying_schema();
    if (!schema || std::string(schema->Name()) != iSchemaName) return nullptr;
  }
  return model;
}

namespace {

// Adds the application instance behind the object when it is of the model.
void SDMCCPServicesAddOfModel(SdaiModel* iModel, ZYLBaseUnknown* iObject, SDMInstanceSet& ioSet) {
  SdaiObject* view = SDMSdaiViewOf(iObject);
  if (!view || !view->IsKindOf("AppInstance")) return;
  auto* instance = dynamic_cast<SdaiAppInstance*>(view);
  if (instance && instance->FindEntityInstanceModel() == iModel)
    ioSet.AddMember(SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(instance)));
}

// Adds the application instance behind the object when its model is of the
// schema (any when null), or every instance of the model it is.
void SDMCCPServicesAddOfSchema(const char* iSchemaName, ZYLBaseUnknown* iObject, SDMInstanceSet& ioSet) {
  SdaiObject* view = SDMSdaiViewOf(iObject, true);
  if (!view) return;
  if (view->IsKindOf("AppInstance")) {
    auto* instance = dynamic_cast<SdaiAppInstance*>(view);
    if (!instance) return;
    SdaiModel* model = instance->FindEntityInstanceModel();
    const SdaiSchema* schema = model ? model->Underlying_schema() : nullptr;
    if (!iSchemaName || (schema && std::strcmp(schema->Name(), iSchemaName) == 0))
      ioSet.AddMember(SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(instance)));
  } else if (view->IsKindOf("Model")) {
    if (auto* model = dynamic_cast<SdaiModel*>(view)) SDMCCPServicesAddAll(model, ioSet);
  }
}

void SDMCCPServicesTraceOfModel(const SDMInstanceSet* iSet) {
  if (iSet)
    SDMCCPTrace("\n SpecBoundaryConvert: nombre d'objet convertis= %d. ", iSet->GetMemberCount());
  else
    SDMCCPTrace("\n SpecBoundaryConvert: pas de set en retour. ");
}

void SDMCCPServicesTraceOfSchema(const SDMInstanceSet& iSet) {
  SDMCCPTrace("\n SpecBoundaryConvert: filtrage schema, nombre d'objet convertis = %d. ", iSet.GetMemberCount());
}

}  // namespace

std::unique_ptr<SDMInstanceSet> SdaiBoundaryConvert(SdaiModel* iModel, const ZYLListValZYLBaseUnknown_var* iObjects) {
  std::unique_ptr<SDMInstanceSet> set;
  if (iObjects) {
    set = SDMNewInstanceSet();
    set->Reserve(iObjects->Size());
    for (int i = 1; i <= iObjects->Size(); ++i) SDMCCPServicesAddOfModel(iModel, (*iObjects)[i], *set);
  } else if (iModel) {
    set = SDMNewInstanceSet();
    SDMCCPServicesAddAll(iModel, *set);
  }
  SDMCCPServicesTraceOfModel(set.get());
  return set;
}

std::unique_ptr<SDMInstanceSet> SdaiBoundaryConvertTargets(SdaiModel* iModel, const ZYLBaseUnknown_Associations& iTable) {
  auto set = SDMNewInstanceSet();
  set->Reserve(iTable.Size());
  // Objects are read through their implementations, as the table keeps them.
  iTable.ForEachUsedImpl([&](ZYLBaseUnknown*, ZYLBaseUnknown* iTarget) {
    if (iTarget) SDMCCPServicesAddOfModel(iModel, iTarget, *set);
  });
  SDMCCPServicesTraceOfModel(set.get());
  return set;
}

std::unique_ptr<SDMInstanceSet> SdaiBoundaryConvert(const char* iSchemaName,
                                                    const ZYLListValZYLBaseUnknown_var* iObjects) {
  if (!iObjects) {
    SDMCCPTrace("\n SpecBoundaryConvert: filtrage schema, pas de set en retour. ");
    return nullptr;
  }
  auto set = SDMNewInstanceSet();
  set->Reserve(iObjects->Size());
  for (int i = 1; i <= iObjects->Size(); ++i) SDMCCPServicesAddOfSchema(iSchemaName, (*iObjects)[i], *set);
  SDMCCPServicesTraceOfSchema(*set);
  return set;
}

std::unique_ptr<SDMInstanceSet> SdaiBoundaryConvertUnpaired(const char* iSchemaName,
                                                            const ZYLBaseUnknown_Associations& iTable) {
  auto set = SDMNewInstanceSet();
  set->Reserve(iTable.Size());
  iTable.ForEachUsedImpl([&](ZYLBaseUnknown* iSource, ZYLBaseUnknown* iTarget) {
    if (iSource && !iTarget) SDMCCPServicesAddOfSchema(iSchemaName, iSource, *set);
  });
  SDMCCPServicesTraceOfSchema(*set);
  return set;
}

int IsDebugCcpSDM() {
  static int value = -1;
  if (value < 0) value = SDMCCPServicesReadSwitch("DEBUG_CCP_SDM");
  return value;
}

int IsDebugCcpLink() {
  static int value = -1;
  if (value < 0) value = SDMCCPServicesReadSwitch("DEBUG_CCP_LINK");
  return value;
}

ZYLFormat* SDMBindNativeFormat(const ZYLUnicodeString& iName) {
  ZYLFormat* format = ZYLFormat::GetRegisteredFormat(iName.ConvertToChar());
  if (!format) {
    format = new ZYLFormat(iName.ConvertToChar());
    new ZYLSystemSdmFileFormat(format);  // bound to the format, which owns it
  }
  return format;
}

ZYLFormat* LinkBindNativeFormat() { return SDMBindNativeFormat(ZYLUnicodeString(SDMCCPServicesLinkFormat)); }

ZYLFormat* SDMRegisteredNativeFormat(SdaiModel* iModel) {
  const SdaiSchema* schema = iModel ? iModel->Underlying_schema() : nullptr;
  return schema ? ZYLFormat::GetRegisteredFormat(schema->Name()) : nullptr;
}

// ---------------------------------------------------------- clipboard side

int ZYLSystemSdmFileFormat::ReleaseTempoObject(ZYLBaseUnknown*& ioObject) {
  ZYLIContainer_var container(ioObject);
  SdaiModel* model = container ? SdaiContainerConvert(nullptr, ZYLBaseUnknown_var(container)) : nullptr;
  if (!model) return 0;
  if (ioObject) ioObject->Release();
  ioObject = nullptr;
  if (SdaiRepo* repo = model->Repo()) repo->DeleteModel(model);
  return 1;
}

int ZYLSystemSdmFileFormat::ObjectToTempoFile(ZYLBaseUnknown* iObject, ZYLUnicodeString& ioPath) {
  ZYLIContainer_var container(iObject);
  SdaiModel* model = container ? SdaiContainerConvert(nullptr, ZYLBaseUnknown_var(container)) : nullptr;
  if (!model) return 0;
  const std::string path = ioPath.Std();
  ZYLSDMBinary writer(path.c_str());
  if (writer.Add(model) != 0) return 0;
  return writer.Write() == 0 ? 1 : 0;
}

int ZYLSystemSdmFileFormat::FileToTempoObject(const ZYLUnicodeString& iPath, ZYLBaseUnknown*& oObject) {
  oObject = nullptr;
  const std::string path = iPath.Std();
  ZYLSDMBinary reader(path.c_str());
  const int read = reader.Read();
  const std::vector<SdaiModel*> models = reader.Models();
  if (read == 0 && models.size() == 1) {
    oObject = SDMBindTypedInterface(models.front(), "ZYLIContainer");
    if (oObject) return 1;
  }
  // Nothing of a refused file stays in the session.
  for (SdaiModel* model : models) {
    if (SdaiRepo* repo = model->Repo()) repo->DeleteModel(model);
  }
  return 0;
}
