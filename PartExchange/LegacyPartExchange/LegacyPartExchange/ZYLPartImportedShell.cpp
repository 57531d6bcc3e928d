/*
 * Describes an exchange shell or volume to the exchange engine from the faces up, and imports
 * faces one by one when the transfer leaves some out. The description road runs volume to shell to
 * face: each level makes its engine object first, then adds the children that succeeded and traces
 * those that did not. The recovery road starts after the transfer, from its status. Both
 * ErrorHandling methods reduce their element to a list of shells and share Recover, which must
 * read the engine's list of failures before anything is dropped or renewed.
 */
#include "ZYLPartImportedShell.h"

#include "ZYLDXKZEngine.h"
#include "ZYLExchangeErr.h"
#include "ZYLExchangeMapping.h"
#include "ZYLMetaClass.h"
#include "ZYLPartImportedFace.h"
#include "ZYLPartInterface.h"
#include "ZYLPartTopologyTools.h"
#include "ZYLPartTopologyTools.h"
#include "ZYLPartTrace.h"

#include <memory>
#include <string>

ZYLImplementClass(ZYLPartImportedShell, ZYLPartImportedElement, ZYLImplementation, "ZYLNull", "LegacyDocExchange");
ZYLImplementClass(ZYLPartImportedVolume, ZYLPartImportedElement, ZYLImplementation, "ZYLNull", "LegacyDocExchange");

namespace {
// Recover tests GetType against this value before it casts, so failed objects of another type are
// neither counted nor imported again.
constexpr int kFaceType = 7;


// Lets Recover treat both kinds alike: a shell gives a list of one, a volume its shells in order,
// anything else an empty list. The shell interface is tried first, so an element answering to both
// counts as a single shell.
std::vector<ZYLIExchangeShell_var> ShellsOf(const ZYLBaseUnknown_var& iElement) {
  std::vector<ZYLIExchangeShell_var> shells;
  if (ZYLIExchangeShell_var shell(iElement.Get()); shell) {
    shells.push_back(shell);
  } else if (ZYLIExchangeVolume_var volume(iElement.Get()); volume) {
    std::unique_ptr<ZYLListValZYLIExchangeShell_var> list(volume->EnumShells());
    if (list)
      for (int i = 1; i <= list->Size(); ++i) shells.push_back((*list)[i]);
  }
  return shells;
}
}  // namespace

ZYLMMMObject* ZYLPartImportedShell::CreateKZNGX(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) {
  ZYLPartTracePrint(4, "Entree dans ZYLPartImportedShell::CreateKZNGX\n");
  ZYLDXKZEngine* engine = iPart ? iPart->GetDXKZEngine() : nullptr;
  if (!engine) return nullptr;
  auto* shell = new ZYLDXKZShell(engine, ZYLPartIdOf(iElement));
  // Recorded before the faces are described; the catch below withdraws it, so an error leaves no
  // half-described shell as the migration object.
  SetMigrationObject(shell);
  try {
    ZYLIExchangeShell_var exchangeShell(iElement.Get());
    std::unique_ptr<ZYLListValZYLIExchangeFace_var> faces(exchangeShell ? exchangeShell->EnumFaces() : nullptr);
    if (!faces) return nullptr;
    for (int i = 1; i <= faces->Size(); ++i) {
      auto* imported = new ZYLPartImportedFace;
      // Stored before CreateKZNGX runs, so the imported face already has an owner if the
      // description throws.
      _faces.emplace_back(imported, ZYLAdopt);
      ZYLBaseUnknown_var face((*faces)[i].Get());
      imported->CreateKZNGX(face, iPart);
      // A face without a migration face is traced and passed over, and the loop goes on: of 5
      // faces with No 3 failing, the shell receives 4.
      if (auto* made = dynamic_cast<ZYLMMMFace*>(imported->GetMigrationObject())) shell->AddFace(made, 1);
      else ZYLPartTracePrint(4, "<E> CreateKZNGX sur la face No %d de la coque a echoue \n", i);
    }
  } catch (ZYLErrorException& e) {
    e.Take()->Flush();
    SetMigrationObject(nullptr);
    return nullptr;
  }
  ZYLPartTracePrint(4, "Sortie de   ZYLPartImportedShell::CreateKZNGX\n");
  return GetMigrationObject();
}

// Works as the shell's method does, one level up, with each child shell described by its own
// CreateKZNGX. A child that returns null is left out of the volume, but a shell whose faces all
// failed still returns its object and is added without faces.
ZYLMMMObject* ZYLPartImportedVolume::CreateKZNGX(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) {
  ZYLPartTracePrint(4, "Entree dans ZYLPartImportedVolume::CreateKZNGX\n");
  ZYLDXKZEngine* engine = iPart ? iPart->GetDXKZEngine() : nullptr;
  if (!engine) return nullptr;
  auto* volume = new ZYLDXKZVolume(engine, ZYLPartIdOf(iElement));
  SetMigrationObject(volume);
  try {
    ZYLIExchangeVolume_var exchangeVolume(iElement.Get());
    std::unique_ptr<ZYLListValZYLIExchangeShell_var> shells(exchangeVolume ? exchangeVolume->EnumShells() : nullptr);
    if (!shells) return nullptr;
    for (int i = 1; i <= shells->Size(); ++i) {
      auto* imported = new ZYLPartImportedShell;
      _shells.emplace_back(imported, ZYLAdopt);
      ZYLBaseUnknown_var shell((*shells)[i].Get());
      if (auto* made = dynamic_cast<ZYLMMMShell*>(imported->CreateKZNGX(shell, iPart))) volume->AddShell(made);
      else ZYLPartTracePrint(4, "<E> CreateKZNGX sur la coque No %d du volume a echoue \n", i);
    }
  } catch (ZYLErrorException& e) {
    e.Take()->Flush();
    SetMigrationObject(nullptr);
    return nullptr;
  }
  ZYLPartTracePrint(4, "Sortie de   ZYLPartImportedVolume::CreateKZNGX\n");
  return GetMigrationObject();
}

// Keeps shell order, then face order within each shell. Empty shell handles and shells that give
// no list are skipped, so the result can be shorter than expected but holds no gaps for them.
std::vector<ZYLBaseUnknown_var> ZYLPartImportedShell::FacesOf(const std::vector<ZYLIExchangeShell_var>& iShells) {
  std::vector<ZYLBaseUnknown_var> faces;
  for (const ZYLIExchangeShell_var& shell : iShells) {
    std::unique_ptr<ZYLListValZYLIExchangeFace_var> list(shell ? shell->EnumFaces() : nullptr);
    if (list)
      for (int i = 1; i <= list->Size(); ++i) faces.emplace_back((*list)[i].Get());
  }
  return faces;
}

// Statuses 1 and 2 mean the engine can name what it left out, so only those faces are retried;
// with another status every face of iShells is. Either way the element is reported first, the
// failed transfer is dropped, the faces are imported singly, and the faces that went through the
// first time are counted last.
void ZYLPartImportedShell::Recover(int iStatus, ZYLBaseUnknown_var& iElement, ZYLIExchangeInterface_var& iExchange,
                                   ZYLDXKZEngine* iEngine, const std::vector<ZYLIExchangeShell_var>& iShells,
                                   bool iVolume, ZYLPartImportedElement* iOwner) {
  std::vector<ZYLBaseUnknown_var> failed;
  int failedCount = 0;
  ZYLIExchangeProperty_var property(iElement.Get());
  if (iStatus == 1 || iStatus == 2) {
    std::vector<ZYLMMMObject*> objects, geometries;
    std::vector<std::string> errors;
    const int count = iEngine ? iEngine->GetUnsuccessfullObjects(objects, errors, geometries) : 0;
    ZYLPartTracePrint(4, "<E> %d erreurs detectees dans le transfert du volume\n", count);
    int status = iStatus;
    // The count covers failed objects of every type, so a single failed object that is not a face
    // also turns status 1 into 2, while failedCount stays 0.
    if (count != 0 && status == 1) status = 2;
    if (property) StaticReport()->PutReport(property, status, 1);
    for (ZYLMMMObject* object : objects) {
      if (!object || object->GetType() != kFaceType) continue;
      // Counted before the input face is looked up: a face that cannot be recovered did not go
      // through either, and must lower the success count below.
      ++failedCount;
      ZYLPartTracePrint(4, "Rattrapage sur la face No %d\n", static_cast<int>(object->GetId()));
      auto* face = dynamic_cast<ZYLDXKZFace*>(object);
      if (!face || !face->GetInputFace()) ZYLPartTracePrint(4, "<E> Recuperation de la face d'entree impossible (1)\n");
      else failed.push_back(face->GetInputFace());
    }
  } else {
    if (property) StaticReport()->PutReport(property, iStatus, 1);
    failed = FacesOf(iShells);
    failedCount = static_cast<int>(failed.size());
  }
  // The engine's account read: what a failed transfer made goes before
  // the faces go through again.
  auto* part = iExchange ? dynamic_cast<ZYLPartInterface*>(iExchange->GetImpl(0)) : nullptr;
  if (iOwner) iOwner->DropFailedTransfer(part);
  // With status 1 or 2 the method goes on even when no face failed, because the count report at
  // the end is still due.
  if (failed.empty() && iStatus != 1 && iStatus != 2) return;
  for (ZYLBaseUnknown_var& face : failed) {
    // Each retried face starts with a renewed engine. iEngine was last read above and is not used
    // from here on.
    if (part) part->NewDXKZEngine();
    ZYLIExchangeElement_var imported = StaticMapping().Construct(face);
    if (!imported) {
      ZYLPartTracePrint(4, "<E> Recuperation de la face d'entree impossible (2)\n");
      continue;
    }
    imported->Create(face, iExchange);
  }
  failed.clear();
  try {
    // The faces again: the count that went through, under the name of the
    // first face (of the last shell with faces, for a volume).
    int total = 0;
    ZYLBaseUnknown_var named;
    for (const ZYLIExchangeShell_var& shell : iShells) {
      std::unique_ptr<ZYLListValZYLIExchangeFace_var> list(shell ? shell->EnumFaces() : nullptr);
      if (!list) continue;
      total += list->Size();
      if (list->Size() > 0 && (iVolume || !named)) named = ZYLBaseUnknown_var((*list)[1].Get());
    }
    // With 10 faces and 3 failed, 7 are reported. When the whole transfer failed, failedCount
    // equals the total, so the result is 0 and no count is reported. The clamp covers an engine
    // that lists more failed faces than the shells hold.
    const int successful = std::max(0, total - failedCount);
    ZYLIExchangeProperty_var first(named.Get());
    if (successful > 0 && first)
      StaticReport()->PutReport(ZYLUnicodeString(ZYLPartNameOf(named).c_str()), 1, successful);
  } catch (ZYLErrorException& e) {
    e.Take()->Flush();
  }
}

void ZYLPartImportedShell::ErrorHandling(int iStatus, ZYLBaseUnknown_var& iElement,
                                         ZYLIExchangeInterface_var& iExchange, ZYLDXKZEngine* iEngine) {
  Recover(iStatus, iElement, iExchange, iEngine, ShellsOf(iElement), false, this);
}

// Differs from the shell's handling only in the flag, which makes the last shell with faces name
// the count report instead of the first.
void ZYLPartImportedVolume::ErrorHandling(int iStatus, ZYLBaseUnknown_var& iElement,
                                          ZYLIExchangeInterface_var& iExchange, ZYLDXKZEngine* iEngine) {
  ZYLPartImportedShell::Recover(iStatus, iElement, iExchange, iEngine, ShellsOf(iElement), true, this);
}
