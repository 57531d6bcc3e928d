/*
 * Turns the faces of a skin body into a solid and, on request, combines that solid with a second
 * body. Run gathers the skin's faces and sends them either to the planar filler or to CloseCurved;
 * both yield the solid plus pairs of skin face and new face, from which the creation journal is
 * written. SetBooleanOperation has to come before Run to have an effect on it, and its journal
 * goes to the boolean alone, apart from the operator's own.
 */
#include "ZYLCloseOperator.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNObject.h"
#include "ZYLPlane.h"
#include "ZYLTopBrepBuilder.h"
#include "ZYLTopFaceCopies.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopPlanarSolid.h"
#include "ZYLTopResultScope.h"
#include "ZYLTopologicalOperator.h"

namespace {

constexpr const char* CloseName = "ZYLCloseOperator";
enum CloseBoolean : int { CloseUnion = 1, CloseIntersection = 2, CloseRemoval = 3 };

// A face whose implementation is no ZYLCXFace, or whose surface is missing or not a plane, gives
// false; one such face sends the whole skin to CloseCurved.
bool ClosePlanar(ZYLCell* iFace) {
  auto* cx = dynamic_cast<ZYLCXFace*>(iFace->GetImpl());
  return cx && dynamic_cast<ZYLPlane*>(cx->GetSurface(nullptr));
}

// A skin with a face on another surface or an edge not straight: its faces copied on their
// surfaces into one closed shell of a volume, the shell's orientation
// against the volume the one its faces give by the engine's ray test (a
// skin facing inward bounds the same solid); where the rays cannot tell,
// the faces' sides as given face out.
ZYLBody* CloseCurved(ZYLGeoFactory* iFactory, const std::vector<ZYLCell*>& iFaces,
                     std::vector<std::pair<ZYLCell*, ZYLCell*>>& oMade) {
  ZYLTopBrepBuilder builder(iFactory);
  // copies runs parallel to iFaces: copies[k] is the builder's index for the copy of iFaces[k],
  // which the pairing after Build relies on.
  const std::vector<int> copies = ZYLTopCopyFacesOnTheirSurfaces(iFactory, builder, iFaces, CloseName);
  ZYLBody* solid = builder.Build();
  ZYLListPtrZYLCell volumes;
  solid->GetAllCells(volumes, 3);
  // Cell lists count from 1, while the domains below count from 0.
  for (int v = 1; v <= volumes.Size(); ++v) {
    const ZYLCXLocatedDomains& domains = dynamic_cast<ZYLCXVolume*>(volumes[v]->GetImpl())->GetDomainsOrNone();
    for (int32_t k = 0; k < domains.Size(); ++k) {
      ZYLCXShell* shell = domains[k] ? domains[k]->CastToShell() : nullptr;
      if (!shell) continue;
      // Where the rays cannot tell (a sphere's poles), the faces' sides as
      // given face out.
      const ZYLSubdBoolean derived = shell->OrientationFromFaces();
      if (derived == ZYLSubdTrue || derived == ZYLSubdFalse) shell->SetOriVsFederator(derived);
    }
  }
  oMade.clear();
  for (size_t k = 0; k < copies.size(); ++k) oMade.push_back({iFaces[k], builder.GetFace(copies[k])});
  return solid;
}

}  // namespace

ZYLCloseOperator::ZYLCloseOperator(ZYLGeoFactory* iFactory, ZYLBody* iSkin, ZYLKRNJournalList* iJournal)
    : ZYLTopOperator(iFactory, iJournal), _skin(iSkin) {
  if (!iFactory) ZYLTopOpBadInput(CloseName, "no factory");
  if (!iSkin || !dynamic_cast<ZYLCXBody*>(iSkin->GetImpl())) ZYLTopOpBadInput(CloseName, "no skin body");
}

void ZYLCloseOperator::SetBooleanOperation(int iType, ZYLBody* iBody, ZYLKRNJournalList* iJournal) {
  _calls.emplace_back("SetBooleanOperation");
  // Both checks come before the assignments, so a rejected call leaves an earlier type, body and
  // journal in place.
  if (iType < CloseUnion || iType > CloseRemoval) ZYLTopOpBadInput(CloseName, "a boolean type other than 1, 2, 3");
  if (!iBody) ZYLTopOpBadInput(CloseName, "no body to combine with");
  _type = iType, _body = iBody, _booleanJournal = iJournal;
}

int ZYLCloseOperator::Run() {
  // Cleared first, so a run that throws cannot leave the results of an earlier one behind.
  SetResult(nullptr);
  _booleanResult = nullptr;
  ZYLGeoFactory* factory = GetFactory();
  ZYLTopOpConverting([&] {
    ZYLTopResultScope scope(factory);
    ZYLTopPlanarSolid filler(factory, CloseName);
    ZYLListPtrZYLCell cells;
    _skin->GetAllCells(cells, 2);
    std::vector<ZYLCell*> faces;
    for (int k = 1; k <= cells.Size(); ++k) faces.push_back(cells[k]);
    std::vector<std::pair<ZYLCell*, ZYLCell*>> made;
    ZYLBody* solid = nullptr;
    // The polyhedron test runs only once all surfaces are planes, since planar faces may still
    // have curved edges. An empty face list passes all_of, leaving the decision to IsPolyhedron.
    if (std::all_of(faces.begin(), faces.end(), ClosePlanar) && filler.IsPolyhedron(_skin)) {
      // The identity map leaves the skin's points where they are.
      solid = filler.Build(_skin, [](const ZYLMathPoint& p) { return p; });
      made = filler.GetMade();
    } else {
      solid = CloseCurved(factory, faces, made);
    }
    scope.Keep(solid);
    // Held back as a lambda so that, with a boolean requested, journal entries and result are set
    // only after it has gone through.
    const auto report = [&] {
      if (ZYLKRNJournalList* journal = GetJournal())
        for (const auto& [from, face] : made) {
          ZYLListPtrZYLGeometry sources;
          sources.Append(from);
          journal->ReportCreation(sources, face);
        }
      SetResult(solid);
    };
    if (!_body) return report();
    try {
      ZYLTopResultScope combination(factory);
      ZYLBody* result = nullptr;
      {
        // The inner block ends the operator's life before its result is kept.
        ZYLTopologicalOperator op(factory, _booleanJournal, nullptr);
        // Operand order matters for type 3: _body comes first and the closed solid is what is
        // taken away from it.
        result = _type == CloseUnion ? op.Union(_body, solid) : _type == CloseIntersection ? op.Inter(_body, solid)
                                                                                        : op.Diff(_body, solid);
      }
      if (result) combination.Keep(result);
      _booleanResult = result;
    } catch (...) {
      // The solid was already passed to the outer scope's Keep, so a failed boolean has to remove
      // it explicitly before rethrowing.
      factory->Remove(dynamic_cast<ZYLKRNObject*>(solid->GetImpl()));
      throw;
    }
    report();
  });
  return 0;
}

