/*
 * Mirrors a chamfer's ribbons and objects in memory so that editing queries need no fresh walk
 * over the features. Read fills the mirror through the caller's Reader callbacks, and the append
 * methods then follow the chamfer's own edits, with Advance carrying the stamps past them. Objects
 * go into sets for Holds, while mode and propagation are folded as ribbons are valued. Edges wait
 * until FirstNeighbour asks for them, and an error met there is stored with its place, to be
 * raised by a query that gets that far.
 */
#include "ZYLPrtChamferObjectIndex.h"

#include <algorithm>

#include "ZYLCell.h"
#include "ZYLMfBRep.h"
#include "ZYLSpecObject.h"

// The result depends on order, so this can't become an order-free comparison. With 0, 1, 1 the
// second value breaks the agreement and clears set, then the third starts a new one on 1, and
// Agreed is true. With 0, 1 the walk ends on the break and Agreed is false.
void ZYLPrtChamferCommon::Add(int iValue) {
  if (set && iValue != reference) {
    mismatch = true;
    set = false;
  } else {
    mismatch = false;
    reference = iValue;
    set = true;
  }
}

ZYLPrtIndexCheck& ZYLPrtChamferObjectIndex::Check() {
  static ZYLPrtIndexCheck check;
  return check;
}

ZYLPrtChamferObjectIndex::Held ZYLPrtChamferObjectIndex::HeldOf(const ZYLISpecObject_var& iObject) {
  Held held;
  held.object = iObject;
  if (!iObject) return held;
  held.spec = iObject->GetSpecObject();
  if (ZYLIMfBRep_var brep = ZYLIMfBRep_var(iObject.Get())) {
    held.brep = true;
    held.name = brep->GetPrintableName().ConvertToChar();
  }
  return held;
}

void ZYLPrtChamferObjectIndex::Hold(const Held& iHeld) {
  // Null objects count too, so HeldCount follows the length of the lists, but they enter neither
  // set and Holds can't match them.
  ++_held;
  if (!iHeld.object) return;
  _specs.insert(iHeld.spec);
  if (iHeld.brep) _names.insert(iHeld.name);
}

void ZYLPrtChamferObjectIndex::Forget() {
  _read = false;
  _chamfer = nullptr;
  _body = nullptr;
  _ribbons.clear();
  _held = 0;
  _ribbonSpecs.clear();
  _specs.clear();
  _names.clear();
  _modes = ZYLPrtChamferCommon();
  _propagations = ZYLPrtChamferCommon();
  _edgesRead = false;
  _byEdge.clear();
  _hasError = false;
  _error = nullptr;
}

void ZYLPrtChamferObjectIndex::Read(ZYLSpecObject* iChamfer, ZYLBody* iBody, const Reader& iReader) {
  // A stamp that moved, another chamfer or another body forces a full read.
  if (_read && _chamfer == iChamfer && _body == iBody && _stamps == Reference()) return;
  Forget();
  _chamfer = iChamfer;
  _body = iBody;
  // Noted before the callbacks run, so a stamp that moves during the read makes the next Read
  // start over.
  _stamps = Reference();
  _reader = iReader;
  try {
    for (const ZYLISpecObject_var& ribbon : _reader.ribbons()) {
      AppendRibbon(ribbon);
      // The reference stays valid because no ribbon is appended before the next turn of the loop.
      Ribbon& last = _ribbons.back();
      _reader.values(ribbon, last);
      SetValues(_ribbons.size() - 1, last.mode, last.propagation, last.side);
      for (const ZYLISpecObject_var& object : _reader.objects(ribbon)) {
        last.objects.push_back(HeldOf(object));
        Hold(last.objects.back());
      }
    }
  } catch (...) {
    // A half-filled index must not answer queries; _read is set only after the last ribbon.
    Forget();
    throw;
  }
  _read = true;
}

bool ZYLPrtChamferObjectIndex::Holds(const ZYLISpecObject_var& iObject) const {
  if (!iObject) return false;
  const Held held = HeldOf(iObject);
  if (_specs.count(held.spec) > 0) return true;
  return held.brep && _names.count(held.name) > 0;
}

void ZYLPrtChamferObjectIndex::PlaceEdge(const Place& iPlace, ZYLEdge* iEdge) {
  if (iEdge) _byEdge[iEdge].push_back(iPlace);
}

void ZYLPrtChamferObjectIndex::ReadEdges() {
  if (_edgesRead) return;
  // Set before the loop, so a failed read is not attempted again until Forget clears it.
  _edgesRead = true;
  for (size_t r = 0; r < _ribbons.size() && !_hasError; ++r)
    for (size_t o = 0; o < _ribbons[r].objects.size(); ++o) {
      try {
        PlaceEdge(Place{r, o}, _reader.edge(_ribbons[r].objects[o].object));
      } catch (...) {
        // Later objects are never reached past this one.
        _hasError = true;
        _errorAt = Place{r, o};
        _error = std::current_exception();
        break;
      }
    }
}

int ZYLPrtChamferObjectIndex::FirstNeighbour(const std::vector<ZYLCell*>& iEdges, size_t iBefore,
                                             const std::function<int(ZYLEdge*)>& iTest, size_t& oRibbon) {
  ReadEdges();
  std::vector<std::pair<Place, ZYLEdge*>> places;
  for (ZYLCell* cell : iEdges) {
    auto* edge = dynamic_cast<ZYLEdge*>(cell);
    auto found = edge ? _byEdge.find(edge) : _byEdge.end();
    if (found == _byEdge.end()) continue;
    for (const Place& place : found->second)
      if (place.ribbon < iBefore) places.emplace_back(place, edge);
  }
  // iEdges comes in arbitrary order, so places are sorted back to list order: an edge held at
  // ribbon 1, object 0 is tested after one held at ribbon 0, object 2.
  std::sort(places.begin(), places.end(),
            [](const auto& iFirst, const auto& iSecond) { return iFirst.first < iSecond.first; });
  const auto raise = [this] {
    // Copied first, since Forget clears _error.
    const std::exception_ptr error = _error;
    Forget();
    std::rethrow_exception(error);
  };
  for (const auto& [place, edge] : places) {
    // A walk in list order would have met the unreadable object before this match.
    if (_hasError && _errorAt < place) raise();
    const int answer = iTest(edge);
    if (answer == -1) continue;
    oRibbon = place.ribbon;
    return answer;
  }
  // Without an answer the error still counts, unless it lies in a ribbon at or beyond iBefore.
  if (_hasError && _errorAt.ribbon < iBefore) raise();
  return -1;
}

void ZYLPrtChamferObjectIndex::AppendRibbon(const ZYLISpecObject_var& iRibbon) {
  Ribbon ribbon;
  ribbon.ribbon = iRibbon;
  if (iRibbon) _ribbonSpecs.insert(iRibbon->GetSpecObject());
  _ribbons.push_back(std::move(ribbon));
}

void ZYLPrtChamferObjectIndex::SetValues(size_t iRibbon, int iMode, int iPropagation, int iSide) {
  Ribbon& ribbon = _ribbons[iRibbon];
  const bool again = ribbon.valued;
  ribbon.mode = iMode;
  ribbon.propagation = iPropagation;
  ribbon.side = iSide;
  ribbon.valued = true;
  // A last ribbon valued for the first time extends the fold; other cases change a value in the
  // middle, and Add depends on order.
  if (!again && iRibbon + 1 == _ribbons.size()) {
    _modes.Add(iMode);
    _propagations.Add(iPropagation);
    return;
  }
  // A ribbon valued again (the first one reused): fold them all again.
  _modes = ZYLPrtChamferCommon();
  _propagations = ZYLPrtChamferCommon();
  for (const Ribbon& each : _ribbons)
    if (each.valued) {
      _modes.Add(each.mode);
      _propagations.Add(each.propagation);
    }
}

void ZYLPrtChamferObjectIndex::AppendObject(size_t iRibbon, const ZYLISpecObject_var& iObject, ZYLEdge* iEdge) {
  Ribbon& ribbon = _ribbons[iRibbon];
  ribbon.objects.push_back(HeldOf(iObject));
  Hold(ribbon.objects.back());
  // Before the edges are read nothing is placed, as ReadEdges will reach this object itself.
  if (_edgesRead && !_hasError) PlaceEdge(Place{iRibbon, ribbon.objects.size() - 1}, iEdge);
}

void ZYLPrtChamferObjectIndex::Advance(const ZYLPrtEditStamps& iStart, const ZYLPrtEditStamps& iEnd) {
  // If the stamps were not current when the call began, they stay behind and the next Read starts
  // over.
  if (_read && _stamps == iStart) _stamps = iEnd;
}
