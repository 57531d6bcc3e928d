/*
 * Narrows the search for fillet radii whose place may match a given place. Read lists the radii
 * ribbon by ribbon and files their indices by the place's object, its edge's name and the grid
 * cell of its position; Candidates joins the matching entries. The index holds for one solid, one
 * resolution and one set of edit stamps, which Current checks and Advance moves on.
 */
#include "ZYLPrtFilletPlaceIndex.h"

#include <algorithm>
#include <cmath>

#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLIPrtContainer.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMfBRep.h"
#include "ZYLMfPointOnEdge.h"
#include "ZYLPrtFilletTools.h"
#include "ZYLSpecObject.h"

namespace {

// The resolution a held place compares positions at.
double PlaceResolution(const ZYLISpecObject_var& iPlace) {
  ZYLSpecObject* feature = iPlace ? iPlace->GetSpecObject() : nullptr;
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(feature ? feature->GetFeatContainer() : nullptr));
  ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
  // The fallback serves a null place as well as a missing feature, part or factory.
  return factory ? factory->GetResolution() : 1e-3;
}

std::string EdgeName(ZYLIMfPointOnEdge* iPoint) {
  ZYLIMfBRep_var edge(iPoint->GetEdgeFeature().Get());
  return edge ? std::string(edge->GetPrintableName().ConvertToChar()) : std::string();
}

}  // namespace

// Floor, not truncation, keeps cells equally wide across zero: with size 0.001, 0.0025 falls in
// cell 2 and -0.0005 in cell -1. The limit lies below the int64_t maximum of about 9.2e18, so the
// casts and the later steps to neighbouring cells cannot overflow. On false oCell is unchanged.
bool ZYLPrtFilletPlaceIndex::CellOf(const ZYLMathPoint& iPoint, double iSize, Cell& oCell) {
  const double limit = 4.0e18;
  const double x = std::floor(iPoint.GetX() / iSize), y = std::floor(iPoint.GetY() / iSize),
               z = std::floor(iPoint.GetZ() / iSize);
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || std::fabs(x) > limit || std::fabs(y) > limit ||
      std::fabs(z) > limit)
    return false;
  oCell = Cell{static_cast<int64_t>(x), static_cast<int64_t>(y), static_cast<int64_t>(z)};
  return true;
}

bool ZYLPrtFilletPlaceIndex::Current(uint64_t iSolid, double iResolution) const {
  return _read && iSolid != 0 && _solid == iSolid && _resolution == iResolution && _stamps == Reference();
}

void ZYLPrtFilletPlaceIndex::Read(const std::vector<ZYLISpecObject_var>& iRibbons, uint64_t iSolid,
                                  double iResolution) {
  // Cleared first, so an error that leaves this method halfway leaves an index that Current
  // refuses.
  _read = false;
  _held.clear();
  _bySpec.clear();
  _byName.clear();
  _byCell.clear();
  _always.clear();
  _placeless.clear();
  // Taken before the radii are read: if the stamps change during the read, Current then answers
  // false.
  const ZYLPrtEditStamps stamps = Reference();
  for (size_t r = 0; r < iRibbons.size(); ++r) {
    ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(iRibbons[r]);
    if (!access) continue;
    for (const ZYLISpecObject_var& radius :
         ZYLPrtFilletList(access.Get(), ZYLKeySetSolidShaping::GetKeyVarEdgeRibbonFilletRadiusList(access.Get())))
      if (ZYLIPrtFilletRadius_var own = ZYLIPrtFilletRadius_var(radius.Get()))
        _held.push_back(Held{r, iRibbons[r], own, own->GetObject(), false});
  }
  for (size_t i = 0; i < _held.size(); ++i) {
    const ZYLISpecObject_var& place = _held[i].place;
    if (!place) {
      _placeless.push_back(i);
      continue;
    }
    _bySpec[place->GetSpecObject()].push_back(i);
    ZYLIMfPointOnEdge_var point(place.Get());
    if (!point) continue;
    try {
      _byName[EdgeName(point.Get())].push_back(i);
      ZYLMathPoint where;
      if (point->GetPoint(where) == S_OK) {
        Cell cell{};
        // A cell lookup reaches one cell to each side, which suffices only if the place compares
        // at the cell size. With cells of 0.001, a place comparing at 0.01 could match five cells
        // away, so it goes to the list that is offered for every point.
        if (CellOf(where, iResolution, cell) && PlaceResolution(place) == iResolution)
          _byCell[cell].push_back(i);
        else
          _always.push_back(i);
      }
    } catch (ZYLErrorException& e) {
      e.Take()->Flush();
      _always.push_back(i);
    }
  }
  _solid = iSolid;
  _resolution = iResolution;
  _stamps = stamps;
  _read = iSolid != 0;
}

// With oWalk true the empty result does not mean "no match": the position or name could not be
// read, and the caller has to go through the radii itself.
std::vector<size_t> ZYLPrtFilletPlaceIndex::Candidates(const ZYLISpecObject_var& iPlace, bool& oWalk) const {
  oWalk = false;
  std::vector<size_t> candidates;
  const auto take = [&](const auto& iMap, const auto& iKey) {
    auto found = iMap.find(iKey);
    if (found != iMap.end()) candidates.insert(candidates.end(), found->second.begin(), found->second.end());
  };
  if (!iPlace) {
    candidates = _placeless;
  } else {
    take(_bySpec, iPlace->GetSpecObject());
    if (ZYLIMfPointOnEdge_var point = ZYLIMfPointOnEdge_var(iPlace.Get())) {
      bool placed = false;
      Cell centre{};
      try {
        take(_byName, EdgeName(point.Get()));
        ZYLMathPoint where;
        // No position: only the edge's name can match, as for the walk.
        if (point->GetPoint(where) == S_OK) placed = CellOf(where, _resolution, centre);
      } catch (ZYLErrorException& e) {
        e.Take()->Flush();
        oWalk = true;
        return {};
      }
      // Two points closer than the cell size can lie on either side of a cell border, as 0.0019
      // and 0.0021 do in cells 1 and 2 of size 0.001, so all 27 cells around the point are taken.
      if (placed)
        for (int64_t dx = -1; dx <= 1; ++dx)
          for (int64_t dy = -1; dy <= 1; ++dy)
            for (int64_t dz = -1; dz <= 1; ++dz) take(_byCell, Cell{centre.x + dx, centre.y + dy, centre.z + dz});
      candidates.insert(candidates.end(), _always.begin(), _always.end());
    }
  }
  // One radius can be found by object, name and cell at once. Sorting brings its repeats together
  // for unique and restores the order of reading, ribbon by ribbon.
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  candidates.erase(std::remove_if(candidates.begin(), candidates.end(), [&](size_t i) { return _held[i].withdrawn; }),
                   candidates.end());
  return candidates;
}

// Accepts the caller's own edit without a new read. If the stamps held are not iStart, something
// else changed before it, and the index stays out of date.
void ZYLPrtFilletPlaceIndex::Advance(const ZYLPrtEditStamps& iStart, const ZYLPrtEditStamps& iEnd) {
  if (_read && _stamps == iStart) _stamps = iEnd;
}
