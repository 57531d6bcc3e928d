// Where the radii of an edge fillet's variable ribbons stand, kept across
// the calls that check a new radius against those already there.
//
// Role: the check walks each ribbon's radius list in order: the first
// radius standing within the resolution of the new place matches for that
// ribbon, and the first radius whose place stops the comparisons (an
// evaluation that reports a closed or several-edge support, a connexity
// error) ends the walk of every ribbon. This index answers both for a
// ribbon without the walk: the positions of its radii in list order, a
// grid of their points (cells of the resolution's size) and the list
// position of the first one that stops.
//
// Layout: one entry per ribbon, kept while the ribbon's time stamp, the
// solid, the ribbon's first object and the resolution stay as they were
// when it was read, and the stamps of ZYLPrtEditStamps (which move with
// every change a place's position can follow: a radius's place, the
// propagation, the solid's update, an undo or an abort) have not moved.
// Within a call of the fillet's own (ZYLPrtEditCalls::Call) the stamps are
// those at its start, and the entries current then take the stamps at its
// end: the call only appends radii, which Appended adds to the entry of
// their ribbon at once.
//
// Across the fillet: one grid of every ribbon's radii (cells of the
// resolution's size, each point with its ribbon's position in the
// fillet's list and its own in the ribbon's) and the ribbons whose lists
// hold a stop, answering a check in one look at the cells around the
// place. Kept while the ribbons are those (same order) and every one's
// entry is up to date (its time stamp as read, the stamps and the solid
// as above); Appended adds a radius to it as to its ribbon's entry.
//
// Lifetime: owned by the edge fillet's extension (Release).
//
// Failures: an error the position of one radius raises is kept in its
// entry and raised again by the query that reaches that radius in list
// order (as the walk would); such an entry is read again next time.
#ifndef ZYLPrtFilletRadiusIndex_h
#define ZYLPrtFilletRadiusIndex_h

#include <cstdint>
#include <exception>
#include <functional>
#include <unordered_map>
#include <vector>

#include "ZYLEventSubscriber.h"
#include "ZYLISpecObject.h"
#include "ZYLMathVector.h"
#include "ZYLPrtEditStamps.h"
#include "ZYLPrtGridCell.h"

class ZYLSpecObject;

class ZYLPrtFilletRadiusIndex : public ZYLEventSubscriber, public ZYLPrtEditCalls {
  ZYLDeclareClass;

 public:
  // Where one radius stands: found, its point, the support status its
  // place reports (0 none) and whether it stops the comparisons.
  struct Position {
    bool found = false;
    ZYLMathPoint position;
    int status = 0;
    bool stops = false;
  };
  // The position of a listed radius's place (may raise).
  using Locate = std::function<Position(const ZYLISpecObject_var& iRadius)>;
  // What one ribbon answers for a place: the first matching radius (list
  // position from 0, -1 none) when it comes before the first stop; else the
  // stop's status and stop (match -1).
  struct Answer {
    int match = -1;
    ZYLSpecObject* radius = nullptr;
    bool stops = false;
    int status = 0;
  };

  ZYLPrtFilletRadiusIndex();
  ~ZYLPrtFilletRadiusIndex() override;
  ZYLPrtFilletRadiusIndex(const ZYLPrtFilletRadiusIndex&) = delete;
  ZYLPrtFilletRadiusIndex& operator=(const ZYLPrtFilletRadiusIndex&) = delete;

  // The ribbon's answer for the place at iPosition (iPlaced false: no
  // position, nothing matches; only the stop rule holds), reading the
  // ribbon's radii again (iRadii, iLocate) when its entry is stale.
  // iSolid: a key of the solid, 0 when none (nothing is kept then).
  Answer Query(ZYLSpecObject* iRibbon, uint64_t iSolid, ZYLSpecObject* iFirst, double iResolution,
               const std::function<std::vector<ZYLISpecObject_var>()>& iRadii, const Locate& iLocate,
               bool iPlaced, const ZYLMathPoint& iPosition);
  // What the fillet's ribbons (in list order) answer together: the last
  // ribbon (position in the list, -1 none) whose match comes before the
  // first ribbon that stops with no match, with its radius; the status of
  // that stop. As Query on each ribbon in turn up to the first stop.
  struct FilletAnswer {
    int ribbon = -1;
    ZYLSpecObject* radius = nullptr;
    bool stops = false;
    int status = 0;
  };
  // Reads the ribbon's entry again when stale (as Query, without answering).
  void Prepare(ZYLSpecObject* iRibbon, uint64_t iSolid, ZYLSpecObject* iFirst, double iResolution,
               const std::function<std::vector<ZYLISpecObject_var>()>& iRadii, const Locate& iLocate);
  // Whether the grid across the fillet is current for these ribbons.
  bool FilletCurrent(const std::vector<ZYLSpecObject*>& iRibbons, uint64_t iSolid, double iResolution) const;
  // Makes the grid across the fillet from the ribbons' entries, all read
  // with Prepare just before (false, nothing kept, when one is not).
  bool Gather(const std::vector<ZYLSpecObject*>& iRibbons, uint64_t iSolid, double iResolution);
  // The answer across the fillet; after FilletCurrent or Gather said true.
  FilletAnswer QueryFillet(bool iPlaced, const ZYLMathPoint& iPosition);

  // The ribbon's time stamp before the fillet appended iRadius to its list;
  // the entry, when it was up to date then, takes the radius (its position
  // from iLocate) and the ribbon's time stamp now.
  void Appended(ZYLSpecObject* iRibbon, int32_t iStampBefore, const ZYLISpecObject_var& iRadius,
                const Locate& iLocate);

  // Checking: while on, every query of a radius check is also answered by
  // the walk, and a different answer is counted (for tests).
  static void SetChecking(bool iOn);
  static bool Checking();
  static void CountCheck(bool iSame);
  static size_t Checks();
  static size_t Mismatches();

 protected:
  void Advance(const ZYLPrtEditStamps& iStart, const ZYLPrtEditStamps& iEnd) override;

 private:
  // Radii are held by the ribbons' lists: an entry whose radius left its
  // list is stale (the ribbon's time stamp moved) before it can dangle.
  struct Entry {
    ZYLSpecObject* radius = nullptr;
    Position position;
    std::exception_ptr error;
  };
  using Cell = ZYLPrtGridCell;
  using CellHash = ZYLPrtGridCellHash;
  // Kept with the ribbon's time stamp (stamp) and the edit stamps it was
  // read with: the stamps of its epoch (entries read with the same stamps
  // share one epoch, whose stamps a call's end moves for all of them at
  // once).
  struct Ribbon {
    int32_t stamp = 0;
    uint64_t solid = 0;
    ZYLSpecObject* first = nullptr;
    double resolution = 0;
    uint64_t epoch = 0;
    bool read = false;
    std::vector<Entry> entries;
    // The first entry that stops or raised (entries.size() when none).
    size_t firstStop = 0;
    std::unordered_map<Cell, std::vector<uint32_t>, CellHash> grid;
  };
  // The grid across the fillet: a point's ribbon (position in ribbons)
  // and list position.
  struct Spot {
    uint32_t ribbon;
    uint32_t at;
  };
  struct Fillet {
    bool read = false;
    uint64_t solid = 0;
    double resolution = 0;
    ZYLPrtEditStamps stamps;
    std::vector<ZYLSpecObject*> ribbons;
    // Each ribbon's time stamp as its entry holds it.
    std::vector<int32_t> ribbonStamps;
    std::vector<Ribbon*> entries;
    std::unordered_map<ZYLSpecObject*, uint32_t> positionOf;
    // The ribbons whose entries hold a stop, in list order.
    std::vector<uint32_t> stoppers;
    std::unordered_map<Cell, std::vector<Spot>, CellHash> grid;
  };
  Ribbon& ReadRibbon(ZYLSpecObject* iRibbon, uint64_t iSolid, ZYLSpecObject* iFirst, double iResolution,
                     const std::function<std::vector<ZYLISpecObject_var>()>& iRadii, const Locate& iLocate,
                     Ribbon& ioScratch);
  void Spotted(uint32_t iRibbon, const Ribbon& iEntry, size_t iAt);
  Cell CellOf(const ZYLMathPoint& iPoint, double iSize) const;
  void Add(Ribbon& ioRibbon, const ZYLISpecObject_var& iRadius, const Locate& iLocate);
  bool Current(const Ribbon& iRibbon, ZYLSpecObject* iSpec, uint64_t iSolid, ZYLSpecObject* iFirst,
               double iResolution) const;
  static ZYLPrtIndexCheck& Check();
  std::unordered_map<ZYLSpecObject*, Ribbon> _ribbons;
  // Whether a ribbon's entry was read with the stamps now current.
  bool StampsCurrent(const Ribbon& iRibbon) const;
  // The epoch of entries read now (a new one when the stamps moved).
  uint64_t EpochNow();
  uint64_t _epoch = 0;
  ZYLPrtEditStamps _epochStamps;
  Fillet _fillet;
};

#endif
