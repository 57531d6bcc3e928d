// The objects a chamfer holds, kept across its editing calls, so that
// adding an object costs what the object touches, not what the chamfer
// holds.
//
// Role: AddObject asks of the held objects whether one is the new object
// (the same feature or the same B-rep name), which held edge neighbours a
// new edge (their reference side follows), how many there are, and the
// ribbons' common mode and propagation. The plain walks over the ribbons
// stay the reference (ZYLPrtChamfer); this index answers the same.
//
// Layout: the ribbons in list order, each with its stored mode,
// propagation and reference side and its objects (feature, whether a
// B-rep feature, its name); the held features and names as sets; on first
// use, the first edge of each held object and, per edge, the positions
// holding it. The whole index is kept while the chamfer, the body names
// decode on and the stamps of ZYLPrtEditStamps are as they were when it
// was read (an undo or an abort moves the features' clock); within the
// chamfer's own call (ZYLPrtEditCalls::Call) the call appends ribbons and
// objects to it as it appends them to the chamfer.
//
// Lifetime: owned by the chamfer's extension; holds handlers to the
// ribbons and objects it lists (they are the chamfer's own). Failures: an
// error reading a held object's edge is kept and raised again by the
// query that reaches that object in list order (as the walk would); the
// index is read again after it.
#ifndef ZYLPrtChamferObjectIndex_h
#define ZYLPrtChamferObjectIndex_h

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ZYLISpecObject.h"
#include "ZYLPrtEditStamps.h"

class ZYLBody;
class ZYLCell;
class ZYLEdge;
class ZYLSpecObject;

// The ribbons' common value of an attribute, folded in list order: a value
// agrees with the one before unless that one broke an agreement.
struct ZYLPrtChamferCommon {
  int reference = -1;
  bool set = false;
  bool mismatch = false;
  void Add(int iValue);
  // True when the walk ends on an agreement on a value other than -1.
  bool Agreed() const { return set && !mismatch && reference != -1; }
};

class ZYLPrtChamferObjectIndex : public ZYLPrtEditCalls {
 public:
  struct Held {
    ZYLISpecObject_var object;
    ZYLSpecObject* spec = nullptr;
    bool brep = false;
    std::string name;
  };
  struct Ribbon {
    ZYLISpecObject_var ribbon;
    int mode = 0;
    int propagation = 0;
    int side = 0;
    bool valued = false;
    std::vector<Held> objects;
  };
  // What the index reads: the chamfer's ribbons, a ribbon's objects, its
  // stored mode, propagation and side (0 or 1), and an object's first edge
  // (may raise).
  struct Reader {
    std::function<std::vector<ZYLISpecObject_var>()> ribbons;
    std::function<std::vector<ZYLISpecObject_var>(const ZYLISpecObject_var&)> objects;
    std::function<void(const ZYLISpecObject_var&, Ribbon&)> values;
    std::function<ZYLEdge*(const ZYLISpecObject_var&)> edge;
  };

  // Makes the index current for that chamfer and body, reading it again
  // when it is not.
  void Read(ZYLSpecObject* iChamfer, ZYLBody* iBody, const Reader& iReader);
  // Drops what the index holds: it is read again on next use.
  void Forget();

  const std::vector<Ribbon>& Ribbons() const { return _ribbons; }
  size_t HeldCount() const { return _held; }
  // True when a held object is iObject's feature or, both B-rep features,
  // bears its name.
  bool Holds(const ZYLISpecObject_var& iObject) const;
  // True when the index lists that ribbon.
  bool ListsRibbon(ZYLSpecObject* iRibbon) const { return _ribbonSpecs.count(iRibbon) > 0; }
  const ZYLPrtChamferCommon& Modes() const { return _modes; }
  const ZYLPrtChamferCommon& Propagations() const { return _propagations; }

  // The first held object among ribbons [0, iBefore), in list order, whose
  // first edge is one of iEdges and for which iTest answers other than -1:
  // that answer, with its ribbon in oRibbon; -1 when none.
  int FirstNeighbour(const std::vector<ZYLCell*>& iEdges, size_t iBefore, const std::function<int(ZYLEdge*)>& iTest,
                     size_t& oRibbon);

  // The chamfer's own changes within a call: a ribbon appended (values
  // given later), a ribbon's values, an object appended to ribbon i with
  // its first edge.
  void AppendRibbon(const ZYLISpecObject_var& iRibbon);
  void SetValues(size_t iRibbon, int iMode, int iPropagation, int iSide);
  void AppendObject(size_t iRibbon, const ZYLISpecObject_var& iObject, ZYLEdge* iEdge);

  // Checking: see ZYLPrtEditStamps.h.
  static ZYLPrtIndexCheck& Check();

 protected:
  void Advance(const ZYLPrtEditStamps& iStart, const ZYLPrtEditStamps& iEnd) override;

 private:
  struct Place {
    size_t ribbon;
    size_t object;
    bool operator<(const Place& iOther) const {
      return ribbon != iOther.ribbon ? ribbon < iOther.ribbon : object < iOther.object;
    }
  };
  static Held HeldOf(const ZYLISpecObject_var& iObject);
  void Hold(const Held& iHeld);
  void ReadEdges();
  void PlaceEdge(const Place& iPlace, ZYLEdge* iEdge);

  bool _read = false;
  ZYLSpecObject* _chamfer = nullptr;
  ZYLBody* _body = nullptr;
  ZYLPrtEditStamps _stamps;
  Reader _reader;
  std::vector<Ribbon> _ribbons;
  size_t _held = 0;
  std::unordered_set<ZYLSpecObject*> _ribbonSpecs;
  std::unordered_multiset<ZYLSpecObject*> _specs;
  std::unordered_multiset<std::string> _names;
  ZYLPrtChamferCommon _modes;
  ZYLPrtChamferCommon _propagations;
  // Edges, read on first use.
  bool _edgesRead = false;
  std::unordered_map<ZYLEdge*, std::vector<Place>> _byEdge;
  // The first place whose edge could not be read, and its error.
  bool _hasError = false;
  Place _errorAt{0, 0};
  std::exception_ptr _error;
};

#endif
