/*
 * Creates SDAI models in a volatile repository of the current session and returns them as bound
 * interfaces. Creation goes through NewNamedModel, which first calls FollowSession to bring the
 * shared _session and _volatileRepo up to date. The CreateContainer overloads take the first
 * schema of the dictionary, while CreateModel takes the caller's. One instance is kept in
 * gZYLSDM_WorkingForm and reached through create_ZYLSDM_WorkingForm. Most loading, naming and
 * backup operations only call the error hook and return a fixed result.
 */
#include "ZYLSDM_WorkingForm.h"

#include "SdaiSession.h"
#include "ZYLILinkableObject.h"
#include "ZYLISymbolicLink.h"
#include "ZYLLinkServices.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLNameServices.h"
#include "ZYLSDMBind.h"
#include "ZYLSDMInterfaces.h"
#include "ZYLSDMTrace.h"
#include "ZYLSDM_Model.h"

#include <cstring>
#include <string>

ZYLImplementClassNoCreate(ZYLSDM_WorkingForm, ZYLSDM_Adapter, ZYLImplementation, "ZYLNull", "ObjectModelerSDM");
ZYLBindInterface(ZYLIContainerFactory, ZYLSDM_WorkingForm);
ZYLBindInterface(ZYLSDMContainerFactory, ZYLSDM_WorkingForm);
ZYLBindInterface(ZYLIFactoryOfContainers, ZYLSDM_WorkingForm);
ZYLBindInterface(ZYLINamingContext, ZYLSDM_WorkingForm);
ZYLBindInterface(ZYLIBackup, ZYLSDM_WorkingForm);

namespace {
constexpr const char* ZYLSDM_WorkingFormRepoName = "ZYLSDM_WF_VOLATILE_MODEL_REPO";
// The name a new model has until it is named after its identifier.
constexpr const char* ZYLSDM_WorkingFormTempName = "BouicBouic";
constexpr const char* ZYLSDM_WorkingFormModelPrefix = "M_";
constexpr int ZYLSDM_WorkingFormUuidSize = 16;
constexpr const char* ZYLSDM_WorkingFormNotYet = "Not yet implemented";
constexpr const char* ZYLSDM_WorkingFormCreateContainer = "ZYLSDM_WorkingForm::CreateContainer";
constexpr const char* ZYLSDM_WorkingFormCreateModel = "ZYLSDM_WorkingForm::CreateModel";

ZYLSDM_WorkingForm* gZYLSDM_WorkingForm = nullptr;
}  // namespace

ZYLSDM_WorkingForm* create_ZYLSDM_WorkingForm() {
  // The constructor follows the session itself, so only later calls need the explicit
  // FollowSession in the else branch.
  if (!gZYLSDM_WorkingForm)
    gZYLSDM_WorkingForm = new ZYLSDM_WorkingForm();
  else
    gZYLSDM_WorkingForm->FollowSession();
  return gZYLSDM_WorkingForm;
}

ZYLSDM_WorkingForm::ZYLSDM_WorkingForm() : ZYLSDM_Adapter(nullptr) {
  // Never destroyed in practice: the form holds itself.
  AddRef();
  // The handler is installed before FollowSession, so it is already in place while a session is
  // opened or joined.
  SdaiErrorEvent::SetErrorHandler(&ZYLSDM_WorkingForm::handle_error);
  FollowSession();
  gZYLSDM_WorkingForm = this;
}

ZYLSDM_WorkingForm::~ZYLSDM_WorkingForm() {
  // The pointer is cleared only if it still designates this form, so that
  // create_ZYLSDM_WorkingForm would build a new one instead of returning a dead object.
  if (gZYLSDM_WorkingForm == this) gZYLSDM_WorkingForm = nullptr;
}

void ZYLSDM_WorkingForm::handle_error(int32_t iErrorId, const char* iText) {
  SdaiErrorEvent::DefaultErrorHandler(iErrorId, iText);
}

void ZYLSDM_WorkingForm::FollowSession() {
  SdaiSession* current = SdaiSession::CurrentSession();
  // With no session running, one is opened here, so callers need not open one first.
  if (!current) current = SdaiSession::OpenSession();
  // Event logging is started once for each session joined: repeated calls within the same session
  // find the pointer unchanged and skip this block.
  if (current != _session) {
    _session = current;
    _session->StartEventLogging();
  }
  // Joined by name at each use: a repository of an ended session is never
  // reached through an old pointer.
  _volatileRepo = _session->OpenVolatileModelRepo(ZYLSDM_WorkingFormRepoName);
}

// Reads the dictionary through _session, so FollowSession must have run before. An empty
// dictionary gives null silently, while a first schema without a name calls the error hook before
// giving null.
const char* ZYLSDM_WorkingForm::FirstSchemaName() {
  const SdaiObjectSet<const SdaiSchema>& schemas = _session->Dictionary_rep()->Schemata();
  if (schemas.GetMemberCount() == 0) return nullptr;
  // Members are counted from 1, so this is the first one; the count test above guarantees that it
  // exists.
  const SdaiSchema* first = schemas.Member(1);
  if (!first->TestName()) {
    AC_Raise_Exception(ZYLSDM_WorkingFormCreateContainer, "Found schema with no name");
    return nullptr;
  }
  return first->Name();
}

SdaiModel* ZYLSDM_WorkingForm::NewNamedModel(const char* iSchemaName, const char* iLocation) {
  FollowSession();
  // The final name comes from the model's identifier, which can be read only once the model
  // exists, hence the temporary name here and the renaming below. A missing repository or a null
  // schema name skips the creation and ends in the same error as a failed one.
  SdaiModel* model =
      _volatileRepo && iSchemaName ? _volatileRepo->CreateModel(ZYLSDM_WorkingFormTempName, iSchemaName) : nullptr;
  if (!model) {
    AC_Raise_Exception(iLocation, "Cannot create new volatile model");
    return nullptr;
  }
  if (!model->InnerRecord()) return nullptr;
  // Two hexadecimal digits for each of the 16 bytes plus the terminator make 33 characters. With
  // the prefix "M_" the model's name comes to 34 characters.
  char hex[2 * ZYLSDM_WorkingFormUuidSize + 1];
  BinaryToPrintableUUID(model->InnerRecord()->Uuid(), hex, ZYLSDM_WorkingFormUuidSize);
  model->RenameModel((std::string(ZYLSDM_WorkingFormModelPrefix) + hex).c_str());
  return model;
}

ZYLBaseUnknown* ZYLSDM_WorkingForm::CreateContainer(const char* iInterfaceName) {
  // FirstSchemaName reads the dictionary of _session, so the session must be followed before it,
  // although NewNamedModel does so again.
  FollowSession();
  const char* schema = FirstSchemaName();
  if (!schema) return nullptr;
  SdaiModel* model = NewNamedModel(schema, ZYLSDM_WorkingFormCreateContainer);
  return model ? SDMBindInterface(model, iInterfaceName) : nullptr;
}

ZYLBaseUnknown* ZYLSDM_WorkingForm::CreateContainer(const char* iType, const char* iInterfaceName,
                                                    const char* /*iIdentifier*/) {
  // Tested before anything is made, so that a call which could return nothing does not leave a new
  // model in the repository.
  if (!iInterfaceName) return nullptr;
  FollowSession();
  const char* schema = FirstSchemaName();
  if (!schema) return nullptr;
  SdaiModel* model = NewNamedModel(schema, ZYLSDM_WorkingFormCreateContainer);
  if (!model) return nullptr;
  // The null base name selects the default base, "ZYLSDM_Model". The typed adapter becomes the
  // model's current one, so later lookups on the model find it too.
  ZYLSDM_Model* adapter = ZYLSDM_Model::CreateTypedModel(model, iType, nullptr);
  // A null type leaves the model without a typed adapter: the plain one.
  if (!adapter) return SDMBindInterface(model, iInterfaceName);
  return ZYLSDMQueryByName(adapter, iInterfaceName);
}

ZYLBaseUnknown* ZYLSDM_WorkingForm::CreateSpecializedContainer(const ZYLListValZYLUnicodeString&,
                                                               const char* iInterfaceName) {
  // The identifiers are ignored: the result is that of a plain CreateContainer.
  return CreateContainer(iInterfaceName);
}

ZYLBaseUnknown* ZYLSDM_WorkingForm::CreateModel(const char* iSchemaName, const char* iInterfaceName) {
  // No FollowSession is needed here, since the schema comes from the caller and NewNamedModel
  // follows the session before it touches the repository.
  SdaiModel* model = NewNamedModel(iSchemaName, ZYLSDM_WorkingFormCreateModel);
  return model ? SDMBindInterface(model, iInterfaceName) : nullptr;
}

ZYLBaseUnknown* ZYLSDM_WorkingForm::CreateSpecializedModel(const char* iSchemaName,
                                                           const ZYLListValZYLUnicodeString&,
                                                           const char* iInterfaceName) {
  return CreateModel(iSchemaName, iInterfaceName);
}

ZYLBaseUnknown* ZYLSDM_WorkingForm::LoadContainer(const ZYLUnicodeString&, int, const char*) {
  AC_Raise_Exception("ZYLSDM_WorkingForm::LoadContainerFromPrintableName", ZYLSDM_WorkingFormNotYet);
  return nullptr;
}

ZYLBaseUnknown* ZYLSDM_WorkingForm::LoadContainer_B(const _SEQUENCE_octet&, int, const char*) {
  AC_Raise_Exception("ZYLSDM_WorkingForm::LoadContainer", ZYLSDM_WorkingFormNotYet);
  return nullptr;
}

ZYLBaseUnknown* ZYLSDM_WorkingForm::CreateNamedModel(const char*, const char*, const char*) {
  AC_Raise_Exception("ZYLSDM_WorkingForm::CreateNamedModel", ZYLSDM_WorkingFormNotYet);
  return nullptr;
}

HRESULT ZYLSDM_WorkingForm::Rollout() {
  AC_Raise_Exception("ZYLSDM_WorkingForm::Rollout", ZYLSDM_WorkingFormNotYet);
  return S_OK;
}

HRESULT ZYLSDM_WorkingForm::Rollin() {
  AC_Raise_Exception("ZYLSDM_WorkingForm::Rollin", ZYLSDM_WorkingFormNotYet);
  return S_OK;
}

ZYLBaseUnknown* ZYLSDM_WorkingForm::GetNamingContext(const char*) { return nullptr; }

ZYLBaseUnknown* ZYLSDM_WorkingForm::GetObject_B(const _SEQUENCE_octet&, const char*, ZYLIBindParameters*) {
  AC_Raise_Exception("ZYLSDM_WorkingForm::GetObject", ZYLSDM_WorkingFormNotYet);
  return nullptr;
}

ZYLBaseUnknown* ZYLSDM_WorkingForm::GetObjectW(const ZYLUnicodeString&, const char*, ZYLIBindParameters*) {
  AC_Raise_Exception("ZYLSDM_WorkingForm::GetObjectFromPrintableName", ZYLSDM_WorkingFormNotYet);
  return nullptr;
}

ZYLSequence<ZYLBaseUnknown*>* ZYLSDM_WorkingForm::ListNamedObjects(const char*) {
  AC_Raise_Exception("ZYLSDM_WorkingForm::ListNamedObjects", ZYLSDM_WorkingFormNotYet);
  // The error hook is followed by an empty sequence, not null, which ListNamedObjectsHere passes
  // on to ZYLSDMFillHere.
  return new ZYLSequence<ZYLBaseUnknown*>;
}

HRESULT ZYLSDM_WorkingForm::ListNamedObjectsHere(const char* iInterfaceName,
                                                 ZYLSequence<ZYLBaseUnknown*>& ioObjects) {
  return static_cast<HRESULT>(ZYLSDMFillHere(ioObjects, ListNamedObjects(iInterfaceName)));
}

_SEQUENCE_octet ZYLSDM_WorkingForm::GetRelativeName_B(ZYLBaseUnknown*, const char*) { return {}; }

int ZYLSDM_WorkingForm::CreateIndex() { return 1; }
int ZYLSDM_WorkingForm::UnsetIndex() { return 1; }

ZYLISymbolicLink* ZYLSDM_WorkingForm::GetSymbolicLink() {
  return static_cast<ZYLISymbolicLink*>(ZYLLink_BindInterface(this, ZYLISymbolicLink::ClassName()));
}

SdaiModel* ZYLSDM_WorkingForm::LoadSDAIModel(const char* iRepositoryName, const char* iModelName) {
  if (!iRepositoryName || !iModelName) return nullptr;
  FollowSession();
  // Optional SDAI attributes are tested for being set before they are read, here and for the
  // models below.
  if (!_session->TestActive_servers()) return nullptr;
  SdaiRepo* repo = nullptr;
  // Names are compared exactly, with case, and the search stops at the first active repository
  // that matches; a later one of the same name is not looked at.
  for (SdaiRepo* candidate : _session->Active_servers())
    if (std::strcmp(candidate->Repo_name(), iRepositoryName) == 0) {
      repo = candidate;
      break;
    }
  // A repository without a model list, or whose contents have none set, counts as not holding the
  // model and gives null.
  if (!repo || !repo->TestModels() || !repo->Contents()->TestModels()) return nullptr;
  for (SdaiModel* model : repo->Contents()->Models())
    if (std::strcmp(model->Name(), iModelName) == 0) return model;
  return nullptr;
}
