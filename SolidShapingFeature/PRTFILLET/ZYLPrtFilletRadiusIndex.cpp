/*
 * Finds which listed radius stands within the resolution of a point, and where the comparisons
 * stop, by looking at grid cells instead of walking the lists. A ribbon's radii are located once
 * into an entry, which is read again when its time stamp, solid, first object, resolution or edit
 * stamps differ. For an answer across all ribbons, each is prepared, then gathered into one shared
 * grid, then queried, in that order. The shared grid points into the ribbon entries, so whatever
 * rebuilds or erases an entry also drops that grid, while an append updates both.
 */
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

// Rounds down rather than towards zero, so cells keep one size on both sides of the origin: with
// size 0.1, 0.05 falls in cell 0 and -0.05 in cell -1. Clamping comes before the cast because
// converting a double outside the int64_t range is undefined. The size must be above 0, which
// callers check.
int64_t CellCoordinate(double iValue, double iSize) {
  const double cell = std::floor(iValue / iSize);
  return static_cast<int64_t>(std::clamp(cell, -CellLimit, CellLimit));
}

// A NaN would pass through the clamp and have no defined cell, so such points are kept out of the
// grids and never match.
bool Finite(const ZYLMathPoint& iPoint) {
  return std::isfinite(iPoint.GetX()) && std::isfinite(iPoint.GetY()) && std::isfinite(iPoint.GetZ());
}

}  // namespace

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
  if (_epoch != 0 && _epochStamps == iStart) _epochStamps = iEnd;
  // The shared grid holds its own copy of the stamps, so it is moved apart from the epoch, which
  // covers the ribbon entries.
  if (_fillet.read && _fillet.stamps == iStart) _fillet.stamps = iEnd;
}

// One static object serves every index, so the switch and the counts are common to all fillets.
ZYLPrtIndexCheck& ZYLPrtFilletRadiusIndex::Check() {
  static ZYLPrtIndexCheck check;
  return check;
}

void ZYLPrtFilletRadiusIndex::SetChecking(bool iOn) { Check().Set(iOn); }
bool ZYLPrtFilletRadiusIndex::Checking() { return Check().On(); }
void ZYLPrtFilletRadiusIndex::CountCheck(bool iSame) { Check().Count(iSame); }
size_t ZYLPrtFilletRadiusIndex::Checks() { return Check().Checks(); }
size_t ZYLPrtFilletRadiusIndex::Mismatches() { return Check().Mismatches(); }

// An error from iLocate is stored instead of raised, so the radii after it are still read and the
// error only comes out when a query reaches it.
void ZYLPrtFilletRadiusIndex::Add(Ribbon& ioRibbon, const ZYLISpecObject_var& iRadius, const Locate& iLocate) {
  Entry entry;
  entry.radius = iRadius ? iRadius->GetSpecObject() : nullptr;
  try {
    entry.position = iLocate(iRadius);
  } catch (...) {
    entry.error = std::current_exception();
  }
  const size_t at = ioRibbon.entries.size();
  // Before the entry is added, firstStop equal to at means no stop so far. With three radii of
  // which the second stops, it goes 0, 1, then stays 1; with none stopping it ends at 3, the size
  // of the list.
  if ((entry.position.stops || entry.error) && ioRibbon.firstStop == at) {
    // The first stop stays where it is; later ones matter no more.
  } else if (ioRibbon.firstStop == at) {
    ioRibbon.firstStop = at + 1;
  }
  // Radii at or after the stop go into the grid too; queries leave them out by list position. As
  // entries are only appended, each cell's list stays in rising order, which Query's early break
  // relies on.
  if (!entry.error && entry.position.found && Finite(entry.position.position) && ioRibbon.resolution > 0)
    ioRibbon.grid[CellOf(entry.position.position, ioRibbon.resolution)].push_back(static_cast<uint32_t>(at));
  ioRibbon.entries.push_back(std::move(entry));
}

bool ZYLPrtFilletRadiusIndex::StampsCurrent(const Ribbon& iRibbon) const {
  return _epoch != 0 && iRibbon.epoch == _epoch && _epochStamps == Reference();
}

// Raising the epoch is what makes older entries stale. If only the stamps were replaced, an entry
// read in epoch 1 would seem current again under stamps it was never read with.
uint64_t ZYLPrtFilletRadiusIndex::EpochNow() {
  const ZYLPrtEditStamps now = Reference();
  // Entries of an older epoch were read with other stamps: stale now.
  if (_epoch == 0 || !(_epochStamps == now)) {
    ++_epoch;
    _epochStamps = now;
  }
  return _epoch;
}

bool ZYLPrtFilletRadiusIndex::Current(const Ribbon& iRibbon, ZYLSpecObject* iSpec, uint64_t iSolid,
                                      ZYLSpecObject* iFirst, double iResolution) const {
  return iSolid != 0 && iRibbon.solid == iSolid && iRibbon.read && StampsCurrent(iRibbon) && iRibbon.first == iFirst &&
         iRibbon.resolution == iResolution && iSpec && iRibbon.stamp == iSpec->GetTimeStamp();
}

// Without a solid or a ribbon the entry is built in ioScratch, so the reference returned lives no
// longer than the caller's scratch. Otherwise it refers into the map, where inserting other
// ribbons does not move it.
ZYLPrtFilletRadiusIndex::Ribbon& ZYLPrtFilletRadiusIndex::ReadRibbon(
    ZYLSpecObject* iRibbon, uint64_t iSolid, ZYLSpecObject* iFirst, double iResolution,
    const std::function<std::vector<ZYLISpecObject_var>()>& iRadii, const Locate& iLocate, Ribbon& ioScratch) {
  Ribbon* ribbon = &ioScratch;
  if (iSolid != 0 && iRibbon) {
    auto found = _ribbons.find(iRibbon);
    if (found != _ribbons.end() && Current(found->second, iRibbon, iSolid, iFirst, iResolution)) {
      ribbon = &found->second;
    } else {
      ribbon = &_ribbons[iRibbon];
      *ribbon = Ribbon();
      // The shared grid holds list positions of the entry just emptied, so it must not answer
      // until gathered again.
      _fillet.read = false;
    }
  }
  if (!ribbon->read) {
    // Taken before the radii are read, so a time stamp that moves during the reading leaves the
    // entry stale. The resolution must also be set before Add, which sizes the cells with it.
    ribbon->stamp = iRibbon ? iRibbon->GetTimeStamp() : 0;
    ribbon->solid = iSolid;
    ribbon->first = iFirst;
    ribbon->resolution = iResolution;
    ribbon->epoch = EpochNow();
    ribbon->read = true;
    for (const ZYLISpecObject_var& radius : iRadii()) Add(*ribbon, radius, iLocate);
  }
  return *ribbon;
}

void ZYLPrtFilletRadiusIndex::Prepare(ZYLSpecObject* iRibbon, uint64_t iSolid, ZYLSpecObject* iFirst,
                                      double iResolution,
                                      const std::function<std::vector<ZYLISpecObject_var>()>& iRadii,
                                      const Locate& iLocate) {
  Ribbon scratch;
  ReadRibbon(iRibbon, iSolid, iFirst, iResolution, iRadii, iLocate, scratch);
}

ZYLPrtFilletRadiusIndex::Answer ZYLPrtFilletRadiusIndex::Query(
    ZYLSpecObject* iRibbon, uint64_t iSolid, ZYLSpecObject* iFirst, double iResolution,
    const std::function<std::vector<ZYLISpecObject_var>()>& iRadii, const Locate& iLocate, bool iPlaced,
    const ZYLMathPoint& iPosition) {
  Ribbon scratch;
  Ribbon* ribbon = &ReadRibbon(iRibbon, iSolid, iFirst, iResolution, iRadii, iLocate, scratch);
  Answer answer;
  const size_t stop = ribbon->firstStop;
  if (iPlaced && Finite(iPosition) && iResolution > 0) {
    // Cells are as wide as the resolution, so a point closer than that lies at most one cell away
    // on each axis and 27 cells are enough. With resolution 0.001, 0.0009 is in cell 0 and 0.0011
    // in cell 1.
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
    // With points in reach at list positions 2 and 4 and a stop at 3, position 4 is skipped and 2
    // is the match. With the stop at 1 neither counts and the stop is answered instead.
    if (best < stop) {
      answer.match = static_cast<int>(best);
      answer.radius = ribbon->entries[best].radius;
      return answer;
    }
  }
  if (stop < ribbon->entries.size()) {
    const Entry& entry = ribbon->entries[stop];
    if (entry.error) {
      // Copied first, because erasing the ribbon destroys the entry that holds it.
      const std::exception_ptr error = entry.error;
      // Read again next time, as the walk would.
      if (ribbon != &scratch) {
        _ribbons.erase(iRibbon);
        _fillet.read = false;
      }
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
  // A ribbon never read needs no update: its next query reads the whole list, the new radius
  // included.
  if (found == _ribbons.end()) return;
  Ribbon& ribbon = found->second;
  // Only within a call of the fillet's own, whose changes the entry takes in
  // at its end: elsewhere the append moved the stamps the entry is kept with.
  if (!InCall() || ribbon.stamp != iStampBefore || !StampsCurrent(ribbon) || ribbon.solid == 0) {
    _ribbons.erase(found);
    _fillet.read = false;
    return;
  }
  // Taken before Add, to tell a ribbon that gains its first stop now from one already among the
  // stoppers, which would otherwise be listed twice.
  const bool stopped = ribbon.firstStop < ribbon.entries.size();
  Add(ribbon, iRadius, iLocate);
  ribbon.stamp = iRibbon->GetTimeStamp();
  if (!_fillet.read) return;
  auto at = _fillet.positionOf.find(iRibbon);
  if (at == _fillet.positionOf.end()) return;
  // FilletCurrent compares this copy with the ribbon's time stamp, which the append may have
  // moved.
  _fillet.ribbonStamps[at->second] = ribbon.stamp;
  Spotted(at->second, ribbon, ribbon.entries.size() - 1);
  // Inserting in order keeps the stoppers rising, as QueryFillet needs to find the earliest: a
  // stop new in ribbon 3 turns 1, 5 into 1, 3, 5.
  if (!stopped && ribbon.firstStop < ribbon.entries.size())
    _fillet.stoppers.insert(std::upper_bound(_fillet.stoppers.begin(), _fillet.stoppers.end(), at->second),
                            at->second);
}

// Appends come in any ribbon order, so a cell's spots are not sorted; QueryFillet therefore looks
// at all of them instead of breaking off early.
void ZYLPrtFilletRadiusIndex::Spotted(uint32_t iRibbon, const Ribbon& iEntry, size_t iAt) {
  const Entry& entry = iEntry.entries[iAt];
  if (!entry.error && entry.position.found && Finite(entry.position.position) && _fillet.resolution > 0)
    _fillet.grid[CellOf(entry.position.position, _fillet.resolution)].push_back(
        Spot{iRibbon, static_cast<uint32_t>(iAt)});
}

bool ZYLPrtFilletRadiusIndex::FilletCurrent(const std::vector<ZYLSpecObject*>& iRibbons, uint64_t iSolid,
                                            double iResolution) const {
  if (!_fillet.read || iSolid == 0 || _fillet.solid != iSolid || _fillet.resolution != iResolution ||
      _fillet.stamps != Reference() || _fillet.ribbons != iRibbons)
    return false;
  // The lists compared equal above, so the indexes match and no ribbon is null, Gather having
  // refused null ones.
  for (size_t i = 0; i < iRibbons.size(); ++i)
    if (iRibbons[i]->GetTimeStamp() != _fillet.ribbonStamps[i]) return false;
  return true;
}

bool ZYLPrtFilletRadiusIndex::Gather(const std::vector<ZYLSpecObject*>& iRibbons, uint64_t iSolid,
                                     double iResolution) {
  // Starts from an empty state and sets read last, so a refusal part way leaves nothing that could
  // pass for current.
  _fillet = Fillet();
  if (iSolid == 0 || iRibbons.size() > std::numeric_limits<uint32_t>::max()) return false;
  _fillet.solid = iSolid;
  _fillet.resolution = iResolution;
  _fillet.stamps = Reference();
  _fillet.ribbons = iRibbons;
  for (uint32_t i = 0; i < iRibbons.size(); ++i) {
    ZYLSpecObject* spec = iRibbons[i];
    auto found = spec ? _ribbons.find(spec) : _ribbons.end();
    // The entry's own first object is passed, so that condition is not tested here; it rests on
    // the Prepare calls just before. A ribbon listed twice is refused as well, since positionOf
    // holds one position for each.
    if (found == _ribbons.end() || !Current(found->second, spec, iSolid, found->second.first, iResolution) ||
        !_fillet.positionOf.emplace(spec, i).second) {
      _fillet = Fillet();
      return false;
    }
    Ribbon& ribbon = found->second;
    _fillet.ribbonStamps.push_back(ribbon.stamp);
    _fillet.entries.push_back(&ribbon);
    for (size_t at = 0; at < ribbon.entries.size(); ++at) Spotted(i, ribbon, at);
    if (ribbon.firstStop < ribbon.entries.size()) _fillet.stoppers.push_back(i);
  }
  _fillet.read = true;
  return true;
}

ZYLPrtFilletRadiusIndex::FilletAnswer ZYLPrtFilletRadiusIndex::QueryFillet(bool iPlaced,
                                                                          const ZYLMathPoint& iPosition) {
  FilletAnswer answer;
  const double resolution = _fillet.resolution;
  // Each matching ribbon with its first match before its stop.
  std::vector<Spot> matches;
  if (iPlaced && Finite(iPosition) && resolution > 0) {
    const Cell centre = CellOf(iPosition, resolution);
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy)
        for (int64_t dz = -1; dz <= 1; ++dz) {
          auto cell = _fillet.grid.find(Cell{centre.x + dx, centre.y + dy, centre.z + dz});
          if (cell == _fillet.grid.end()) continue;
          for (const Spot& spot : cell->second) {
            const Ribbon& ribbon = *_fillet.entries[spot.ribbon];
            // Only matches before the ribbon's own stop count, and the distance must be strictly
            // below the resolution.
            if (spot.at >= ribbon.firstStop ||
                ribbon.entries[spot.at].position.position.DistanceTo(iPosition) >= resolution)
              continue;
            auto same = std::find_if(matches.begin(), matches.end(),
                                     [&](const Spot& iMatch) { return iMatch.ribbon == spot.ribbon; });
            if (same == matches.end())
              matches.push_back(spot);
            else if (spot.at < same->at)
              same->at = spot.at;
          }
        }
  }
  const auto matched = [&](uint32_t iRibbon) {
    return std::any_of(matches.begin(), matches.end(), [&](const Spot& iMatch) { return iMatch.ribbon == iRibbon; });
  };
  // The walk ends at the first ribbon that stops before any match.
  size_t end = _fillet.ribbons.size();
  // A stopper with a match is passed over, since its match comes before its stop and the walk
  // would go on to the next ribbon.
  for (uint32_t stopper : _fillet.stoppers)
    if (!matched(stopper)) {
      end = stopper;
      break;
    }
  // The last matching ribbon before the end wins. With matches in ribbons 0, 2 and 4 and stops in
  // 2 and 3, the walk ends at 3 and the answer is ribbon 2 with the stop status of 3; unlike in
  // Query, a match and a stop can come together.
  for (const Spot& match : matches)
    if (match.ribbon < end && static_cast<int>(match.ribbon) > answer.ribbon) {
      answer.ribbon = static_cast<int>(match.ribbon);
      answer.radius = _fillet.entries[match.ribbon]->entries[match.at].radius;
    }
  if (end < _fillet.ribbons.size()) {
    const Ribbon& ribbon = *_fillet.entries[end];
    const Entry& entry = ribbon.entries[ribbon.firstStop];
    if (entry.error) {
      const std::exception_ptr error = entry.error;
      // Read again next time, as the walk would.
      _ribbons.erase(_fillet.ribbons[end]);
      _fillet = Fillet();
      std::rethrow_exception(error);
    }
    answer.stops = true;
    answer.status = entry.position.status;
  }
  return answer;
}
