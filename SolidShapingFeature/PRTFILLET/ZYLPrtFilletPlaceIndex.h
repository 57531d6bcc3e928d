// Which of an edge fillet's radii may stand at a place, kept across the
// calls that look a place up among every radius of every ribbon.
//
// Role: reading the radius at a place, changing the radius at a place and
// withdrawing a place compare the place with each ribbon's radii
// (ZYLPrtSamePlace: the same spec, else two points on edges with the same
// edge name and ratio or positions within the resolution). This index
// gives, for a place, the radii that can compare equal: those of the same
// spec, of the same edge name, or standing in the resolution-sized cells
// around its position, with those whose position is not known (or is
// compared at another resolution) always among them, in the walk's order
// (ribbon by ribbon, each in list order). The caller decides each with
// the exact comparison, so the answers are the walk's.
//
// Layout: one entry per radius listed by a ribbon (a radius listed twice
// gives two), with its ribbon's position, the ribbon, the radius and its
// place; maps from spec, edge name and cell to entry positions. Kept while
// the solid (ZYLPrtEdgeFillet::SolidKey, never 0), the resolution and the
// stamps of ZYLPrtEditStamps (every spec change, geometry change, undo,
// abort...) are those it was read with. Within a call of the fillet's own
// (ZYLPrtEditCalls::Call) that changes radii but no place, or withdraws
// entries it reports (Withdraw), an index current at its start takes the
// stamps at its end.
//
// Lifetime: owned by the edge fillet's extension; holds handles on the
// ribbons, radii and places it lists.
//
// Failures: a place whose edge name or position raises while reading is
// a candidate for every place; a looked-up place whose own reading raises
// is answered by the walk (oWalk).
#ifndef ZYLPrtFilletPlaceIndex_h
#define ZYLPrtFilletPlaceIndex_h

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLISpecObject.h"
#include "ZYLMathVector.h"
#include "ZYLPrtEditStamps.h"
#include "ZYLPrtGridCell.h"

class ZYLSpecObject;

class ZYLPrtFilletPlaceIndex : public ZYLPrtEditCalls {
 public:
  struct Held {
    size_t ribbon = 0;
    ZYLISpecObject_var ribbonSpec;
    ZYLIPrtFilletRadius_var radius;
    ZYLISpecObject_var place;
    bool withdrawn = false;
  };

  ZYLPrtFilletPlaceIndex() = default;

  // Whether what was read still stands for this solid and resolution.
  bool Current(uint64_t iSolid, double iResolution) const;
  // Reads the radii of the ribbons (in list order) again.
  void Read(const std::vector<ZYLISpecObject_var>& iRibbons, uint64_t iSolid, double iResolution);
  // The entries that may stand at iPlace, in walk order, withdrawn ones
  // left out; a null place gives the entries without place. oWalk: the
  // place's own edge name or position raised (nothing given).
  std::vector<size_t> Candidates(const ZYLISpecObject_var& iPlace, bool& oWalk) const;
  const Held& Entry(size_t iAt) const { return _held[iAt]; }
  // The entry left its ribbon's list in a call of the fillet's own.
  void Withdraw(size_t iAt) { _held[iAt].withdrawn = true; }

 protected:
  void Advance(const ZYLPrtEditStamps& iStart, const ZYLPrtEditStamps& iEnd) override;

 private:
  using Cell = ZYLPrtGridCell;
  using CellHash = ZYLPrtGridCellHash;
  static bool CellOf(const ZYLMathPoint& iPoint, double iSize, Cell& oCell);
  bool _read = false;
  uint64_t _solid = 0;
  double _resolution = 0;
  ZYLPrtEditStamps _stamps;
  std::vector<Held> _held;
  std::unordered_map<ZYLSpecObject*, std::vector<size_t>> _bySpec;
  std::unordered_map<std::string, std::vector<size_t>> _byName;
  std::unordered_map<Cell, std::vector<size_t>, CellHash> _byCell;
  std::vector<size_t> _always;
  std::vector<size_t> _placeless;
};

#endif
