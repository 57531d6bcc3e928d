/*
 * Edits the thickness feature's face list and signed value, and builds the thickened body from
 * them. Build leaves error and report handling to ZYLPrtShellBuild, which calls back into
 * CreateThickness with the factory, the input solid and the journal. That step reads the value and
 * the list afresh from the feature, so edits take effect at the next build.
 */
#include "ZYLPrtThick.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "ZYLDynOffsetOperators.h"
#include "ZYLCell.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfPropagation.h"
#include "ZYLMfRsurPropagation.h"
#include "ZYLPrtShellServices.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLPrtThick, ZYLBaseUnknown, ZYLDataExtension, "Thickness", "SolidShapingFeature");
ZYLBindInterface(ZYLIShape, ZYLPrtThick);
ZYLBindInterface(ZYLIThick, ZYLPrtThick);

// Set once at load. Only presence counts: MULTI_RSUR=0 still gives 1.
int ZYLPrtMultiRsur = std::getenv("MULTI_RSUR") ? 1 : 0;

int ZYLPrtThick::Build() {
  ZYLPrtTrace().TraPutLN("Passage dans la methode ZYLPrtThick::Build");
  return ZYLPrtShellBuild(ZYLPrtFeatureOf(this), &ZYLKeySetSolidShaping::GetKeyThicknessFaceList,
                          "ERREUR DANS BUILD THICKNESS ",
                          [this](ZYLGeoFactory* iFactory, ZYLBody* iInput, ZYLKRNJournalList* iJournal) {
                            ZYLPrtTrace().TraPutLN("Creation du Thickness");
                            return CreateThickness(iFactory, iInput, iJournal);
                          });
}

ZYLBody* ZYLPrtThick::CreateThickness(ZYLGeoFactory* iFactory, ZYLBody* iInput, ZYLKRNJournalList* iJournal) {
  ZYLPrtTrace().TraPutLN("Passage dans la methode ZYLPrtThick::CreateThickness");
  const double thickness = GetOffset();
  // Owned here and destroyed on return, after the result pointer has been read.
  std::unique_ptr<ZYLDynThickness> operation(ZYLDynCreateThickness(iFactory, iInput, iJournal));
  std::unique_ptr<ZYLPrtFaceFeatures> elements(GetThickSpec());
  ZYLPrtTrace().TraPutLN((std::string("Taille de la liste") + std::to_string(elements->Size())).c_str());
  // The list counts from 1. Elements with 2, 0 and 1 faces give two AddFaces calls, three faces in
  // all, at the same thickness; an empty list still reaches Run.
  for (int i = 1; i <= elements->Size(); ++i) {
    ZYLListPtrZYLFace faces = ZYLPrtFacesOf((*elements)[i]);
    if (faces.Size() > 0) operation->AddFaces(faces, thickness);
  }
  ZYLPrtTrace().TraPutLN("Avant Run ");
  operation->Run();
  ZYLPrtTrace().TraPutLN("Apres Run ");
  return operation->GetResult();
}

void ZYLPrtThick::ModifyOffset(double iValue) {
  ZYLPrtSetStoredValue(ZYLPrtFeatureOf(this), &ZYLKeySetSolidShaping::GetKeyThicknessThickness, iValue);
}

double ZYLPrtThick::GetOffset() {
  const double value = ZYLPrtStoredValue(ZYLPrtFeatureOf(this), &ZYLKeySetSolidShaping::GetKeyThicknessThickness);
  ZYLPrtTrace().TraPutLN((std::string("ZYLPrtThick::GetExtOffset - Offset") + std::to_string(value)).c_str());
  return value;
}

// The append comes first and does not depend on the propagation: if the manager, the tangency
// factory or either interface is absent, the face stays in the list without one.
void ZYLPrtThick::AddFaceToThicken(const ZYLISpecObject_var& iFace) {
  ZYLPrtTrace().TraPutLN("ZYLPrtThick::AddFaceToThicken - Entree");
  ZYLSpecObject* feature = ZYLPrtFeatureOf(this);
  ZYLPrtAppendFace(feature, &ZYLKeySetSolidShaping::GetKeyThicknessFaceList, iFace);
  if (ZYLPrtMultiRsur && feature && iFace) {
    // The face is taken with its tangent neighbours.
    ZYLIMfPropagFactManager* manager = ZYLMfPropagFactManagerOf(feature->GetFeatContainer());
    // A null manager gives a null factory, which the test below turns into no propagation.
    ZYLIMfPropagationFactory* tangency = manager ? manager->Find(strMfTangencyPropagation) : nullptr;
    ZYLIMfRsur_var surface(iFace.Get());
    ZYLIMfRsurPropagation_var holder(iFace.Get());
    if (tangency && surface && holder) holder->SetPropagation(tangency->CreatePropagation(), strMfSBWithAutomaticSecoursInits);
  }
  ZYLPrtTrace().TraPutLN("ZYLPrtThick::AddFaceToThicken - Sortie");
}

void ZYLPrtThick::WithdrawFaceToThicken(const ZYLISpecObject_var& iFace) {
  ZYLPrtTrace().TraPutLN("ZYLPrtThick::WithdrawFaceToThicken - Entree");
  ZYLPrtWithdrawFace(ZYLPrtFeatureOf(this), &ZYLKeySetSolidShaping::GetKeyThicknessFaceList, iFace);
  ZYLPrtTrace().TraPutLN("ZYLPrtThick::WithdrawFaceToThicken - Sortie");
}

// The caller must delete the returned list, as CreateThickness does through its unique_ptr.
ZYLPrtFaceFeatures* ZYLPrtThick::GetThickSpec() {
  ZYLPrtFaceFeatures* elements =
      ZYLPrtFaceElements(ZYLPrtFeatureOf(this), &ZYLKeySetSolidShaping::GetKeyThicknessFaceList);
  ZYLPrtTrace().TraPutLN((std::string("Taille de la liste = : ") + std::to_string(elements->Size())).c_str());
  ZYLPrtTrace().TraPutLN("ZYLPrtThick::GetThickSpec OK ");
  return elements;
}
