#include "ZYLPrtShell.h"

#include <memory>
#include <string>

#include "ZYLDynOffsetOperators.h"
#include "ZYLCell.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtShellServices.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLPrtShell, ZYLBaseUnknown, ZYLDataExtension, "Shell", "SolidShapingFeature");
ZYLBindInterface(ZYLIShape, ZYLPrtShell);
ZYLBindInterface(ZYLIShell, ZYLPrtShell);

int ZYLPrtShell::Build() {
  ZYLPrtTrace().TraPutLN("Passage dans la methode ZYLPrtShell::Build");
  return ZYLPrtShellBuild(ZYLPrtFeatureOf(this), &ZYLKeySetSolidShaping::GetKeyShellFaceList,
                          "ERREUR BUILD DE SHELL ",
                          [this](ZYLGeoFactory* iFactory, ZYLBody* iInput, ZYLKRNJournalList* iJournal) {
                            ZYLPrtTrace().TraPutLN("Creation du Shell");
                            return CreateShell(iFactory, iInput, iJournal);
                          });
}

ZYLBody* ZYLPrtShell::CreateShell(ZYLGeoFactory* iFactory, ZYLBody* iInput, ZYLKRNJournalList* iJournal) {
  ZYLPrtTrace().TraPutLN("Passage dans la methode ZYLPrtShell::CreateShell");
  const double inner = GetIntOffset();
  const double outer = GetExtOffset();
  std::unique_ptr<ZYLDynShell> shell(ZYLDynCreateShell(iFactory, iInput, -inner, outer, iJournal));
  std::unique_ptr<ZYLPrtFaceFeatures> elements(GetShellSpec());
  ZYLPrtTrace().TraPutLN((std::string("hOpeningList->GetListSize() ") + std::to_string(elements->Size())).c_str());
  for (int i = 1; i <= elements->Size(); ++i) {
    ZYLListPtrZYLFace faces = ZYLPrtFacesOf((*elements)[i]);
    if (faces.Size() > 0) shell->AddFacesToRemove(faces);
  }
  ZYLPrtTrace().TraPutLN("Avant Run ");
  shell->Run();
  ZYLPrtTrace().TraPutLN("Apres Run ");
  return shell->GetResult();
}

void ZYLPrtShell::ModifyIntOffset(double iValue) {
  ZYLPrtSetStoredValue(ZYLPrtFeatureOf(this), &ZYLKeySetSolidShaping::GetKeyShellIntOffset, iValue);
}

void ZYLPrtShell::ModifyExtOffset(double iValue) {
  ZYLPrtSetStoredValue(ZYLPrtFeatureOf(this), &ZYLKeySetSolidShaping::GetKeyShellExtOffset, iValue);
}

double ZYLPrtShell::GetIntOffset() {
  return ZYLPrtStoredValue(ZYLPrtFeatureOf(this), &ZYLKeySetSolidShaping::GetKeyShellIntOffset);
}

double ZYLPrtShell::GetExtOffset() {
  return ZYLPrtStoredValue(ZYLPrtFeatureOf(this), &ZYLKeySetSolidShaping::GetKeyShellExtOffset);
}

void ZYLPrtShell::AddFaceToRemove(const ZYLISpecObject_var& iFace) {
  ZYLPrtTrace().TraPutLN("ZYLPrtShell::AddFaceToRemove - Entree");
  ZYLPrtAppendFace(ZYLPrtFeatureOf(this), &ZYLKeySetSolidShaping::GetKeyShellFaceList, iFace);
  ZYLPrtTrace().TraPutLN("ZYLPrtShell::AddFaceToRemove - Sortie");
}

void ZYLPrtShell::WithdrawFaceToRemove(const ZYLISpecObject_var& iFace) {
  ZYLPrtWithdrawFace(ZYLPrtFeatureOf(this), &ZYLKeySetSolidShaping::GetKeyShellFaceList, iFace);
}

ZYLPrtFaceFeatures* ZYLPrtShell::GetShellSpec() {
  ZYLPrtFaceFeatures* elements =
      ZYLPrtFaceElements(ZYLPrtFeatureOf(this), &ZYLKeySetSolidShaping::GetKeyShellFaceList);
  ZYLPrtTrace().TraPutLN((std::string("Taille de la liste = : ") + std::to_string(elements->Size())).c_str());
  return elements;
}
