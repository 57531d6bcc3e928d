/*
 * Hollows the input solid by the feature's stored thicknesses, then records which input face and
 * which wall each new face belongs to. Build gives ZYLPrtShellBuild a lambda that leads to
 * CreateShell; there the thicknesses and the face list are read, the operator runs, and
 * ReportWalls comes last because it needs the finished result and the filled journal. Nothing is
 * cached in the object: each accessor goes to the feature's parameters through a key function, so
 * a changed value is seen by the next build.
 */
#include "ZYLPrtShell.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>
#include <string>

#include "ZYLDynOffsetOperators.h"
#include "ZYLCell.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLFeatContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLKRNJournal.h"
#include "ZYLBody.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtShellExtDim.h"
#include "ZYLIPrtContainer.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLSurface.h"
#include "ZYLError.h"
#include "ZYLCXCell.h"
#include "ZYLMfPropagation.h"
#include "ZYLMfProcReport.h"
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
  // Offsets are counted from the former skin, positive out of the solid, so the inner thickness
  // changes sign here: stored values 2 (inner) and 1 (outer) go in as -2 and 1. ReportWalls must
  // get the same signed pair.
  std::unique_ptr<ZYLDynShell> shell(ZYLDynCreateShell(iFactory, iInput, -inner, outer, iJournal));
  std::unique_ptr<ZYLPrtFaceFeatures> elements(GetShellSpec());
  ZYLPrtTrace().TraPutLN((std::string("hOpeningList->GetListSize() ") + std::to_string(elements->Size())).c_str());
  // Lists count from 1, so the bound is inclusive.
  for (int i = 1; i <= elements->Size(); ++i) {
    ZYLListPtrZYLFace faces = ZYLPrtFacesOf((*elements)[i]);
    if (faces.Size() > 0) shell->AddFacesToRemove(faces);
  }
  ZYLPrtTrace().TraPutLN("Avant Run ");
  shell->Run();
  ZYLPrtTrace().TraPutLN("Apres Run ");
  // This has to follow Run, and the journal must be the one given to the operator, since the walls
  // are worked out from what the operator wrote in it.
  ReportWalls(iFactory, iInput, shell->GetResult(), iJournal, -inner, outer);
  // The operator is deleted on return, so the caller relies on the result body outliving it.
  return shell->GetResult();
}

namespace {

// The distance of the point from the face's surface, signed out of the
// solid when asked (-1 when it cannot be measured).
double OffsetFrom(ZYLFace* iFace, ZYLBody* iSolid, ZYLGeoFactory* iFactory, const ZYLMathPoint& iPoint, bool iSigned) {
  ZYLSurface* surface = iFace->GetSurface(nullptr);
  if (!surface) return -1;
  try {
    std::unique_ptr<ZYLDistanceMinPtSur> nearest(ZYLDynCreateDistanceMin(iFactory, iPoint, surface, 0));
    if (!iSigned) return nearest->GetDistance();
    ZYLMathVector normal(1, 0, 0), u, v;
    const int side = ZYLMfTopoServices::GetFaceProjection(iFace, iPoint, iSolid, iFactory, normal, u, v);
    // The vector from the nearest surface point to the measured point is projected on the normal,
    // and side sets the sign. With normal (0,0,1), side -1 and a point 2 above the surface, the
    // answer is -2.
    return ((iPoint - nearest->GetPoint()) * normal) * side;
  } catch (ZYLErrorException& e) {
    // A failed measure is absorbed here, so it does not stop the build that is being reported.
    e.Take()->Flush();
    return -1;
  }
}

// What the journal's items made of each object they name (one step: the
// operator reports each input cell once), read in one walk.
std::unordered_map<const ZYLGeometry*, std::vector<ZYLGeometry*>> ImagesOf(const ZYLKRNJournalList& iJournal) {
  std::unordered_map<const ZYLGeometry*, std::vector<ZYLGeometry*>> images;
  // The walk is depth first on an explicit stack. Each level holds a list and the last entry
  // visited in it, null meaning that the list has not been started.
  std::vector<std::pair<const ZYLKRNJournalList*, const ZYLKRNJournal*>> stack{{&iJournal, nullptr}};
  while (!stack.empty()) {
    auto& [list, at] = stack.back();
    const ZYLKRNJournal* next = list->Next(at);
    if (!next) {
      stack.pop_back();
      continue;
    }
    // The position is saved before any push: the parent must resume after this entry, and
    // push_back can reallocate the stack, which leaves the references list and at dangling.
    at = next;
    auto* entry = const_cast<ZYLKRNJournal*>(next);
    if (ZYLKRNJournalList* child = entry->CastToReportList()) {
      stack.push_back({child, nullptr});
      continue;
    }
    ZYLKRNJournalItem* item = entry->CastToReportItem();
    if (!item || !item->IsActive() || item->GetType() == ZYLKRNJournalItem::Deletion) continue;
    // Each old object of an item gets all of the item's new ones: one face split in two has two
    // images, and two faces merged into one each have that one.
    for (ZYLGeometry* old : item->GetOldObjects())
      for (ZYLGeometry* made : item->GetNewObjects()) images[old].push_back(made);
  }
  return images;
}

// A point of a face: its vertices' mean on a plane, its parameter box's
// middle on another surface.
bool PointOfFace(ZYLFace* iFace, ZYLMathPoint& oPoint) {
  ZYLMathVector normal, u, v;
  // This answers false for a surface that is no plane and also for a planar face without vertices;
  // both then try the centre estimate, which needs a ZYLCXFace behind the face.
  if (ZYLPrtShellFaceFrame(iFace, oPoint, normal, u, v)) return true;
  auto* cxFace = dynamic_cast<ZYLCXFace*>(iFace->GetImpl());
  if (!cxFace) return false;
  cxFace->EstimateCenter(oPoint);
  return true;
}

}  // namespace

void ZYLPrtShell::ReportWalls(ZYLGeoFactory* iFactory, ZYLBody* iInput, ZYLBody* iResult, ZYLKRNJournalList* iJournal,
                              double iInner, double iOuter) {
  ZYLSpecObject* feature = ZYLPrtFeatureOf(this);
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(feature ? feature->GetFeatContainer() : nullptr));
  ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
  // A null feature leaves part and history null, so the name is asked only of a real feature.
  ZYLMfProcReport* report = history ? history->Find(ZYLPrtFHandler(feature)->GetName().ConvertToChar()) : nullptr;
  // The report must hold the very journal this run filled; a report of another run is left
  // untouched.
  if (!report || !iResult || !iInput || !iJournal || report->GetJournal() != iJournal) return;
  ZYLListPtrZYLCell made;
  iResult->GetAllCells(made, 2);
  std::vector<ZYLCell*> inResult(made.begin(), made.end());
  // Sorted by address only to allow the binary search below.
  std::sort(inResult.begin(), inResult.end());
  // Each image of an input face in the result stands at the offset nearest
  // its distance from that face: the outer wall's, the inner wall's, or the
  // former skin, which is the outer wall without outer thickness and the
  // inner one without inner thickness.
  const struct {
    // With outer 1 and inner -2 the rows are 1 outside, -2 inside and 0 inside. With outer 0 the
    // last row becomes outside and agrees with the first.
    double at;
    const char* key;
  } walls[] = {{iOuter, MfKeyOutsideThickness}, {iInner, MfKeyInsideThickness},
               {0, iOuter == 0 ? MfKeyOutsideThickness : MfKeyInsideThickness}};
  const auto images = ImagesOf(*iJournal);
  ZYLListPtrZYLCell faces;
  iInput->GetAllCells(faces, 2);
  for (ZYLCell* cell : faces) {
    auto* face = dynamic_cast<ZYLFace*>(cell);
    const auto found = face ? images.find(face) : images.end();
    if (found == images.end()) continue;
    for (ZYLGeometry* image : found->second) {
      auto* wall = dynamic_cast<ZYLFace*>(image);
      ZYLMathPoint point;
      if (!wall || wall == face || !std::binary_search(inResult.begin(), inResult.end(), static_cast<ZYLCell*>(wall)) ||
          !PointOfFace(wall, point))
        continue;
      // The distance tells the walls apart unless both are as thick: then
      // its side does (a search across the solid).
      const bool sided = iOuter == -iInner;
      // With outer 2 and inner -2 both walls lie at distance 2, so only the sign separates them.
      // With 1 and -2 the plain distance is enough.
      const double offset = OffsetFrom(face, iInput, iFactory, point, sided);
      // For outer 1, inner -2 and a measured distance of 2, the gaps are 1, 0 and 2, so the inner
      // row wins. On a tie min_element keeps the earlier row.
      const auto nearest = std::min_element(std::begin(walls), std::end(walls), [&](const auto& a, const auto& b) {
        const double from = sided ? offset : std::abs(offset);
        return std::abs(from - (sided ? a.at : std::abs(a.at))) < std::abs(from - (sided ? b.at : std::abs(b.at)));
      });
      ZYLListPtrZYLGeometry from;
      from.Append(face);
      // The single parent and the key are what the dimension code later looks this wall up by, so
      // both sides must use the same keys.
      report->ReportCreation(from, wall, nearest->key);
    }
  }
}

// The value is stored as given, without the inward sign; CreateShell and the dimensions negate it
// when they read it.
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
  // The list is read at once, so an empty "FaceList" must come back as an empty list and not as
  // null.
  ZYLPrtTrace().TraPutLN((std::string("Taille de la liste = : ") + std::to_string(elements->Size())).c_str());
  return elements;
}
