/*
 * Attaches SDM models to a ZYLMO entity. Each adhesion works with one volatile repository named
 * after its own address: GetRepo opens it when needed, HeldRepo only looks for it, and CloseRepo
 * closes it. CreateModel fills that repository. PlugModelInContainer writes the names of a model
 * and its repository into a description of the entity, from which GetModel finds the model again.
 * Stream encodes the repository's models as bytes, and UnStream decodes them into the repository
 * of the receiving adhesion and corrects the recorded name.
 */
#include "SDMContAdhesion.h"

#include "SdaiSession.h"
#include "ZYLMOEntity.h"
#include "ZYLMOPlug.h"
#include "ZYLNameServices.h"
#include "ZYLSDMBind.h"
#include "ZYLSDMBinary.h"
#include "ZYLSDMInterfaces.h"
#include "ZYLTrace.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

ZYLImplementClass(SDMContAdhesion, ZYLElementAdhesion, ZYLDataExtension, "SDMCont", "ObjectModelerZYLSDM");
ZYLBindInterface(ZYLIContainer, SDMContAdhesion);
ZYLBindInterface(LifeCycleObject, SDMContAdhesion);
ZYLBindInterface(ZYLSDMContainerFactory, SDMContAdhesion);
ZYLBindInterface(ZYLISDMPlug, SDMContAdhesion);
ZYLBindInterface(ZYLIStream, SDMContAdhesion);
ZYLBindInterface(ZYLIState, SDMContAdhesion);
ZYLDefineInterface(ZYLISDMPlug, {0x6c1a3100u, 0x31d2, 0x11e9, {0x9a, 0x10, 0x00, 0x10, 0x4b, 0x22, 0x28, 0x01}});

namespace {
constexpr const char* SDMContAdhesionRepoPrefix = "AllonsEnfants";
// The name a model bears between its creation and its renaming in CreateModel.
constexpr const char* SDMContAdhesionNewModel = "LesSanglotsLongs";
constexpr const char* SDMContAdhesionModelPrefix = "M_";
constexpr const char* SDMContAdhesionLifeCycle = "LifeCycleObject";
constexpr int SDMContAdhesionDescription = 16379;
// Read when the current description type is absent; Record writes the current type alone.
constexpr int SDMContAdhesionOldDescription = 14001;
constexpr int SDMContAdhesionUuidSize = 16;
constexpr size_t SDMContAdhesionWordBytes = sizeof(ZYLMOWord);
// Method names are traced at level 0, the steps inside them at level 2.
constexpr int SDMContAdhesionNameLevel = 0;
constexpr int SDMContAdhesionStepLevel = 2;

// The channel is built on first use, so it is ready even for an adhesion constructed during static
// initialization.
ZYLTrace* SDMContAdhesionTrace() {
  static ZYLTrace channel("OMSDMinZYLMO", "SDM attachment to ZYLMO", 0, "STDERR", 1024);
  return &channel;
}

void SDMContAdhesionSay(int iLevel, const char* iText) { SDMContAdhesionTrace()->TraPrint(iLevel, "%s", iText); }

// Gives null when there is no session, when the name is unknown and when the repository is not
// open, so callers test a single result.
SdaiRepo* SDMContAdhesionFindRepo(const std::string& iName) {
  SdaiSession* session = SdaiSession::CurrentSession();
  SdaiRepo* repo = session ? session->FindRepo(iName.c_str()) : nullptr;
  return repo && repo->IsOpen() ? repo : nullptr;
}
}  // namespace

SDMContAdhesion::SDMContAdhesion() { SDMContAdhesionSay(SDMContAdhesionNameLevel, "\n SDMContAdhesion::SDMContAdhesion "); }

SDMContAdhesion::~SDMContAdhesion() {
  SDMContAdhesionSay(SDMContAdhesionNameLevel, "\n SDMContAdhesion::~SDMContAdhesion ");
  // A repository left empty is closed too, so that none stays behind.
  CloseRepo();
}

// The address keeps the names of live adhesions in one process apart, but it differs from run to
// run, so a stored name does not outlast the object. The number is padded with spaces to 8
// characters: address 0x1A2B gives the prefix, four spaces and 1A2B. Even 16 digits fit the
// buffer.
std::string SDMContAdhesion::RepoName() const {
  char name[64] = {};
  std::snprintf(name, sizeof name, "%s%8" PRIXPTR, SDMContAdhesionRepoPrefix, reinterpret_cast<uintptr_t>(this));
  return name;
}

// The repository is looked up by name each time and no pointer is kept, so one closed elsewhere in
// the session gives null and not a stale address.
SdaiRepo* SDMContAdhesion::HeldRepo() const { return _repoMade ? SDMContAdhesionFindRepo(RepoName()) : nullptr; }

// Returns the repository already held or opens a new one. Callers that must not create one use
// HeldRepo. Null means no session or a failed opening.
SdaiRepo* SDMContAdhesion::GetRepo() {
  SDMContAdhesionSay(SDMContAdhesionNameLevel, "\n SDMContAdhesion::GetRepo ");
  SdaiRepo* held = HeldRepo();
  SDMContAdhesionTrace()->TraPrint(SDMContAdhesionStepLevel, "\n the_repo = %p", static_cast<void*>(held));
  if (held) return held;
  SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n mode SDMCont : boucle creation repo");
  SdaiSession* session = SdaiSession::CurrentSession();
  if (!session) return nullptr;
  session->StartEventLogging();
  SdaiRepo* repo = session->OpenVolatileModelRepo(RepoName().c_str());
  // After a failed opening the flag stays false, and the next call tries again.
  _repoMade = repo != nullptr;
  return repo;
}

void SDMContAdhesion::CloseRepo() {
  // The lookup comes before the flag is cleared, because HeldRepo answers null once it is false;
  // in the other order the repository would stay open. A second call finds nothing and does
  // nothing.
  SdaiRepo* repo = HeldRepo();
  _repoMade = false;
  if (!repo) return;
  SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n mode SDMCont : fermeture repo");
  // The session cannot be null here, since the repository was just found through it.
  SdaiSession::CurrentSession()->CloseRepo(repo);
}

// ------------------------------------------------------------------- factory

ZYLBaseUnknown* SDMContAdhesion::CreateModel(const char* iSchemaName, const char* iInterfaceName) {
  SDMContAdhesionSay(SDMContAdhesionNameLevel, "\n SDMContAdhesion::CreateModel");
  SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n recuperation du repo ");
  SdaiRepo* repo = GetRepo();
  if (!repo || !iSchemaName) return nullptr;
  SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n creation du modele ");
  // The final name is built from the model's UUID, which is known only once the model exists, so
  // it is created under a fixed name and renamed.
  SdaiModel* model = repo->CreateModel(SDMContAdhesionNewModel, iSchemaName);
  if (!model || !model->Uuid()) return nullptr;
  // Two characters for each of the 16 bytes and a terminator, 33 in all; the model's name becomes
  // the prefix and 32 characters.
  char printable[2 * SDMContAdhesionUuidSize + 1] = {};
  BinaryToPrintableUUID(model->Uuid(), printable, SDMContAdhesionUuidSize);
  if (!model->RenameModel((std::string(SDMContAdhesionModelPrefix) + printable).c_str())) {
    // The first name would block every later creation: the model goes.
    repo->DeleteModel(model);
    return nullptr;
  }
  return SDMBindInterface(model, iInterfaceName);
}

ZYLBaseUnknown* SDMContAdhesion::CreateSpecializedModel(const char* iSchemaName, const ZYLListValZYLUnicodeString&,
                                                        const char* iInterfaceName) {
  // The list of names has no effect on the model made.
  return CreateModel(iSchemaName, iInterfaceName);
}

ZYLBaseUnknown* SDMContAdhesion::CreateNamedModel(const char*, const char*, const char*) {
  SDMContAdhesionSay(SDMContAdhesionNameLevel, "\n SDMContAdhesion::CreateNamedModel : not yet implemented");
  return nullptr;
}

ZYLBaseUnknown* SDMContAdhesion::CreateContainer(const char*) {
  SDMContAdhesionSay(SDMContAdhesionNameLevel, "\n SDMContAdhesion::CreateContainer : not yet implemented");
  return nullptr;
}

ZYLBaseUnknown* SDMContAdhesion::CreateSpecializedContainer(const ZYLListValZYLUnicodeString&, const char*) {
  SDMContAdhesionSay(SDMContAdhesionNameLevel, "\n SDMContAdhesion::CreateSpecializedContainer : not yet implemented");
  return nullptr;
}

ZYLBaseUnknown* SDMContAdhesion::LoadContainer_B(const _SEQUENCE_octet&, int, const char*) {
  SDMContAdhesionSay(SDMContAdhesionNameLevel, "\n SDMContAdhesion::LoadContainer_B : not yet implemented");
  return nullptr;
}

ZYLBaseUnknown* SDMContAdhesion::LoadContainer(const ZYLUnicodeString&, int, const char*) {
  SDMContAdhesionSay(SDMContAdhesionNameLevel, "\n SDMContAdhesion::LoadContainer : not yet implemented");
  return nullptr;
}

// ----------------------------------------------------------------- members

_SEQUENCE_ZYLBaseUnknown_ptr* SDMContAdhesion::ListMembers(const char* iInterfaceName) {
  SDMContAdhesionSay(SDMContAdhesionNameLevel, "\n SDMContAdhesion::ListMembers");
  // The caller owns the sequence returned. It is never null: without an entity it is just empty.
  auto members = std::make_unique<_SEQUENCE_ZYLBaseUnknown_ptr>();
  auto append = [&](ZYLBaseUnknown* iMember) {
    members->length(members->length() + 1);
    (*members)[members->length() - 1] = iMember;
  };
  ZYLMOEntity* entity = Entity();
  if (!entity) {
    SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n pas de container associe au plug");
    return members.release();
  }
  // A null name asks for the life cycle interface, both on child entities and on models.
  const char* name = iInterfaceName ? iInterfaceName : SDMContAdhesionLifeCycle;
  SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n 1ere etape : recherche des containers aggreges");
  int end = 0;
  // Passing null starts the walk and passing the last child continues it; a null child or the end
  // flag stops it. Children without a plug, or without the interface, are left out.
  for (ZYLMOEntity* child = entity->NextMember(nullptr, ZYLMOWalkLive, end); child && !end;
       child = entity->NextMember(child, ZYLMOWalkLive, end)) {
    ZYLMOPlug* plug = child->GetPlug();
    if (ZYLBaseUnknown* found = plug ? ZYLSDMQueryByName(plug, name) : nullptr) {
      SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n recuperation de l'interface desiree sur un des fils");
      append(found);
    }
  }
  SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n mode SDMCont : recherche des modeles contenus dans le container");
  // GetRepo opens a repository if none is held, so listing the members can leave an empty one open
  // until CloseRepo.
  SdaiRepo* repo = GetRepo();
  if (!repo) {
    SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n ouverture repo pour ce container KO");
    // The children found so far are dropped as well: the caller gets an empty list, not a partial
    // one.
    ZYLReleaseMembers(members.release());
    return new _SEQUENCE_ZYLBaseUnknown_ptr;
  }
  if (repo->Models().GetMemberCount() == 0) SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n pas de modele contenu dans le repo");
  for (SdaiModel* model : repo->Models()) {
    if (ZYLBaseUnknown* found = SDMBindInterface(model, name)) {
      SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n interface requise trouvee sur un modele");
      append(found);
    }
  }
  SDMContAdhesionTrace()->TraPrint(SDMContAdhesionStepLevel, "\n nbr element dans la liste : %u", members->length());
  return members.release();
}

// Takes the same list as ListMembers and puts it into the caller's sequence; the result is the one
// of the filling.
HRESULT SDMContAdhesion::ListMembersHere(const char* iInterfaceName, _SEQUENCE_ZYLBaseUnknown_ptr& ioMembers) {
  SDMContAdhesionSay(SDMContAdhesionNameLevel, "\n SDMContAdhesion::ListMembersHere");
  return static_cast<HRESULT>(ZYLSDMFillHere(ioMembers, ListMembers(iInterfaceName)));
}

// ------------------------------------------------------------- description

bool SDMContReadNames(const ZYLMOWord* iWords, int iCount, std::string& oModelName, std::string& oRepoName) {
  // Both names are cleared first, so a refused description leaves no half-read result.
  oModelName.clear();
  oRepoName.clear();
  if (!iWords || iCount <= 0) return false;
  // The words hold two zero-terminated names, model then repository, and padding. With 4-byte
  // words, "M_1" and "R" take 6 bytes in 2 words: size is 8, modelLength 3 and rest 4, and the
  // second zero is found at index 5.
  const auto* bytes = reinterpret_cast<const char*>(iWords);
  const size_t size = static_cast<size_t>(iCount) * SDMContAdhesionWordBytes;
  // Both names must end inside the description.
  const auto* firstEnd = static_cast<const char*>(std::memchr(bytes, 0, size));
  if (!firstEnd) return false;
  const size_t modelLength = static_cast<size_t>(firstEnd - bytes);
  // If the first zero is the last byte, rest is 0, the next search finds nothing and the
  // description is refused.
  const size_t rest = size - modelLength - 1;
  const auto* secondEnd = static_cast<const char*>(std::memchr(firstEnd + 1, 0, rest));
  if (!secondEnd) return false;
  oModelName.assign(bytes, modelLength);
  oRepoName.assign(firstEnd + 1, static_cast<size_t>(secondEnd - (firstEnd + 1)));
  return true;
}

// Writes the layout that SDMContReadNames reads. Returns 1 when the description is stored and 0
// when there is no entity or the storing fails.
int SDMContAdhesion::Record(const std::string& iModelName, const std::string& iRepoName) {
  ZYLMOEntity* entity = Entity();
  if (!entity) return 0;
  std::vector<uint8_t> bytes(iModelName.begin(), iModelName.end());
  bytes.push_back(0);
  bytes.insert(bytes.end(), iRepoName.begin(), iRepoName.end());
  bytes.push_back(0);
  // The division rounds up to whole words, and the zero fill pads the last one: with 4-byte words,
  // 6 bytes give (6 + 3) / 4 = 2 words.
  std::vector<ZYLMOWord> words((bytes.size() + SDMContAdhesionWordBytes - 1) / SDMContAdhesionWordBytes, 0);
  std::memcpy(words.data(), bytes.data(), bytes.size());
  SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n stockage dans une description");
  int error = 0;
  if (!entity->DataDefine(SDMContAdhesionDescription, static_cast<int>(words.size()), words.data(), error, 0) ||
      error != 0) {
    SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n DataDefine KO");
    SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n modele non aggrege au container");
    return 0;
  }
  return 1;
}

// Gives false when there is no entity, when neither description type is present and when the names
// do not end inside the words.
bool SDMContAdhesion::ReadRecord(std::string& oModelName, std::string& oRepoName) {
  ZYLMOEntity* entity = Entity();
  if (!entity) return false;
  int count = 0;
  const ZYLMOWord* words = entity->DataAccess(SDMContAdhesionDescription, count);
  if (!words) {
    SDMContAdhesionTrace()->TraPrint(SDMContAdhesionStepLevel, "\n pas de description trouve du type %d",
                                     SDMContAdhesionDescription);
    // The older type has to share the same layout, since both go through SDMContReadNames. count
    // is passed again so that it belongs to these words.
    words = entity->DataAccess(SDMContAdhesionOldDescription, count);
  }
  if (!words || count <= 0) {
    SDMContAdhesionTrace()->TraPrint(SDMContAdhesionStepLevel, "\n pas de description trouve du type %d",
                                     SDMContAdhesionOldDescription);
    return false;
  }
  SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n recuperation nom de modele et nom de repo");
  return SDMContReadNames(words, count, oModelName, oRepoName);
}

// Only names are recorded, not the model itself. Renaming the model or closing its repository
// later makes GetModel return null.
int SDMContAdhesion::PlugModelInContainer(SdaiModel* iModel) {
  SDMContAdhesionSay(SDMContAdhesionNameLevel, "\n SDMContAdhesion::PlugModelInContainer");
  if (!Entity() || !iModel || !iModel->Repo()) {
    SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n pas de ZYLMOEntity associe ou pas de model SDM.");
    return 0;
  }
  SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n AggregeSDMinCont ");
  SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n recuperation nom modele et repo");
  return Record(iModel->Name(), iModel->Repo()->Repo_name());
}

// Resolves the recorded names afresh on each call. The repository may be that of another adhesion,
// as PlugModelInContainer accepts a model from any repository.
SdaiModel* SDMContAdhesion::GetModel() {
  SDMContAdhesionSay(SDMContAdhesionNameLevel, "\n SDMContAdhesion::GetModel");
  if (!Entity()) {
    SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n pas de ZYLMOEntity associe ");
    return nullptr;
  }
  SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n SearchSDMinCont ");
  std::string modelName, repoName;
  if (!ReadRecord(modelName, repoName)) return nullptr;
  // Only a repository of the session is looked at: none is made here.
  SdaiRepo* repo = SDMContAdhesionFindRepo(repoName);
  if (!repo) {
    SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n ouverture du repo KO");
    return nullptr;
  }
  for (SdaiModel* model : repo->Models()) {
    SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n recherche du pointeur modele SDAI");
    if (modelName == model->Name()) {
      SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n on l'a trouve");
      return model;
    }
  }
  SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n pas de modele stocke dans ZYLMO ");
  return nullptr;
}

// ------------------------------------------------------------------ stream

HRESULT SDMContAdhesion::Stream(ZYLStreamArea*& oArea) {
  SDMContAdhesionSay(SDMContAdhesionNameLevel, "\n SDMContAdhesion::Stream");
  // Cleared first, so that each early return leaves null; the overload without arguments relies on
  // it.
  oArea = nullptr;
  ZYLMOEntity* entity = Entity();
  if (!entity || !entity->GetPlug()) {
    SDMContAdhesionSay(SDMContAdhesionStepLevel, entity ? "\n pas de ZYLMOplug associe" : "\n pas de ZYLMOEntity associe ");
    // S_FALSE stands for nothing to write, here and for an empty repository, while E_FAIL below
    // means that the encoding failed.
    return S_FALSE;
  }
  // HeldRepo and not GetRepo, so that saving does not open a repository just to find it empty.
  SdaiRepo* repo = HeldRepo();
  if (!repo || repo->Models().GetMemberCount() == 0) {
    SDMContAdhesionSay(SDMContAdhesionStepLevel, repo ? "\n pas de modele associe au repo" : "\n rien a streamer");
    return S_FALSE;
  }
  SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n mode SDM cont");
  std::vector<SdaiModel*> models(repo->Models().begin(), repo->Models().end());
  SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n ecriture avec schema ");
  std::string bytes;
  int32_t unwritten = 0;
  // The area's length is a 32-bit number, so a longer result is refused before the cast below
  // could cut it.
  if (ZYLSDMBinary::Encode(models, true, bytes, unwritten) != ZYLSDMBinaryOk || bytes.size() > UINT32_MAX) {
    SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n ecriture avec schema KO");
    return E_FAIL;
  }
  SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n ecriture avec schema OK");
  // The area owns a copy of the bytes, which the caller frees.
  oArea = ZYLNewStreamArea(bytes.data(), static_cast<uint32_t>(bytes.size()));
  return 0;
}

// The status is dropped: null stands both for nothing to write and for a failure. Callers that
// need the difference use the other overload.
ZYLStreamArea* SDMContAdhesion::Stream() {
  ZYLStreamArea* area = nullptr;
  Stream(area);
  return area;
}

void SDMContAdhesion::Unstream(ZYLStreamArea* iArea) { UnStream(iArea); }

HRESULT SDMContAdhesion::UnStream(ZYLStreamArea* iArea) {
  SDMContAdhesionSay(SDMContAdhesionNameLevel, "\n SDMContAdhesion::Unstream");
  if (!Entity()) {
    SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n pas de ZYLMOEntity associe");
    return E_FAIL;
  }
  // An empty area is a success and opens no repository, but an entity is required even then.
  if (!iArea || !iArea->Get() || iArea->length() == 0) return 0;
  // The models need somewhere to go, so unlike Stream this opens the repository if none is held.
  SdaiRepo* repo = GetRepo();
  if (!repo) return E_FAIL;
  std::vector<SdaiModel*> models;
  if (ZYLSDMBinary::Decode(static_cast<const uint8_t*>(iArea->Get()), iArea->length(), repo, models) !=
      ZYLSDMBinaryOk)
    return E_FAIL;
  // The recorded model now lives in this container's repository.
  std::string modelName, oldRepo;
  // The old name comes from the address of the adhesion that wrote it, so GetModel would search
  // for a repository that is not this one. Without a record nothing is written.
  if (ReadRecord(modelName, oldRepo)) Record(modelName, repo->Repo_name());
  return 0;
}

// ------------------------------------------------------------------ remove

void SDMContAdhesion::remove(int iFlag) {
  SDMContAdhesionSay(SDMContAdhesionNameLevel, "\n SDMContAdhesion::remove ");
  // Uses HeldRepo so that removing a container does not open a repository only to close it.
  if (SdaiRepo* repo = HeldRepo()) {
    SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n boucle SDMCont");
    while (repo->Models().GetMemberCount() > 0) {
      SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n effacement modele");
      // Members count from 1, and deleting shifts the rest, so the first is taken until none is
      // left. This avoids walking the set while it changes.
      repo->DeleteModel(repo->Models().Member(1));
    }
    SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n fermeture repo");
    CloseRepo();
  }
  SDMContAdhesionSay(SDMContAdhesionStepLevel, "\n effacement elements ZYLMO");
  // The base class removes the ZYLMO side whether or not a repository was held.
  ZYLElementAdhesion::remove(iFlag);
}
