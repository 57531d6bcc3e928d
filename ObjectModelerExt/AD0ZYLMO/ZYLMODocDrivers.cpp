/*
 * Loads, saves, rolls and unrolls a document whose containers live in an entity model, and moves
 * container streams in and out of that model. The four document operations share one shape: get a
 * storage manager, open an operation on it, transfer the model, then close the operation by its
 * normal end or by StandardEndOperation. Before a model is written, PutStreamInZYLMO walks the
 * containers listed by GetListCont and stores their streams as blocks of their entities, which
 * GetStreamFromZYLMO hands back to a container later. The int results are 0 for success and
 * nonzero for failure.
 */
#include "ZYLMODocDrivers.h"

#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLFileServices.h"
#include "ZYLMODataPlug.h"
#include "ZYLMOEntity.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLMORoutines.h"
#include "ZYLMOSaveLoad.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSession.h"
#include "ZYLStorage.h"
#include "ZYLStorageManager.h"

#include <cstring>

namespace {

constexpr uint32_t kMODocDriversModeRead = 0;
constexpr uint32_t kModeCreate = 2;
constexpr uint32_t kListContRoom = 50;
const char* const kMODocDriversContainerName = "ZYLIContainer";
const char* const kMODocDriversLifeCycleName = "LifeCycleObject";

ZYLUnicodeString FileNameOf(const char* iPath) { return GetFileName(ZYLUnicodeString(iPath)); }

// The session's current document and the current model, put back when the
// scope ends; the document (when given) is current meanwhile.
class CurrentScope {
 public:
  CurrentScope(ZYLDocument* iDocument, bool iRestoreModel)
      : _document(ZYLSession::GetCurrentDoc()), _model(ZYLMOModel::GetCurrent()), _restoreModel(iRestoreModel) {
    ZYLSession::SetCurrentDoc(iDocument);
  }
  ~CurrentScope() {
    ZYLSession::SetCurrentDoc(_document);
    if (_restoreModel && _model && ZYLMOModel::CheckAdress(_model)) _model->MakeCurrent();
  }
  // The model is put back on every road from now on.
  void RestoreModel() { _restoreModel = true; }
  CurrentScope(const CurrentScope&) = delete;
  CurrentScope& operator=(const CurrentScope&) = delete;

 private:
  ZYLDocument* _document;
  ZYLMOModel* _model;
  // LoadDoc asks for the model back in every case. UnrollDoc starts with false, so the model it
  // read can stay current, and turns this on only when an exception passes through.
  bool _restoreModel;
};

// Members listed into a sequence, released when the scope ends (those not
// taken out before).
struct MembersScope {
  _SEQUENCE_ZYLBaseUnknown_ptr _members;
  uint32_t _from = 0;
  ~MembersScope() {
    for (uint32_t i = _from; i < _members.length(); ++i)
      if (_members[i]) _members[i]->Release();
  }
};

bool IsRegularFile(const ZYLUnicodeString& iPath) {
  ZYLFileInfo info;
  return iPath.GetLengthInChar() && ZYLGetFileInfo(iPath.ConvertToChar(), &info) == 0 &&
         (info._Mode & ZYLFileModeRegular) != 0;
}

// Copies the stored file into the target whole: S_OK, or the failure.
HRESULT CopyFile(const ZYLUnicodeString& iStored, const ZYLUnicodeString& iTarget) {
  ZYLStorage* source = nullptr;
  ZYLStorage* target = nullptr;
  HRESULT opened = ZYLStorage::OpenRootStg(iStored, kMODocDriversModeRead, source);
  HRESULT created = ZYLStorage::OpenRootStg(iTarget, kModeCreate, target);
  HRESULT status = FAILED(opened) ? opened : created;
  if (SUCCEEDED(opened) && SUCCEEDED(created)) {
    status = source->CopyTo(0, nullptr, nullptr, target);
    if (SUCCEEDED(status)) status = target->Commit();
  }
  // Whichever file did open is closed. The target gets 1 when anything failed, even if only the
  // source could not be opened, and 0 after a committed copy.
  if (SUCCEEDED(created) && target) target->Close(FAILED(status) ? 1 : 0);
  if (SUCCEEDED(opened) && source) source->Close(0);
  return status;
}

// 1 when a container of the document was never loaded from its file (its
// content lives only there).
bool HasUnloadedContainer(ZYLDocument* iDocument) {
  // Only S_FALSE counts: a container that does not answer ZYLIPersistStorage, or whose IsLoaded
  // gives another status, is passed over. The list includes compound containers.
  MembersScope scope;
  scope._members = GetListCont(iDocument, 1);
  for (uint32_t i = 0; i < scope._members.length(); ++i) {
    ZYLIPersistStorage_var storage(scope._members[i]);
    if (storage && storage->IsLoaded() == S_FALSE) return true;
  }
  return false;
}

// Under partial load, a document written to another file than its own first
// takes a whole copy of its own file, so that the containers it never loaded
// go along: when it was saved or still has containers only in that file.
// Whatever opened the document (a service, or LoadDoc alone) does not count.
bool MustCarryOver(ZYLDocument* iDocument, const ZYLUnicodeString& iStored, const ZYLUnicodeString& iTarget) {
  return ActivePartialLoad && !(iStored == iTarget) && IsRegularFile(iStored) &&
         (iDocument->IsSaved() || HasUnloadedContainer(iDocument));
}

// The entity of the document's root container, or null.
ZYLMOEntity* RootEntity(ZYLDocument* iDocument) {
  ZYLBaseUnknown_var root(iDocument->GetRootContainer(kMODocDriversContainerName), ZYLAdopt);
  return root ? GetZYLMOEntity(root->GetImpl(0)) : nullptr;
}

// The only container that the plug lists, or null (oCount: how many came).
ZYLBaseUnknown_var OnlyContainer(ZYLMOPlug* iPlug, uint32_t& oCount) {
  oCount = 0;
  ZYLIContainer_var top(iPlug);
  ZYLMembersHolder members(top ? top->ListMembers(kMODocDriversContainerName) : nullptr);
  if (!members) return ZYLBaseUnknown_var();
  oCount = members->length();
  return oCount == 1 ? ZYLBaseUnknown_var((*members)[0]) : ZYLBaseUnknown_var();
}

}  // namespace

int LoadDoc(const char* iPath, ZYLDocument* iDocument) {
  if (!iPath || !iDocument) return 1;
  CurrentScope current(iDocument, true);
  ZYLOMTrace(TraceCompo, "\n >> LoadDoc   OF Doc From %s ", iPath);
  const ZYLUnicodeString target = FileNameOf(iPath);
  const ZYLUnicodeString stored = GetFileName(iDocument->StorageName());
  ZYLMOManagerScope scope(iDocument, target);
  ZYLStorageManager* manager = scope.Get();
  if (!manager) return 1;
  // A manager already in place may still point at the document's former file; it is turned to the
  // new one before the load begins.
  if (scope.Found() && !(stored == target)) manager->SetFilePath(target);
  iDocument->storageName(iPath);

  // From here the operation must be closed on every path: by EndOfLoadOperation after a good load,
  // otherwise by StandardEndOperation, also when InitLoadOperation itself or EndOfLoadOperation
  // fails or an exception passes.
  bool ok = SUCCEEDED(manager->InitLoadOperation(iDocument));
  if (ok) {
    try {
      ZYLMOEntity* top = nullptr;
      int error = 0;
      gimread(iPath, top, error);
      ZYLMOPlug* plug = error == 0 && top ? top->GetPlug() : nullptr;
      uint32_t count = 0;
      ZYLBaseUnknown_var root = plug ? OnlyContainer(plug, count) : ZYLBaseUnknown_var();
      ok = !!root;
      if (ok) {
        iDocument->AddContainerToDocument(root);
        // The first layer under the root comes to exist as it is listed.
        ZYLIContainer_var container(root);
        ZYLMembersHolder layer(container ? container->ListMembers(kMODocDriversContainerName) : nullptr);
      }
    } catch (...) {
      manager->StandardEndOperation(0, 0);
      throw;
    }
  }
  if (ok) {
    if (FAILED(manager->EndOfLoadOperation())) {
      manager->StandardEndOperation(0, 0);
      ok = false;
    }
  } else if (FAILED(manager->StandardEndOperation(0, 0))) {
    ok = false;
  }
  return ok ? 0 : 1;
}

int SaveDoc(const char* iPath, ZYLDocument* iDocument) {
  if (!iPath || !iDocument) return 1;
  ZYLOMTrace(TraceCompo, "\n SaveDoc In %s ", iPath);
  const ZYLUnicodeString target = FileNameOf(iPath);
  const ZYLUnicodeString stored = GetFileName(iDocument->StorageName());
  const bool saveAs = !(stored == target);

  if (MustCarryOver(iDocument, stored, target)) {
    ZYLOMTrace(TraceCompo, "\n Cas de SaveAs From %s ", stored.ConvertToChar());
    ZYLOMTrace(TraceCompo, " to  %s ", iPath);
    // When the copy fails, the containers are brought into memory from the stored file instead, so
    // that writing the model still takes them along.
    if (FAILED(CopyFile(stored, target))) {
      ZYLMOManagerScope loader(iDocument, stored);
      if (!loader.Get() || FAILED(loader.Get()->LoadAllContainers(iDocument))) return 1;
    }
  } else if (saveAs && HasUnloadedContainer(iDocument)) {
    // No copy takes along what lives only in the stored file: it is loaded
    // first, and a container that does not load refuses the save.
    ZYLMOManagerScope loader(iDocument, stored);
    if (!loader.Get() || FAILED(loader.Get()->LoadAllContainers(iDocument)) || HasUnloadedContainer(iDocument))
      return 1;
  }

  ZYLMOManagerScope scope(iDocument, target);
  ZYLStorageManager* manager = scope.Get();
  if (!manager) return 1;
  const bool moved = scope.Found() && saveAs;
  if (moved) manager->SetFilePath(target);
  const ZYLUnicodeString kept = iDocument->StorageName();
  iDocument->storageName(iPath);

  // Gives the document its name, and the manager it moved its file, back.
  auto restore = [&]() {
    // A document that had no stored file leaves stored empty, and there is then no earlier path to
    // return to.
    if (stored.GetLengthInChar() && moved) manager->SetFilePath(stored);
    iDocument->storageName(kept.ConvertToChar());
    manager->UpdateDocRootLinks(nullptr);
  };
  // The operation is closed while the manager still has the target's path, and only then are path
  // and name put back. The result is passed through, so a code from PutStreamInZYLMO reaches the
  // caller unchanged.
  auto failed = [&](int iResult) {
    manager->StandardEndOperation(0, 1);
    restore();
    return iResult;
  };

  if (FAILED(manager->InitSaveOperation(iDocument, 0, saveAs ? 1 : 0))) return failed(1);
  ZYLSession* session = ZYLSession::GetPtrSession();
  if (!session) {
    ZYLOMTrace(TraceCompo, "\n ZYLDocument - KO - No session create !!!!");
    return failed(1);
  }
  {
    ZYLISupervise_var supervise(session);
    if (!supervise) {
      ZYLOMTrace(TraceCompo, "\n FAILED TO GET ZYLISUPERVISE ON SESSION !!!!!");
      return failed(1);
    }
    supervise->ManageLink();
  }
  int streamed = 0;
  try {
    // The streams have to be in the model before gimwrite runs, since the file receives whatever
    // blocks the entities hold at that time.
    streamed = PutStreamInZYLMO(iDocument);
  } catch (...) {
    failed(1);
    throw;
  }
  if (streamed != 0) return failed(streamed);
  ZYLMOEntity* entity = RootEntity(iDocument);
  if (!entity) return failed(1);

  int error = 0;
  gimwrite(iPath, entity->IsOfModel(), error);
  int result = 0;
  if (error == 0) {
    // Once gimwrite has succeeded the model is in the target, so a failure here closes the
    // operation and gives 1 without calling restore: the document keeps its new name.
    if (FAILED(manager->EndOfSaveOperation(0))) {
      manager->StandardEndOperation(0, 1);
      result = 1;
    }
    manager->SetDirty();
  } else {
    result = failed(1);
  }
  return result;
}

int RollDoc(const char* iRollPath, ZYLDocument* iDocument) {
  if (!iRollPath || !iDocument) return 1;
  ZYLOMTrace(TraceRoll, "\n RollDoc");
  ZYLOMTrace(TraceRoll, "\n document %s", iRollPath);
  ZYLMODataPlug* dataPlug = LoadZYLMODataPlug();
  if (!dataPlug) return 1;
  const ZYLUnicodeString roll = FileNameOf(iRollPath);
  const ZYLUnicodeString stored = GetFileName(iDocument->StorageName());

  if (MustCarryOver(iDocument, stored, roll) && FAILED(CopyFile(stored, roll))) return 1;

  // The manager is reached by the document's own storage name, which a roll leaves as it is; the
  // roll file is only set beside it. That is why failed has nothing to restore here, unlike in
  // SaveDoc.
  ZYLMOManagerScope scope(iDocument, iDocument->StorageName());
  ZYLStorageManager* manager = scope.Get();
  if (!manager) return 1;
  manager->SetRollFilePath(roll);
  auto failed = [&](int iResult) {
    manager->StandardEndOperation(0, 1);
    return iResult;
  };
  // The first 1 is matched by the 1 given to EndOfSaveOperation below; SaveDoc gives 0 in both
  // places.
  if (FAILED(manager->InitSaveOperation(iDocument, 1, 1))) {
    ZYLOMTrace(TraceRoll, "\n RollDoc : InitSave KO ");
    return failed(1);
  }
  int streamed = 0;
  try {
    streamed = PutStreamInZYLMO(iDocument);
  } catch (...) {
    failed(1);
    throw;
  }
  if (streamed != 0) {
    ZYLOMTrace(TraceRoll, "\n RollDoc : PutStreamInZYLMO KO ");
    return failed(streamed);
  }
  ZYLBaseUnknown_var root(iDocument->GetRootContainer(kMODocDriversContainerName), ZYLAdopt);
  if (!root) {
    ZYLOMTrace(TraceRoll, "\n RollDoc : Pas de root container ");
    return failed(1);
  }
  ZYLMOEntity* entity = GetZYLMOEntity(root->GetImpl(0));
  if (!entity) return failed(1);
  ZYLOMTrace(TraceRoll, "\n RollDoc : debut du roll ");
  int error = 0;
  if (dataPlug->ZYLMOModelWrite(entity->IsOfModel(), iRollPath, ZYLMOWriteCodePage, ZYLMOWriteRealFormat,
                                ZYLMOWriteIntFormat, error, 1) != 0) {
    ZYLOMTrace(TraceRoll, "\n RollDoc : le roll s'est mal passe");
    return failed(1);
  }
  if (FAILED(manager->EndOfSaveOperation(1))) {
    ZYLOMTrace(TraceRoll, "\n RollDoc : FAILED TO SAVE ADDITIONAL DATA");
    return failed(1);
  }
  return 0;
}

int UnrollDoc(const char* iPath, ZYLDocument* iDocument) {
  if (!iPath || !iDocument) return 1;
  ZYLOMTrace(TraceRoll, "\n UnrollDoc");
  ZYLOMTrace(TraceRoll, "\n document %s", iPath);
  CurrentScope current(iDocument, false);
  ZYLMODataPlug* dataPlug = LoadZYLMODataPlug();
  if (!dataPlug) return 1;
  // This manager serves the one call. remover is declared after current, so it is destroyed first:
  // the manager is removed while the document is still the session's current one.
  ZYLStorageManager* manager = ZYLStorageManager::CreateStorageManager(FileNameOf(iPath));
  if (!manager) return 1;
  struct Remover {
    ZYLStorageManager* _manager;
    ~Remover() { _manager->remove(); }
  } remover{manager};
  if (FAILED(manager->InitLoadOperation(iDocument))) {
    ZYLOMTrace(TraceRoll, "\n c!!! init KO !!! ");
    return 1;
  }
  auto failed = [&]() {
    manager->StandardEndOperation(0, 0);
    return 1;
  };
  ZYLOMTrace(TraceRoll, "\n creation des ZYLMOModel ");
  ZYLMOModel* model = nullptr;
  int error = 0;
  try {
    if (dataPlug->ZYLMOModelRead(iPath, model, error, 1) != 0) {
      ZYLOMTrace(TraceRoll, "\n recuperation des donnees KO");
      return failed();
    }
    if (!model) {
      ZYLOMTrace(TraceRoll, "\n recuperation des donnees KO: no model");
      return failed();
    }
    ZYLMOPlug* plug = model->GetPlug();
    if (!plug) {
      ZYLOMTrace(TraceRoll, "\n Pas de ZYLMOPlug sur notre modele ZYLMO");
      return failed();
    }
    uint32_t count = 0;
    ZYLBaseUnknown_var root = OnlyContainer(plug, count);
    // The count is tested ahead of the handler because OnlyContainer answers an empty handler in
    // both cases; 0 and 2 end here, a single null container at the next test.
    if (count != 1) {
      ZYLOMTrace(TraceRoll, "\n Plusieurs root container dans le modele ZYLMO, %u", count);
      return failed();
    }
    if (!root) {
      ZYLOMTrace(TraceRoll, "\n Incapacite symptomatique a retrouver un container juste cree.");
      return failed();
    }
    iDocument->AddContainerToDocument(root);
  } catch (...) {
    current.RestoreModel();
    manager->StandardEndOperation(0, 0);
    throw;
  }
  if (FAILED(manager->EndOfLoadOperation())) return failed();
  ZYLOMTrace(TraceRoll, "\n UnrollDoc OK");
  return 0;
}

// Lists the containers layer by layer, root first. With A and B under the root R and C under A,
// the list is R, then R A B with first 1 and last 2, then R A B C with both 3; that pass adds
// nothing, so it ends. Each non-null entry carries a reference for the caller to release, and a
// document without root gives one null entry.
_SEQUENCE_ZYLBaseUnknown_ptr GetListCont(ZYLDocument* iDocument, unsigned char iWithCompound) {
  ZYLOMTrace(TraceRoll, "\n GetListCont");
  ZYLOMTrace(TraceRoll, "\n document :%p", static_cast<void*>(iDocument));
  _SEQUENCE_ZYLBaseUnknown_ptr list(kListContRoom);
  list.length(1);
  list[0] = iDocument ? iDocument->GetRootContainer(kMODocDriversContainerName) : nullptr;
  if (!list[0]) return list;
  uint32_t first = 0;
  uint32_t last = 0;
  while (true) {
    ZYLOMTrace(TraceRoll, "\n -----------------------------");
    ZYLOMTrace(TraceRoll, "\n nouvelle couche de containers");
    for (uint32_t i = first; i <= last; ++i) {
      ZYLIContainer_var container(list[i]);
      ZYLMembersHolder members(container ? container->ListMembers(kMODocDriversContainerName) : nullptr);
      if (!members) continue;
      for (uint32_t m = 0; m < members->length(); ++m) {
        // The reference moves from the holder to this loop: emptying the slot keeps the holder
        // from releasing what the list now owns.
        ZYLBaseUnknown* member = (*members)[m];
        (*members)[m] = nullptr;
        if (!member) continue;
        ZYLBaseUnknown* impl = member->GetImpl(0);
        // A container left out is not expanded either, so nothing is listed through it. Its
        // reference has to be released here because its slot in the holder has been emptied.
        if (!iWithCompound && impl && impl->IsAKindOf(ZYLMOCompoundContType)) {
          member->Release();
          continue;
        }
        list.length(list.length() + 1);
        list[list.length() - 1] = member;
      }
    }
    if (list.length() - 1 == last) break;
    first = last + 1;
    last = list.length() - 1;
    ZYLOMTrace(TraceRoll, "\n -> liste de containers---");
    ZYLOMTrace(TraceRoll, "\n premiere position de cette couche : %u", first);
    ZYLOMTrace(TraceRoll, "\n derniere position de cette couche : %u", last);
  }
  return list;
}

int PutStreamInZYLMO(ZYLDocument* iDocument) {
  ZYLOMTrace(TraceRoll, "\n PutStreamInZYLMO");
  MembersScope scope;
  scope._members = GetListCont(iDocument, 0);
  for (uint32_t i = 0; i < scope._members.length(); ++i) {
    ZYLOMTrace(TraceRoll, "\n stream du  container %u", i);
    ZYLBaseUnknown* container = scope._members[i];
    if (!container) {
      ZYLOMTrace(TraceRoll, "\n Pas de container a ce numero...");
      return 1;
    }
    // Checked before streaming, so a container that fails its check keeps its earlier block.
    // Containers handled before it may already hold their new ones.
    if (ZYLIInvariant_var invariant{container}; invariant && invariant->CheckInstance() == ZYLInvariantFailed) {
      ZYLOMTrace(TraceRoll, "\n Check Instance failed");
      return 1;
    }
    if (ZYLIStream_var stream{container}) {
      ZYLStreamArea* area = nullptr;
      const HRESULT streamed = stream->Stream(area);
      stream = NULL_var;
      std::unique_ptr<ZYLStreamArea, void (*)(ZYLStreamArea*)> held(area,
                                                                    [](ZYLStreamArea* a) { ZYLFreeStreamArea(a); });
      // A container that could not stream keeps the block it had: the model
      // is not written with it.
      if (FAILED(streamed)) return 1;
      ZYLMOEntity* entity = GetZYLMOEntity(container->GetImpl(0));
      if (!entity) {
        ZYLOMTrace(TraceRoll, "\n Pas de ZYLMOEntity");
        return 1;
      }
      int error = 0;
      if (area) {
        const uint32_t length = area->length();
        // Rounds up to whole 8-byte words: 16 bytes take 2 words, 17 bytes take (17 + 7) / 8 = 3.
        // The sum is made in 64 bits so that a length near the 32-bit limit does not wrap.
        const int words = static_cast<int>((uint64_t{length} + 7) / 8);
        // The block is defined without data and filled afterwards, because the area may be shorter
        // than the rounded size and only length bytes can be read from it.
        ZYLMOWord* block = entity->DataDefine(ZYLMOBlockContainerStream, words, nullptr, error, 0);
        if (block && area->Get() && length) std::memcpy(block, area->Get(), length);
        ZYLOMTrace(TraceRoll, "\n desallocation des streams");
        held.reset();
      }
      if (error != 0) {
        ZYLOMTrace(TraceRoll, "\n datadefine s'est mal passe pour le stream");
        return 1;
      }
      ZYLOMTrace(TraceRoll, "\n ce stream est OK. ");
    }
    // The slot is emptied first so that the scope does not release the container a second time.
    scope._members[i] = nullptr;
    container->Release();
  }
  return 0;
}

int GetStreamFromZYLMO(ZYLIContainer* iContainer) {
  ZYLOMTrace(TraceOMZylmo, "\n debut DE GETSTREAMFROMZYLMO");
  ZYLMOEntity* entity = iContainer ? GetZYLMOEntity(iContainer->GetImpl(0)) : nullptr;
  if (!entity) return 1;
  int words = 0;
  ZYLMOWord* block = entity->DataAccess(ZYLMOBlockContainerStream, words);
  // A missing block is no failure: PutStreamInZYLMO defines none for a container that does not
  // answer ZYLIStream or gives no area.
  if (!block) return 0;
  ZYLStreamArea area;
  area.Put(block);
  // The length is that of the whole words, not of the bytes first written: a 17-byte stream comes
  // back as 24, and UnStream has to accept the extra bytes at the end.
  area.length(static_cast<uint32_t>(words) * sizeof(ZYLMOWord));
  ZYLIStream_var stream(iContainer);
  if (!stream || stream->UnStream(&area) < 0) return 1;
  return 0;
}

void* GiveCurrentModel() {
  ZYLMOModel* model = ZYLMOModel::GetCurrent();
  ZYLOMTrace(TraceRoll, "\n GiveCurrentModel");
  ZYLOMTrace(TraceRoll, "\n TheCurrentModel = %p", static_cast<void*>(model));
  return model;
}

void SetCurrentModel(void* iModel) {
  ZYLOMTrace(TraceRoll, "\n SetCurrentModel");
  ZYLOMTrace(TraceRoll, "\n document %p", iModel);
  // A null or unknown address leaves the current model as it is, so giving back a null from
  // GiveCurrentModel does not undo a later MakeCurrent.
  if (!iModel || !ZYLMOModel::CheckAdress(iModel)) {
    ZYLOMTrace(TraceRoll, "\n donnee nulle.");
    return;
  }
  static_cast<ZYLMOModel*>(iModel)->MakeCurrent();
}

int DeleteZYLMOModel(ZYLDocument* iDocument) {
  ZYLOMTrace(TraceLife, "\n DeleteZYLMOModel.");
  if (!iDocument) {
    ZYLOMTrace(TraceLife, "\n no document found.");
    return 1;
  }
  ZYLBaseUnknown_var root(iDocument->GetRootContainer(kMODocDriversLifeCycleName), ZYLAdopt);
  if (!root) {
    ZYLOMTrace(TraceLife, "\n container root non trouve : LIFECYCLEOBJECT on ZYLDocument KO.");
    return 1;
  }
  ZYLMOEntity* entity = GetZYLMOEntity(root->GetImpl(0));
  // The handler on the root is let go before the removal, so no reference from here is left on a
  // container the removal takes away.
  root = NULL_var;
  if (!entity) {
    ZYLOMTrace(TraceLife, "\n Not a document ZYLMO : LIFECYCLEOBJECT on ZYLDocument KO.");
    return 1;
  }
  ZYLMOPlug* plug = entity->IsOfModel()->GetPlug();
  if (!plug) return 0;
  // This runs remove on the model's own plug, the one with record number 0, which takes the
  // members first and then the model itself.
  if (LifeCycleObject_var life{plug}) life->remove(0);
  return 0;
}
