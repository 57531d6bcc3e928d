#include "ZYLPrtFilletRadiusIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ZYLMetaClass.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLPrtFilletRadiusIndex, ZYLEventSubscriber, ZYLImplementation, "ZYLPrtFilletRadiusIndex",
                  "SolidShapingFeature");

namespace {

// Cell coordinates stay far inside int64_t (a point beyond is kept in the
// last cell: it is compared by its distance all the same).
constexpr double CellLimit = 4.0e18;

int64_t CellCoordinate(double iValue, double iSize) {
  const double cell = std::floor(iValue / iSize);
  return static_cast<int64_t>(std::clamp(cell, -CellLimit, CellLimit));
}

bool Finite(const ZYLMathPoint& iPoint) {
  return std::isfinite(iPoint.GetX()) && std::isfinite(iPoint.GetY()) && std::isfinite(iPoint.GetZ());
}

}  // namespace

size_t ZYLPrtFilletRadiusIndex::CellHash::operator()(const Cell& iCell) const {
  uint64_t h = static_cast<uint64_t>(iCell.x) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<uint64_t>(iCell.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
  h ^= static_cast<uint64_t>(iCell.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
  return static_cast<size_t>(h);
}

ZYLPrtFilletRadiusIndex::ZYLPrtFilletRadiusIndex() = default;

ZYLPrtFilletRadiusIndex::~ZYLPrtFilletRadiusIndex() = default;

ZYLPrtFilletRadiusIndex::Cell ZYLPrtFilletRadiusIndex::CellOf(const ZYLMathPoint& iPoint, double iSize) const {
  return Cell{CellCoordinate(iPoint.GetX(), iSize), CellCoordinate(iPoint.GetY(), iSize),
              CellCoordinate(iPoint.GetZ(), iSize)};
}

void ZYLPrtFilletRadiusIndex::Advance(const ZYLPrtEditStamps& iStart, const ZYLPrtEditStamps& iEnd) {
  // A call ended done: the entries current at its start take the stamps at
  // its end (one ended by a raise leaves them with those of its start,
  // which no longer match when it changed anything).
  for (auto& [spec, ribbon] : _ribbons)
    if (ribbon.stamps == iStart) ribbon.stamps = iEnd;
}

ZYLPrtIndexCheck& ZYLPrtFilletRadiusIndex::Check() {
  static ZYLPrtIndexCheck check;
  return check;
}

void ZYLPrtFilletRadiusIndex::SetChecking(bool iOn) { Check().Set(iOn); }
bool ZYLPrtFilletRadiusIndex::Checking() { return Check().On(); }
void ZYLPrtFilletRadiusIndex::CountCheck(bool iSame) { Check().Count(iSame); }
size_t ZYLPrtFilletRadiusIndex::Checks() { return Check().Checks(); }
size_t ZYLPrtFilletRadiusIndex::Mismatches() { return Check().Mismatches(); }

void ZYLPrtFilletRadiusIndex::Add(Ribbon& ioRibbon, const ZYLISpecObject_var& iRadius, const Locate& iLocate) {
  Entry entry;
  entry.radius = iRadius ? iRadius->GetSpecObject() : nullptr;
  try {
    entry.position = iLocate(iRadius);
  } catch (...) {
    entry.error = std::current_exception();
  }
  const size_t at = ioRibbon.entries.size();
  if ((entry.position.stops || entry.error) && ioRibbon.firstStop == at) {
    // The first stop stays where it is; later ones matter no more.
  } else if (ioRibbon.firstStop == at) {
    ioRibbon.firstStop = at + 1;
  }
  if (!entry.error && entry.position.found && Finite(entry.position.position) && ioRibbon.resolution > 0)
    ioRibbon.grid[CellOf(entry.position.position, ioRibbon.resolution)].push_back(static_cast<uint32_t>(at));
  ioRibbon.entries.push_back(std::move(entry));
}

bool ZYLPrtFilletRadiusIndex::Current(const Ribbon& iRibbon, ZYLSpecObject* iSpec, uint64_t iSolid,
                                      ZYLSpecObject* iFirst, double iResolution) const {
  return iSolid != 0 && iRibbon.solid == iSolid && iRibbon.read && iRibbon.stamps == Reference() && iRibbon.first == iFirst &&
         iRibbon.resolution == iResolution && iSpec && iRibbon.stamp == iSpec->GetTimeStamp();
}

ZYLPrtFilletRadiusIndex::Answer ZYLPrtFilletRadiusIndex::Query(
    ZYLSpecObject* iRibbon, uint64_t iSolid, ZYLSpecObject* iFirst, double iResolution,
    const std::function<std::vector<ZYLISpecObject_var>()>& iRadii, const Locate& iLocate, bool iPlaced,
    const ZYLMathPoint& iPosition) {
  Ribbon scratch;
  Ribbon* ribbon = &scratch;
  if (iSolid != 0 && iRibbon) {
    auto found = _ribbons.find(iRibbon);
    if (found != _ribbons.end() && Current(found->second, iRibbon, iSolid, iFirst, iResolution)) {
      ribbon = &found->second;
    } else {
      ribbon = &_ribbons[iRibbon];
      *ribbon = Ribbon();
    }
  }
  if (!ribbon->read) {
    ribbon->stamp = iRibbon ? iRibbon->GetTimeStamp() : 0;
    ribbon->solid = iSolid;
    ribbon->first = iFirst;
    ribbon->resolution = iResolution;
    ribbon->stamps = Reference();
    ribbon->read = true;
    for (const ZYLISpecObject_var& radius : iRadii()) Add(*ribbon, radius, iLocate);
  }
  Answer answer;
  const size_t stop = ribbon->firstStop;
  if (iPlaced && Finite(iPosition) && iResolution > 0) {
    const Cell centre = CellOf(iPosition, iResolution);
    size_t best = std::numeric_limits<size_t>::max();
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy)
        for (int64_t dz = -1; dz <= 1; ++dz) {
          auto cell = ribbon->grid.find(Cell{centre.x + dx, centre.y + dy, centre.z + dz});
          if (cell == ribbon->grid.end()) continue;
          for (uint32_t at : cell->second) {
            if (at >= best || at >= stop) break;  // positions grow along a cell's list
            if (ribbon->entries[at].position.position.DistanceTo(iPosition) < iResolution) best = at;
          }
        }
    if (best < stop) {
      answer.match = static_cast<int>(best);
      answer.radius = ribbon->entries[best].radius;
      return answer;
    }
  }
  if (stop < ribbon->entries.size()) {
    const Entry& entry = ribbon->entries[stop];
    if (entry.error) {
      const std::exception_ptr error = entry.error;
      // Read again next time, as the walk would.
      if (ribbon != &scratch) _ribbons.erase(iRibbon);
      std::rethrow_exception(error);
    }
    answer.stops = true;
    answer.status = entry.position.status;
  }
  return answer;
}

void ZYLPrtFilletRadiusIndex::Appended(ZYLSpecObject* iRibbon, int32_t iStampBefore,
                                       const ZYLISpecObject_var& iRadius, const Locate& iLocate) {
  if (!iRibbon) return;
  auto found = _ribbons.find(iRibbon);
  if (found == _ribbons.end()) return;
  Ribbon& ribbon = found->second;
  // Only within a call of the fillet's own, whose changes the entry takes in
  // at its end: elsewhere the append moved the stamps the entry is kept with.
  if (!InCall() || ribbon.stamp != iStampBefore || ribbon.stamps != Reference() || ribbon.solid == 0) {
    _ribbons.erase(found);
    return;
  }
  Add(ribbon, iRadius, iLocate);
  ribbon.stamp = iRibbon->GetTimeStamp();
}
