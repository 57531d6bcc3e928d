/*
 * Free functions that give callers number-based access to entity models, with the work done by
 * ZYLMOModel, ZYLMOEntity and the persistence plug-in. Most take an entity number and resolve it
 * in the current model, which is shared state, so a model must be current (gimread makes it so)
 * before they can succeed. Routines that take a model pointer check it against the loaded models
 * before using it. Outcomes come back as error codes, return values or null pointers. The record
 * functions at the end shift entity numbers by one so that 0 can mean none.
 */
#include "ZYLMORoutines.h"

#include "ZYLMODataPlug.h"
#include "ZYLMOModel.h"

#include <cstring>
#include <vector>

namespace {
// The formats the store writes with: code page, real and integer formats.
constexpr int kWriteCodePage = 60;
constexpr int kWriteRealFormat = 2;
constexpr int kWriteIntFormat = 2;
// Entity 0 becomes record 1 and entity 6 becomes record 7, which leaves record 0 free to mean "no
// record".
constexpr int kRecordOffset = 1;

// Resolves a number in the current model. It clears oError first, so callers need not, and reports
// a missing model and an unknown number with the same code.
ZYLMOEntity* CurrentEntity(int iJele, int& oError) {
  oError = 0;
  ZYLMOModel* model = ZYLMOModel::GetCurrent();
  ZYLMOEntity* e = model ? model->EntityFromJele(iJele) : nullptr;
  if (!e) oError = ZYLMOErrInvalid;
  return e;
}

// The address must be checked before any member is touched, since a caller may hold a pointer to a
// model already deleted.
ZYLMOModel* LoadedModel(ZYLMOModel* iModel) { return ZYLMOModel::CheckAdress(iModel) ? iModel : nullptr; }
}  // namespace

ZYLMOModel* gimcur() { return ZYLMOModel::GetCurrent(); }

void swapHeader(int iSwap) {
  ZYLMOModel* model = ZYLMOModel::GetCurrent();
  if (iSwap == 1 && model) model->SwapHeaderFields();
}

int adresc(int iJele, int iComponent, ZYLMOWord*& oWords, int& oCount) {
  oWords = nullptr;
  oCount = 0;
  ZYLMOModel* model = ZYLMOModel::GetCurrent();
  ZYLMOEntity* element = model ? model->EntityFromJele(iJele) : nullptr;
  if (element) oWords = element->DataAccess(iComponent, oCount);
  return oWords ? 0 : 1;
}

int adres1(int iJele, int iComponent, ZYLMOWord*& oWords, int& oCount) {
  return adresc(iJele, iComponent, oWords, oCount);
}

int ajodes(int iJele, int iComponent, int iWords, const void* iDescriptor, int iFlag, ZYLMOWord*& oWords,
           int& oError) {
  oWords = nullptr;
  oError = 0;
  ZYLMOModel* model = ZYLMOModel::GetCurrent();
  ZYLMOEntity* element = model ? model->EntityFromJele(iJele) : nullptr;
  if (!element || iWords < 1 || iWords > ZYLMOMaxAreaWords) {
    oError = ZYLMOErrInvalid;
    return 1;
  }
  // The size was bounded above, so the cast and the allocation cannot see a negative or huge
  // count. With no descriptor the words stay zero.
  std::vector<ZYLMOWord> words(static_cast<size_t>(iWords), 0);
  if (iDescriptor) std::memcpy(words.data(), iDescriptor, words.size() * sizeof(ZYLMOWord));
  oWords = element->DataDefine(iComponent, iWords, words.data(), oError, iFlag);
  return oWords ? 0 : 1;
}

int recctd(int, int iCuesp, uint8_t* ioWords) {
  ZYLMOModel* model = ZYLMOModel::GetCurrent();
  if (!ioWords || !model || !model->EntityFromJele(iCuesp)) return 1;
  // Two 32-bit integers fill exactly 8 bytes; for element 5 in a model of 12 entities they are 5
  // and 12. The memcpy sets no alignment demand on ioWords.
  const int32_t context[2] = {iCuesp, model->EntityCount()};
  std::memcpy(ioWords, context, sizeof context);
  return 0;
}

int giruni(ZYLMOModel* iModel, double& oUnit, int& oError) {
  oError = 0;
  if (!ZYLMOModel::CheckAdress(iModel)) {
    oError = ZYLMOErrInvalid;
    return 1;
  }
  oUnit = iModel->GetStorageUnit();
  return 0;
}

void gimread(const char* iName, ZYLMOEntity*& oEntity, int& oError) {
  oEntity = nullptr;
  oError = 0;
  ZYLMODebugLine(ZYLMODebugModel, ZYLMODebugMark::Enter, "gimread name=%s\n", iName ? iName : "");
  ZYLMODataPlug* plugIn = LoadZYLMODataPlug();
  ZYLMOModel* model = nullptr;
  if (!iName || !plugIn) {
    // A null name is the caller's error and takes precedence over a missing plug-in.
    oError = iName ? ZYLMOErrStorage : ZYLMOErrInvalid;
  } else if (plugIn->ZYLMOModelRead(iName, model, oError, 0) != 0 || !model) {
    if (oError == 0) oError = ZYLMOErrStorage;
    // A failed read may still have set the pointer. It is deleted only if it is a loaded model,
    // and the current model is not switched here.
    if (LoadedModel(model)) delete model;
    model = nullptr;
  }
  if (model) {
    model->SetOrigin(iName);
    model->MakeCurrent();
    oEntity = model;
  }
  ZYLMODebugLine(ZYLMODebugModel, model ? ZYLMODebugMark::Leave : ZYLMODebugMark::LeaveFailed,
                 "gimread mnum=%p ier=%d\n", static_cast<void*>(model), oError);
}

void gimwrite(const char* iName, ZYLMOModel* iModel, int& oError) {
  oError = 0;
  ZYLMODebugLine(ZYLMODebugModel, ZYLMODebugMark::Enter, "gimwrite name=%s mnum=%p\n", iName ? iName : "",
                 static_cast<void*>(iModel));
  ZYLMODataPlug* plugIn = LoadZYLMODataPlug();
  if (!iName || !LoadedModel(iModel)) {
    oError = ZYLMOErrInvalid;
  } else if (!plugIn) {
    oError = ZYLMOErrStorage;
  } else if (plugIn->ZYLMOModelWrite(iModel, iName, kWriteCodePage, kWriteRealFormat, kWriteIntFormat, oError, 0) !=
             0) {
    if (oError == 0) oError = ZYLMOErrStorage;
  } else {
    // The origin changes only after a successful write, so a failed one leaves gimsearch finding
    // the model under its earlier name.
    iModel->SetOrigin(iName);
  }
  ZYLMODebugLine(ZYLMODebugModel, oError ? ZYLMODebugMark::LeaveFailed : ZYLMODebugMark::Leave, "gimwrite ier=%d\n",
                 oError);
}

int gimsearch(const char* iOrigin, ZYLMOEntity*& oEntity) {
  oEntity = nullptr;
  if (!iOrigin || !*iOrigin) return 1;
  for (ZYLMOModel* m : ZYLMOModel::LoadedModels())
    if (m->GetOrigin() == iOrigin) {
      oEntity = m;
      return 0;
    }
  return 1;
}

void gimdel(ZYLMOModel* iModel, int& oError) {
  oError = 0;
  if (!LoadedModel(iModel)) {
    oError = ZYLMOErrInvalid;
    return;
  }
  ZYLMODebugLine(ZYLMODebugLifeCycle, ZYLMODebugMark::Inside, "gimdel mnum=%p\n", static_cast<void*>(iModel));
  // The caller's pointer is dangling from here on.
  delete iModel;
}

void gieras(ZYLMOModel* iModel, int iJele, int& oError) {
  oError = LoadedModel(iModel) ? iModel->Erase(iJele) : ZYLMOErrInvalid;
}

int gisfws(ZYLMOModel* iModel, int&, int& oJele, int*) {
  oJele = 0;
  // A negative master record means the model has none; oJele then stays 0, so the return value is
  // what tells the cases apart.
  if (!LoadedModel(iModel) || iModel->GetMasterRecord() < 0) return 1;
  oJele = iModel->GetMasterRecord();
  return 0;
}

void lectyp(int iJele, int& oPrimary, int& oSecondary, int& oError) {
  oPrimary = oSecondary = 0;
  if (ZYLMOEntity* e = CurrentEntity(iJele, oError)) {
    oPrimary = e->GetPrimaryType();
    oSecondary = e->GetSecondaryType();
  }
}

void girtps(int iJele, int& oType, int& oSubtype, int& oError) { lectyp(iJele, oType, oSubtype, oError); }

int giuuty(int iJele, int& oFirst, int& oSecond) {
  int error = 0;
  lectyp(iJele, oFirst, oSecond, error);
  return error;
}

// Copies the smaller of the block's word count and the capacity: 5 values with capacity 3 give 3,
// with no sign that more remain. A null oValues is accepted when the capacity is 0.
int gmdrdv(int iJele, double* oValues, int iCapacity, int& oError) {
  ZYLMOEntity* e = CurrentEntity(iJele, oError);
  if (!e || iCapacity < 0 || (iCapacity > 0 && !oValues)) {
    oError = ZYLMOErrInvalid;
    return 0;
  }
  int words = 0;
  const ZYLMOWord* values = e->DataAccess(ZYLMOBlockValues, words);
  int count = words < iCapacity ? words : iCapacity;
  if (count > 0) std::memcpy(oValues, values, static_cast<size_t>(count) * sizeof(double));
  return count;
}

// One step of a walk whose only state is the previous member. For members 4 and 7, passing 0 gives
// 4, passing 4 gives 7, and passing 7 gives oEnd 1 with oNext still 7.
void gmasel(uintptr_t iModelNumber, int iSet, int iPrevious, int& oNext, int& oEnd, int& oError) {
  oNext = iPrevious;
  oEnd = 1;
  oError = 0;
  auto* given = reinterpret_cast<ZYLMOModel*>(iModelNumber);
  ZYLMOModel* model = ZYLMOModel::CheckAdress(given) ? given : ZYLMOModel::GetCurrent();
  ZYLMOEntity* set = model ? model->EntityFromJele(iSet) : nullptr;
  ZYLMOEntity* previous = nullptr;
  if (set && iPrevious != 0) {
    previous = model->EntityFromJele(iPrevious);
    // Clearing set sends a previous entity that is unknown or in another container to the same
    // error exit as an unknown set.
    if (!previous || previous->GetContainer() != set) set = nullptr;
  }
  if (!set) {
    oError = ZYLMOErrInvalid;
    return;
  }
  int end = 0;
  ZYLMOEntity* next = set->NextMember(previous, ZYLMOWalkDeleting, end);
  // The presets made at the top, oNext as given and oEnd 1, already describe the end of the walk.
  if (!next) return;
  oNext = next->GetJele();
  oEnd = 0;
}

int giucnz(int iJele, int& oError) {
  ZYLMOEntity* e = CurrentEntity(iJele, oError);
  return e ? e->GetJele() + kRecordOffset : 0;
}

int giurec(int iRecord, int& oError) {
  ZYLMOEntity* e = iRecord > 0 ? CurrentEntity(iRecord - kRecordOffset, oError) : nullptr;
  // For a record of 0 or less CurrentEntity is not called, so oError has to be set here.
  if (!e) oError = ZYLMOErrInvalid;
  return e ? e->GetJele() : 0;
}

int lecisu(int iRecord, int& oError) {
  ZYLMOEntity* e = iRecord > 0 ? CurrentEntity(iRecord - kRecordOffset, oError) : nullptr;
  if (!e) {
    oError = ZYLMOErrInvalid;
    return 0;
  }
  ZYLMOModel* model = e->IsOfModel();
  // The model is itself the top entity, so record 1 continues with FirstRecord and later ones with
  // NextRecord. The end of the chain gives 0 with oError clear, unlike a bad record.
  ZYLMOEntity* next = e == model ? model->FirstRecord() : model->NextRecord(e);
  return next ? next->GetJele() + kRecordOffset : 0;
}

int inuver(int iRecord, int& oError) {
  ZYLMOEntity* e = iRecord > 0 ? CurrentEntity(iRecord - kRecordOffset, oError) : nullptr;
  if (!e) {
    oError = ZYLMOErrInvalid;
    return 0;
  }
  int code = 0;
  ZYLMOEntity* relative = nullptr;
  // Only the code is returned; the related entity is dropped.
  e->CodeNumele(code, relative);
  return code;
}
