/*
 * Turns a stored link (identifier, locator type and hint) back into a live SDAI object. The older
 * locator looks for an application instance by the bytes of its OID, first in the session's models
 * and then in a binary file named by the hint. The newer one looks for a whole model by its
 * linkable identifier, and if none matches opens the document the hint leads to and scans the
 * session again. Both answer with the working form when the identifier is their own type text, and
 * both search what is open before loading. The shared base class holds the working form, the file
 * search and the walks through session, repositories and models.
 */
#include "ZYLSDM_Locators.h"

#include "SdaiSession.h"
#include "ZYLBindParameters.h"
#include "ZYLDocument.h"
#include "ZYLDocumentServices.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLILinkableObject.h"
#include "ZYLLinkServices.h"
#include "ZYLSDMBind.h"
#include "ZYLSDMBinary.h"
#include "ZYLSDMLinks.h"
#include "ZYLSDMTrace.h"
#include "ZYLSDM_WorkingForm.h"
#include "ZYLSettingRepository.h"
#include "ZYLTrace.h"

#include <cstring>
#include <filesystem>
#include <fstream>

ZYLImplementClass(ZYLSDM_Locator, ZYLExtensionAdapter, ZYLDataExtension, "ZYLSDM", "ObjectModelerSDM");
ZYLImplementClass(ZYLSDM_NLocator, ZYLExtensionAdapter, ZYLDataExtension, "ZYLSDMN", "ObjectModelerSDM");
ZYLBindInterface(ZYLILocate, ZYLSDM_Locator);
ZYLBindInterface(ZYLILocate, ZYLSDM_NLocator);

namespace {
// Serves in two places: as locator type it marks a link of the older kind, as identifier it stands
// for the working form.
constexpr const char* ZYLSDM_LocatorsOldType = "ZYLSDM";
constexpr const char* ZYLSDM_LocatorsOIDEntity = "KVQ_OID";
constexpr const char* ZYLSDM_LocatorsOIDAttr = "oid";
constexpr const char* ZYLSDM_LocatorsSettings = "SymbolicLinks";
constexpr const char* ZYLSDM_LocatorsLinkPath = "FileLinkPath";
constexpr const char* ZYLSDM_LocatorsLinkable = "ZYLILinkableObject";
// Trace levels: the older locator and the shared searches write at 9, the older locator's load
// attempts at 1, and the newer locator at 25.
constexpr int ZYLSDM_LocatorsLevel = 9;
constexpr int ZYLSDM_LocatorsLoadLevel = 1;
constexpr int ZYLSDM_LocatorsLinkLevel = 25;

bool ZYLSDM_LocatorsSame(const _SEQUENCE_octet& iFirst, const _SEQUENCE_octet& iSecond) {
  // The length is tested before the bytes, so that no element of an empty sequence is addressed.
  // Two empty sequences count as equal, which callers must allow for.
  return iFirst.length() == iSecond.length() &&
         (iFirst.length() == 0 || std::memcmp(&iFirst[0], &iSecond[0], iFirst.length()) == 0);
}

bool ZYLSDM_LocatorsIs(const _SEQUENCE_octet& iBytes, const char* iText) {
  return ZYLSDMOctetsText(iBytes) == iText;
}

// The given bind parameters, or the defaults held for one seek.
class ZYLSDM_LocatorsParameters {
 public:
  // Given parameters are used without taking a reference, so they must outlive this object. Only
  // when none are given are the defaults fetched and adopted; they are held until this object
  // goes, and the pointer it converts to must not be kept longer.
  explicit ZYLSDM_LocatorsParameters(ZYLIBindParameters* iGiven) : _used(iGiven) {
    if (_used) return;
    _defaults = ZYLIBindParameters_var(ZYLBindParameters::Default(), ZYLAdopt);
    _used = _defaults;
  }
  operator ZYLIBindParameters*() const { return _used; }

 private:
  ZYLIBindParameters_var _defaults;
  ZYLIBindParameters* _used;
};

int32_t ZYLSDM_LocatorsGet(ZYLIBindParameters* iParameters, ZYLParameterKind iKind) {
  // Without parameters every setting reads as 0, which means loading is allowed and the ordinary
  // search order applies.
  return iParameters ? iParameters->Get(iKind) : 0;
}

// Whether the file starts with the binary form's magic.
bool ZYLSDM_LocatorsIsBinaryForm(const std::string& iPath) {
  std::ifstream file(iPath, std::ios::binary);
  char magic[ZYLSDMBinary::MagicSize] = {};
  // A file that cannot be opened or is shorter than the magic fails the read and counts as not
  // binary.
  if (!file.read(magic, sizeof magic)) return false;
  return std::memcmp(magic, ZYLSDMBinary::Magic, sizeof magic) == 0;
}
}  // namespace

// ------------------------------------------------------------------- common

ZYLSDM_LocatorBase::ZYLSDM_LocatorBase() : _form(create_ZYLSDM_WorkingForm()) {}
ZYLSDM_LocatorBase::~ZYLSDM_LocatorBase() { _form = nullptr; }

ZYLBaseUnknown* ZYLSDM_LocatorBase::WorkingForm(const char* iInterfaceName) const {
  return ZYLSDMQueryByName(_form, iInterfaceName);
}

void ZYLSDM_LocatorBase::SeparateHint(const std::string& iHint, std::string& oSaveType, std::string& oSaveInfo,
                                      std::string& oEntityName) {
  ZYLSDMSplitHint(iHint, oSaveType, oSaveInfo, oEntityName);
}

void ZYLSDM_LocatorBase::SeparateVLTLInfo(const std::string& iInfo, std::string& oRepoName,
                                          std::string& oModelName) {
  ZYLSDMSplitInfo(iInfo, oRepoName, oModelName);
}

void ZYLSDM_LocatorBase::SeparateBSDMInfo(const std::string& iInfo, std::string& oPath, std::string& oModelName) {
  ZYLSDMSplitInfo(iInfo, oPath, oModelName);
}

// Seek passes the chosen path through here just before loading it; in this class the file keeps
// its path.
void ZYLSDM_LocatorBase::RenameFileToLoad(const std::string& iPath, std::string& oFile) { oFile = iPath; }

bool ZYLSDM_LocatorBase::TestFile(const std::string& iPath) {
  // A path without a file name is turned down before the disk is asked.
  if (ZYLSDMFileNameOf(iPath).empty()) return false;
  // With an error code passed in, a missing or unreachable path gives false where the other
  // overload would throw.
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::path(iPath), error);
}

// Looks for a file that has moved: the directory part of the path is dropped and the bare name is
// tried in the directories of the FileLinkPath setting, in their order. The first regular file
// wins. The result is emptied at the start, so an empty result means nothing was found.
void ZYLSDM_LocatorBase::ReMapPath(const std::string& iPath, std::string& oResult) {
  oResult.clear();
  const std::string file = ZYLSDMFileNameOf(iPath);
  // The names "." and ".." stand for directories, so joining them to a search directory could not
  // give a file.
  if (file.empty() || file == "." || file == "..") return;
  // Looked up at each call: a repository reset must not leave it dangling.
  ZYLSettingRepository* settings = ZYLSettingRepository::GetRepository(ZYLSDM_LocatorsSettings);
  ZYLUnicodeString setting;
  if (!settings || settings->ReadSetting(ZYLSDM_LocatorsLinkPath, &setting) <= 0 || setting.IsEmpty()) return;
  const std::string directories = setting.Std();
  size_t from = 0;
  while (true) {
    // With the setting "/p;/q" and the file "a.x", the first turn finds the separator at 2 and
    // tries "/p/a.x"; the next starts at 3, finds no separator and tries "/q/a.x". A missing
    // separator marks the last directory, after which the loop ends.
    const size_t end = directories.find(';', from);
    const std::string directory = directories.substr(from, end == std::string::npos ? std::string::npos : end - from);
    const std::string candidate = directory + "/" + file;
    ZYLSDMDebug()->TraPrint(ZYLSDM_LocatorsLevel, "  + Searching for a file [%s]\n", candidate.c_str());
    if (TestFile(candidate)) {
      oResult = candidate;
      return;
    }
    if (end == std::string::npos) return;
    from = end + 1;
  }
}

SdaiModel* ZYLSDM_LocatorBase::LoadModel_SDMBinary(const std::string& iPath, const std::string& iModelName) {
  // The magic is checked before the document services are called, so a file of another format is
  // refused without being opened as a document.
  if (!TestFile(iPath) || !ZYLSDM_LocatorsIsBinaryForm(iPath)) return nullptr;
  ZYLDocument* document = nullptr;
  if (FAILED(ZYLDocumentServices::Open(ZYLUnicodeString(iPath.c_str()), document, 0)) || !document) return nullptr;
  // Opening the document is expected to bring its models into the session, so the model is looked
  // up there by name. When it is found the document stays open; otherwise the document opened here
  // is removed again.
  if (SdaiModel* model = FindModelInSession(iModelName)) return model;
  document->remove(0);
  return nullptr;
}

SdaiModel* ZYLSDM_LocatorBase::LoadModel_STEPFile(const std::string& iPath, const std::string&) {
  TestFile(iPath);
  return nullptr;
}

SdaiModel* ZYLSDM_LocatorBase::LoadModel_SDMRoll(const std::string&, const std::string&) { return nullptr; }

void ZYLSDM_LocatorBase::FillSetOfOpenedModels(SdaiObjectSet<SdaiModel>& ioModels) {
  SdaiSession* session = SdaiSession::CurrentSession();
  if (!session || !session->TestKnown_servers()) return;
  for (SdaiRepo* repo : session->Known_servers()) {
    if (!repo->TestModels()) return;
    for (SdaiModel* model : repo->Models()) ioModels.Add(model);
  }
}

SdaiModel* ZYLSDM_LocatorBase::FindModelInSession(const std::string& iRepoName, const std::string& iModelName) {
  SdaiSession* session = SdaiSession::CurrentSession();
  if (!session || !session->TestKnown_servers()) return nullptr;
  for (SdaiRepo* repo : session->Known_servers()) {
    // The first repository with the right name decides: if the model is not in it, the answer is
    // null and the remaining repositories are not tried.
    if (iRepoName != repo->Repo_name()) continue;
    if (!repo->TestModels()) return nullptr;
    for (SdaiModel* model : repo->Models())
      if (iModelName == model->Name()) return model;
    return nullptr;
  }
  return nullptr;
}

// Without a repository name, the first model of that name in session order is returned.
// Repositories without models are passed over.
SdaiModel* ZYLSDM_LocatorBase::FindModelInSession(const std::string& iModelName) {
  SdaiSession* session = SdaiSession::CurrentSession();
  if (!session || !session->TestKnown_servers()) return nullptr;
  for (SdaiRepo* repo : session->Known_servers()) {
    if (!repo->TestModels()) continue;
    for (SdaiModel* model : repo->Models())
      if (iModelName == model->Name()) return model;
  }
  return nullptr;
}

SdaiAppInstance* ZYLSDM_LocatorBase::SeekInSession(const _SEQUENCE_octet& iOid, const std::string& iEntityName) {
  SdaiObjectSet<SdaiModel> models;
  FillSetOfOpenedModels(models);
  ZYLSDMDebug()->TraPrint(ZYLSDM_LocatorsLevel, "  + Number of Opened Models :%d\n", models.GetMemberCount());
  // The first model holding a matching instance ends the search, in the order of the collected
  // set.
  for (SdaiModel* model : models)
    if (SdaiAppInstance* found = SeekInModel(iOid, iEntityName, model)) return found;
  return nullptr;
}

// Works in two stages: it first finds which attribute of the entity refers to a KVQ_OID, then
// walks the entity's instances in this model and compares the bytes held by the object that
// attribute refers to. A null model, or an entity name unknown to the model, gives null.
SdaiAppInstance* ZYLSDM_LocatorBase::SeekInModel(const _SEQUENCE_octet& iOid, const std::string& iEntityName,
                                                 SdaiModel* iModel) {
  const SdaiEntity* entity = iModel ? iModel->GetEntityDefinition(iEntityName.c_str()) : nullptr;
  if (!entity) return nullptr;
  const SdaiAttr* oidAttr = nullptr;
  for (const SdaiAttr* attr : entity->All_attributes()) {
    const auto* domain = dynamic_cast<const SdaiEntity*>(attr->Domain());
    // Only an explicit attribute whose domain is the entity KVQ_OID qualifies. The cast gives null
    // for a domain that is not an entity, which has to be tested before its name is read.
    if (attr->Kind() != SdaiExplicitAttr || !domain || std::strcmp(domain->Name(), ZYLSDM_LocatorsOIDEntity) != 0)
      continue;
    oidAttr = attr;
    // Settles the choice when several attributes qualify. If the first and third attributes both
    // refer to KVQ_OID, the first is taken when TakesLastOIDAttribute answers false, and the third
    // when it answers true, because the loop then runs on and overwrites the earlier find.
    if (!TakesLastOIDAttribute()) break;
  }
  if (!oidAttr) return nullptr;
  SdaiAggrInstance* extent = iModel->Contents()->GetEntityExtent(entity);
  ZYLTrace* trace = ZYLSDMDebug();
  trace->TraPrint(ZYLSDM_LocatorsLevel, "  + Searching in Model :%s\n", iModel->Name());
  trace->TraPrint(ZYLSDM_LocatorsLevel, "    found %d instances\n", extent ? extent->GetMemberCount() : 0);
  trace->TraPrint(ZYLSDM_LocatorsLevel, "    of entity [%s]\n", iEntityName.c_str());
  if (!extent) return nullptr;
  SdaiIterator walk(extent);
  // Beginning places the iterator ahead of the first member, so Next has to be called before a
  // member can be read; the loop condition does this also for the first one.
  walk.Beginning();
  while (walk.Next()) {
    auto* instance = dynamic_cast<SdaiAppInstance*>(walk.GetCurrentMember());
    // Attributes are tested before they are read, here and on the referred object, so an instance
    // with an unset OID is passed over and the walk goes on.
    if (!instance || !instance->TestAttr(oidAttr)) continue;
    auto* holder = dynamic_cast<SdaiAppInstance*>(instance->GetAttr(oidAttr).GetInstance());
    if (!holder || !holder->TestAttr(ZYLSDM_LocatorsOIDAttr)) continue;
    // The value is kept in a local because the bytes compared below may be a reference into it.
    const SdaiPrimitiveH oid = holder->GetAttr(ZYLSDM_LocatorsOIDAttr);
    const std::vector<uint8_t>& bytes = oid.GetBytes();
    // The sizes must agree before bytes are compared: a 16-byte OID does not match a 12-byte
    // identifier even if the first 12 bytes are equal. The empty case is settled first so that no
    // element of an empty sequence is addressed.
    if (bytes.size() == iOid.length() && (bytes.empty() || std::memcmp(bytes.data(), &iOid[0], bytes.size()) == 0))
      return instance;
  }
  return nullptr;
}

// -------------------------------------------------------------- older type

ZYLSDM_Locator::ZYLSDM_Locator() = default;
ZYLSDM_Locator::~ZYLSDM_Locator() = default;

ZYLUnicodeString ZYLSDM_Locator::Description() {
  // Names the type of the implementation object when there is one apart from this extension, and
  // otherwise falls back to the locator's own type text.
  ZYLBaseUnknown* impl = GetImpl(0);
  return ZYLUnicodeString(impl && impl != this ? impl->IsA() : ZYLSDM_LocatorsOldType);
}

bool ZYLSDM_Locator::RecognizeType(const _SEQUENCE_octet& iLocatorType) {
  return ZYLSDM_LocatorsIs(iLocatorType, ZYLSDM_LocatorsOldType);
}

HRESULT ZYLSDM_Locator::Compare(const _SEQUENCE_octet& iIdentifier1, const _SEQUENCE_octet& iLocatorType1,
                                const _SEQUENCE_octet& iHint1, const _SEQUENCE_octet& iIdentifier2,
                                const _SEQUENCE_octet& iLocatorType2, const _SEQUENCE_octet& iHint2,
                                ZYLIBindParameters*, unsigned char& oSame) {
  const bool first = RecognizeType(iLocatorType1), second = RecognizeType(iLocatorType2);
  // Failure means that neither link is of this kind, and oSame is then left untouched. If just one
  // is, the call succeeds and answers that they differ.
  if (!first && !second) return E_FAIL;
  oSame = 0;
  if (!first || !second) return S_OK;
  // Two links to the working form are the same whatever their hints say.
  if (ZYLSDM_LocatorsIs(iIdentifier1, ZYLSDM_LocatorsOldType) && ZYLSDM_LocatorsIs(iIdentifier2, ZYLSDM_LocatorsOldType))
    oSame = 1;
  else
    oSame = ZYLSDM_LocatorsSame(iHint1, iHint2) ? 1 : 0;
  return S_OK;
}

// Searches from the cheapest place outwards: the one model a VLTL hint names, then the models open
// in the session, and last a file, if loading is allowed. A later step runs only while nothing has
// been found.
ZYLBaseUnknown* ZYLSDM_Locator::Seek(const _SEQUENCE_octet& iIdentifier, const _SEQUENCE_octet& iLocatorType,
                                     const _SEQUENCE_octet& iHint, ZYLDocument*, ZYLIBindParameters* iParameters,
                                     const char* iInterfaceName) {
  ZYLTrace* trace = ZYLSDMDebug();
  const ZYLSDM_LocatorsParameters parameters(iParameters);
  const int32_t loadingForbidden = ZYLSDM_LocatorsGet(parameters, NoLoad);
  trace->TraPrint(ZYLSDM_LocatorsLevel, "*********** ZYLSDM_Locator : Seek Start ***********\n");
  trace->TraPrint(ZYLSDM_LocatorsLevel, "  LoadingForbidden = %d\n", loadingForbidden);
  // Tested before the locator type, so a working form identifier is answered whatever type comes
  // with it.
  if (ZYLSDM_LocatorsIs(iIdentifier, ZYLSDM_LocatorsOldType)) return WorkingForm(iInterfaceName);
  if (!RecognizeType(iLocatorType)) {
    trace->TraPrint(ZYLSDM_LocatorsLevel, " Type not recognized\n");
    return nullptr;
  }
  trace->TraPrint(ZYLSDM_LocatorsLevel, " Type recognized\n");
  std::string saveType, saveInfo, entityName;
  SeparateHint(ZYLSDMOctetsText(iHint), saveType, saveInfo, entityName);
  trace->TraPrint(ZYLSDM_LocatorsLevel, " + SaveType   [%s] \n", saveType.c_str());
  trace->TraPrint(ZYLSDM_LocatorsLevel, " + SaveInfo   [%s] \n", saveInfo.c_str());
  trace->TraPrint(ZYLSDM_LocatorsLevel, " + EntityName [%s] \n", entityName.c_str());
  SdaiAppInstance* found = nullptr;
  if (saveType == "VLTL") {
    trace->TraPrint(ZYLSDM_LocatorsLevel, " + Searching a VLTL: \n");
    std::string repoName, modelName;
    SeparateVLTLInfo(saveInfo, repoName, modelName);
    // Without a model name there is nothing to look up directly, and the search through the whole
    // session below takes over.
    if (!modelName.empty()) {
      if (SdaiModel* model = FindModelInSession(repoName, modelName))
        found = SeekInModel(iIdentifier, entityName, model);
      else
        trace->TraPrint(ZYLSDM_LocatorsLevel, " + Repo [%s] Model[%s] not found in session\n", repoName.c_str(),
                        modelName.c_str());
    }
  }
  // Runs for every kind of hint, since the instance may already be open in a model; a file is
  // touched only when this fails.
  if (!found) found = SeekInSession(iIdentifier, entityName);
  trace->TraPrint(ZYLSDM_LocatorsLevel, " + After Research in Session :%d\n", found ? 1 : 0);
  // Any value of NoLoad other than 0 stops the search here, while the newer locator stops only for
  // 1.
  if (!found && !loadingForbidden) {
    if (saveType == "BSDM") {
      trace->TraPrint(ZYLSDM_LocatorsLoadLevel, "  + Searching a BSDM:");
      std::string path, modelName, chosen, remapped;
      SeparateBSDMInfo(saveInfo, path, modelName);
      // Decides which place wins when the file exists in both. For the stored path "/a/m.x" and a
      // second copy found as "/p/m.x" through the link path, a nonzero setting takes "/p/m.x" and
      // zero takes "/a/m.x". The other place is the fallback in both cases, and an empty choice
      // means there is nothing to load.
      if (ZYLSDM_LocatorsGet(parameters, SearchOrderOnly)) {
        ReMapPath(path, remapped);
        if (!remapped.empty()) chosen = remapped;
        else if (TestFile(path)) chosen = path;
      } else if (TestFile(path)) {
        chosen = path;
      } else {
        ReMapPath(path, remapped);
        chosen = remapped;
      }
      if (!chosen.empty()) {
        std::string file;
        RenameFileToLoad(chosen, file);
        // The loaded model is searched with the same identifier and entity name as the session
        // was, so a file that opens but lacks the instance still gives null.
        if (SdaiModel* model = LoadModel_SDMBinary(file, modelName)) found = SeekInModel(iIdentifier, entityName, model);
      }
      trace->TraPrint(ZYLSDM_LocatorsLevel, " + After Research in a BSDM :%d\n", found ? 1 : 0);
    } else if (saveType == "STEP") {
      trace->TraPrint(ZYLSDM_LocatorsLoadLevel, "  + Searching in a STEP:not yet implemented");
    } else if (saveType == "ROLL") {
      trace->TraPrint(ZYLSDM_LocatorsLoadLevel, "  + Searching in a ROLL:not yet implemented");
    }
  }
  trace->TraPrint(ZYLSDM_LocatorsLevel, " + End Of Research :%d\n", found ? 1 : 0);
  trace->TraPrint(ZYLSDM_LocatorsLevel, "*********** ZYLSDM_Locator : Seek End   ***********");
  return found ? SDMBindInterface(found, iInterfaceName) : nullptr;
}

// ----------------------------------------------------------------- new type

ZYLSDM_NLocator::ZYLSDM_NLocator() = default;
ZYLSDM_NLocator::~ZYLSDM_NLocator() = default;

ZYLUnicodeString ZYLSDM_NLocator::Description() {
  ZYLBaseUnknown* impl = GetImpl(0);
  return ZYLUnicodeString(impl && impl != this ? impl->IsA() : ZYLSDM_Adapter::StringType());
}

bool ZYLSDM_NLocator::RecognizeType(const _SEQUENCE_octet& iLocatorType) {
  return ZYLSDM_LocatorsIs(iLocatorType, ZYLSDM_Adapter::StringType());
}

HRESULT ZYLSDM_NLocator::Compare(const _SEQUENCE_octet& iIdentifier1, const _SEQUENCE_octet& iLocatorType1,
                                 const _SEQUENCE_octet&, const _SEQUENCE_octet& iIdentifier2,
                                 const _SEQUENCE_octet& iLocatorType2, const _SEQUENCE_octet&, ZYLIBindParameters*,
                                 unsigned char& oSame) {
  const bool first = RecognizeType(iLocatorType1), second = RecognizeType(iLocatorType2);
  // As in the older locator, failure is kept for two foreign types; a single foreign one gives
  // success with oSame at 0.
  if (!first && !second) return E_FAIL;
  oSame = 0;
  // The identifiers alone decide here; the hints are ignored, so a link whose document was moved
  // still compares as equal.
  if (first && second) oSame = ZYLSDM_LocatorsSame(iIdentifier1, iIdentifier2) ? 1 : 0;
  return S_OK;
}

ZYLBaseUnknown* ZYLSDM_NLocator::Seek(const _SEQUENCE_octet& iIdentifier, const _SEQUENCE_octet& iLocatorType,
                                      const _SEQUENCE_octet& iHint, ZYLDocument*, ZYLIBindParameters* iParameters,
                                      const char* iInterfaceName) {
  ZYLTrace* trace = ZYLSDMDebug();
  trace->TraPrint(ZYLSDM_LocatorsLinkLevel, "\n> ZYLSDM_NLocator::Seek <\n");
  const ZYLSDM_LocatorsParameters parameters(iParameters);
  const int32_t loadingForbidden = ZYLSDM_LocatorsGet(parameters, NoLoad);
  trace->TraPrint(ZYLSDM_LocatorsLinkLevel, ">    ==> LoadingForbidden = %d<\n", loadingForbidden);
  if (ZYLSDM_LocatorsIs(iIdentifier, ZYLSDM_Adapter::StringType())) return WorkingForm(iInterfaceName);
  if (!RecognizeType(iLocatorType)) {
    trace->TraPrint(ZYLSDM_LocatorsLinkLevel, ">    ==> Type not recognized<\n");
    return nullptr;
  }
  trace->TraPrint(ZYLSDM_LocatorsLinkLevel, ">    ==> Type recognized<\n");
  trace->TraPrint(ZYLSDM_LocatorsLinkLevel, ">    ==> Look in opened sdai models <\n");
  // An already open model is returned before NoLoad or the hint is considered.
  if (ZYLBaseUnknown* found = FindInSdaiSession_Models(iIdentifier, iInterfaceName)) {
    trace->TraPrint(ZYLSDM_LocatorsLinkLevel, ">    ==> Found a model corresponding to the uuid in the session:<\n");
    return found;
  }
  trace->TraPrint(ZYLSDM_LocatorsLinkLevel, "    ==> Found NO model corresponding to the uuid in the session<\n");
  // Only the value 1 forbids loading; other values go on to the document search.
  if (loadingForbidden == 1) {
    trace->TraPrint(ZYLSDM_LocatorsLinkLevel,
                    "    ==> ZYLOnlyAmongLoadedObjects : ZYLHighPriority : we left  <\n");
    return nullptr;
  }
  trace->TraPrint(ZYLSDM_LocatorsLinkLevel, "    ==> we try to load the document<\n");
  // SearchOrderActivity is asked first and outranks SearchOrderOnly, so with both at 1 the mode is
  // StorageNameOnly. With neither at 1 the storage name is merely tried first.
  int32_t mode = StorageNameFirst;
  if (ZYLSDM_LocatorsGet(parameters, SearchOrderActivity) == 1) mode = StorageNameOnly;
  else if (ZYLSDM_LocatorsGet(parameters, SearchOrderOnly) == 1) mode = SearchOrderOnlyMode;
  ZYLDocument* document = nullptr;
  try {
    document = SeekDocument(iHint, mode, 1);
  } catch (...) {
    // A document that cannot be found is reported by the link services'
    // error; the store answers null.
    document = nullptr;
  }
  if (!document) {
    trace->TraPrint(ZYLSDM_LocatorsLinkLevel, ">     ==> hint -> documentpath failed <\n");
    return nullptr;
  }
  // The container itself is not needed, so its reference is given back at once; the model is then
  // taken from the session by the second scan.
  if (ZYLBaseUnknown* root = document->GetRootContainer(ZYLIContainer::ClassName())) root->Release();
  trace->TraPrint(ZYLSDM_LocatorsLinkLevel, ">     ==> Second pass in SdaiSession after reload <\n");
  // Can still be null: a document that opens need not bring in a model with this identifier.
  ZYLBaseUnknown* found = FindInSdaiSession_Models(iIdentifier, iInterfaceName);
  if (found) trace->TraPrint(ZYLSDM_LocatorsLinkLevel, ">     ==> Found a model corresponding to the uuid <\n");
  return found;
}

ZYLBaseUnknown* ZYLSDM_NLocator::FindInSdaiSession_Models(const _SEQUENCE_octet& iIdentifier,
                                                          const char* iInterfaceName) {
  ZYLTrace* trace = ZYLSDMDebug();
  trace->TraPrint(ZYLSDM_LocatorsLinkLevel, "\n>     ==> ZYLSDM_NLocator::FindInSdaiSession_Models <\n");
  trace->TraPrint(ZYLSDM_LocatorsLinkLevel, "\n>     ==>   name length : %d<\n", static_cast<int>(iIdentifier.length()));
  SdaiSession* session = SdaiSession::CurrentSession();
  // An empty identifier is refused before the scan, because the comparison below treats two empty
  // sequences as equal and would accept a model that reports no identifier.
  if (iIdentifier.length() == 0 || !session || !session->TestKnown_servers()) return nullptr;
  trace->TraPrint(ZYLSDM_LocatorsLinkLevel, ">        ==> Scanning the SdaiSession<\n");
  for (SdaiRepo* repo : session->Known_servers()) {
    if (!repo->TestModels()) break;
    for (SdaiModel* model : repo->Models()) {
      // The bound interface is adopted without a further reference and released at the end of each
      // turn. Models that do not offer it cannot be identified and are passed over.
      ZYLILinkableObject_var linkable(SDMBindInterface(model, ZYLSDM_LocatorsLinkable), ZYLAdopt);
      if (!linkable) continue;
      _SEQUENCE_octet identifier;
      uint8_t hasUuid = 0;
      linkable->GetIdentifier(identifier, hasUuid);
      trace->TraPrint(ZYLSDM_LocatorsLinkLevel, "\n>        ==> model id: %d<\n", static_cast<int>(identifier.length()));
      if (ZYLSDM_LocatorsSame(identifier, iIdentifier)) {
        trace->TraPrint(ZYLSDM_LocatorsLinkLevel, "\n>        ==> Model found : <\n");
        // The model is bound anew to the interface the caller asked for, since the linkable one
        // serves only the comparison and is released on return. The first match ends the scan.
        return SDMBindInterface(model, iInterfaceName);
      }
    }
  }
  trace->TraPrint(ZYLSDM_LocatorsLinkLevel, "\n>        ==> No model found : <\n");
  return nullptr;
}
