// ZYLTopBodyTools::BuildBody: domains from a loose list of cells.
//
// Every cell given and every cell below it gets a ZYLTopToolsAttr that
// records its up cells (the cells it bounds among those given) and its
// down cells, with the sides. Taken by dimension (3 first), each cell not
// yet placed starts a family: the cells reached through shared boundary
// cells, oriented from the first one. A boundary cell of dimension d - 1
// shared by more than two cells of dimension d is a frontier where the
// family splits into manifolds; each manifold is one domain. The family
// walk keeps its own stack of frames (the cell, the boundary cell being
// crossed, the positions reached), so a family of any size uses a fixed
// depth of the call stack. The attributes go with their family and, for
// whatever remains (also on an error), with the scope of the call.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "ZYLCellHashTable.h"
#include "ZYLDomain.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNObject.h"
#include "ZYLKRNOutput.h"
#include "ZYLTopBodyTools.h"
#include "ZYLTopIterators.h"
#include "ZYLTopToolsAttr.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLTopBodyToolsBuildSource = "VorIrezuverovoZivuvar\\Topology.m\\src\\ZYLTopBodyTools_BuildBody";
const char* const ZYLTopBodyToolsBuildDebugName = "ZYLTopFillBody";
constexpr short ZYLTopBodyToolsBuildNoOrientation = 0;
// A boundary cell with this many up cells or more is no place to compare
// orientations: the cells around it are split into manifolds.
constexpr int ZYLTopBodyToolsBuildFrontierUses = 3;

bool ZYLTopBodyToolsBuildGiven(int orientation) { return orientation == 1 || orientation == -1; }

uint32_t ZYLTopBodyToolsBuildTag(ZYLGeometry* object) {
  const ZYLKRNObject* krn = object ? object->GetKRNObject() : nullptr;
  return krn ? krn->GetPersistentTag() : 0u;
}

// The attributes of one BuildBody: every cell that received one is in the
// table; whatever attribute is left on them goes when the scope ends, on
// every exit.
class ZYLTopBodyToolsBuildScope {
 public:
  explicit ZYLTopBodyToolsBuildScope(int cells) : _table(2 * cells) {}
  ~ZYLTopBodyToolsBuildScope() {
    for (int i = 0; i < _table.Size(); ++i) {
      ZYLCell* cell = _table.Get(i);
      if (ZYLTopToolsAttr* attr = ZYLTopToolsAttr::GetAttr(cell)) cell->ReleaseAttribute(attr);
    }
  }
  ZYLTopBodyToolsBuildScope(const ZYLTopBodyToolsBuildScope&) = delete;
  ZYLTopBodyToolsBuildScope& operator=(const ZYLTopBodyToolsBuildScope&) = delete;

  // Puts an attribute with orientation o on c, and on every cell below it
  // that has none, recording the up and down cells. A cell met again (a
  // boundary cell given as well, or a cell given twice) keeps its
  // attribute and its records; a given orientation is set when it had
  // none.
  ZYLTopToolsAttr* Attach(ZYLCell* c, int o) {
    if (ZYLTopToolsAttr* held = ZYLTopToolsAttr::GetAttr(c)) {
      if (held->GetOrientation() == ZYLTopToolsAttr::NotSet && ZYLTopBodyToolsBuildGiven(o))
        held->SetOrientation(static_cast<short>(o));
      return held;
    }
    auto* attr = new ZYLTopToolsAttr(o);
    c->PutAttribute(attr);
    if (ZYLTopToolsAttr::GetAttr(c) != attr) {
      // No modeler object behind the cell to carry it.
      delete attr;
      ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLTopBodyToolsBuildSource, 120);
    }
    attr->PutObject(c);
    _table.Insert(c);
    if (c->GetDimension() > 0) {
      std::unique_ptr<ZYLBoundaryIterator> boundary(c->CreateBoundaryIterator());
      short side = 2;
      while (ZYLCell* b = boundary ? boundary->Next(&side) : nullptr) {
        ZYLTopToolsAttr* battr = Attach(b, ZYLTopBodyToolsBuildNoOrientation);
        battr->AddUpCell(c, side);
        attr->AddDownCell(b, side);
      }
    }
    return attr;
  }

 private:
  ZYLCellTagHashTable _table;
};

// Reports a broken link between attributes and refuses: a family that
// cannot reach one of its cells would give an incomplete body.
[[noreturn]] void ZYLTopBodyToolsBuildBroken(int line) {
  ZYLKRNOutput::GetErrorOutput() << "ERROR ZYLTopPropagateAttr" << "\n";
  ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopBodyToolsBuildSource, line);
}

// Gives family to every cell connected to start, orienting the cells of
// dimension 1 and 2 across their boundary cells.
void ZYLTopBodyToolsBuildPropagate(ZYLTopToolsFamily* family, ZYLCell* start) {
  struct Frame {
    ZYLTopToolsAttr* c;
    int down;               // the down cell of c being crossed (1-based)
    ZYLTopToolsAttr* b;     // its attribute, null between down cells
    short sideDown;         // b's side in c
    int up;                 // the up cell of b reached (1-based)
  };
  std::vector<Frame> stack;
  const auto enter = [&](ZYLCell* cell) {
    ZYLTopToolsAttr* attr = ZYLTopToolsAttr::GetAttr(cell);
    if (!attr || attr->GetFamily() == family) return;
    if (attr->GetFamily()) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopBodyToolsBuildSource, 135);
    attr->SetFamily(family);
    stack.push_back({attr, 0, nullptr, 2, 0});
  };
  enter(start);
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (!f.b) {
      if (++f.down > f.c->GetNbDownCells()) {
        stack.pop_back();
        continue;
      }
      short side = 2;
      ZYLTopToolsAttr* battr = ZYLTopToolsAttr::GetAttr(f.c->GetDownCell(f.down, &side));
      if (!battr || (battr->GetFamily() && battr->GetFamily() != family)) ZYLTopBodyToolsBuildBroken(150);
      if (battr->GetFamily() == family) continue;
      battr->SetFamily(family);
      f.b = battr;
      f.sideDown = side;
      f.up = 0;
      continue;
    }
    if (++f.up > f.b->GetNbUpCells()) {
      // The boundary of the boundary cell joins the family. One held by an
      // earlier family (cells that touch at a vertex only) stays its own.
      for (int k = 1; k <= f.b->GetNbDownCells(); ++k)
        if (ZYLTopToolsAttr* below = ZYLTopToolsAttr::GetAttr(f.b->GetDownCell(k)))
          if (!below->GetFamily()) below->SetFamily(family);
      f.b = nullptr;
      continue;
    }
    short sideUp = 2;
    ZYLCell* u = f.b->GetUpCell(f.up, &sideUp);
    if (u == f.c->GetCell()) continue;
    ZYLTopToolsAttr* uattr = ZYLTopToolsAttr::GetAttr(u);
    if (!uattr) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLTopBodyToolsBuildSource, 180);
    const int dimension = f.c->GetDimension();
    if (dimension == 1 || dimension == 2) {
      const short o = f.c->GetOrientation();
      const short expected = f.sideDown == sideUp ? static_cast<short>(-o) : o;
      if (uattr->GetOrientation() == ZYLTopToolsAttr::NotSet)
        uattr->SetOrientation(expected);
      else if (uattr->GetOrientation() != expected && f.b->GetNbUpCells() < ZYLTopBodyToolsBuildFrontierUses)
        ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopBodyToolsBuildSource, 192);
    }
    enter(u);  // f may move: it is not used after this
  }
}

struct ZYLTopBodyToolsBuildEntry {
  ZYLCell* cell;
  int index;
  int orientation;
};

// Dimension 3 first, then 2, 1, 0; in one dimension the cells with an
// orientation in their given order, then the others in reverse order.
void ZYLTopBodyToolsBuildSort(std::vector<ZYLTopBodyToolsBuildEntry>& entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const ZYLTopBodyToolsBuildEntry& a, const ZYLTopBodyToolsBuildEntry& b) {
                     const short da = a.cell->GetDimension(), db = b.cell->GetDimension();
                     if (da != db) return da > db;
                     const bool ga = ZYLTopBodyToolsBuildGiven(a.orientation);
                     const bool gb = ZYLTopBodyToolsBuildGiven(b.orientation);
                     if (ga != gb) return ga;
                     return ga ? a.index < b.index : a.index > b.index;
                   });
}

// Gives the debug entry, when one exists, the body and the cells (each
// once) with their orientations.
void ZYLTopBodyToolsBuildRecord(ZYLBody* body, const ZYLListPtrZYLCell& cells, const ZYLRawCollint& orientations) {
  ZYLCX_NKRN* debug = ZYLCX_NKRN::FindDebug(ZYLTopBodyToolsBuildDebugName);
  if (!debug) return;
  std::string line = "body " + std::to_string(ZYLTopBodyToolsBuildTag(body)) + " cells";
  std::unordered_set<ZYLCell*> seen;
  for (int i = 1; i <= cells.Size(); ++i) {
    if (!seen.insert(cells[i]).second) continue;
    line += " " + std::to_string(ZYLTopBodyToolsBuildTag(cells[i])) + ":" + std::to_string(orientations[i]);
  }
  debug->Record(line.c_str());
}

void ZYLTopBodyToolsBuildCore(ZYLGeoFactory* factory, const ZYLListPtrZYLCell& cells,
                              const ZYLRawCollint& orientations, ZYLBody*& body, ZYLListPtrZYLDomain* domains) {
  for (int i = 1; i <= cells.Size(); ++i)
    if (!cells[i]) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLTopBodyToolsBuildSource, 240);
  if (!body) {
    if (!factory) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLTopBodyToolsBuildSource, 245);
    body = factory->CreateBody();
    if (!body) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLTopBodyToolsBuildSource, 247);
  }
  if (cells.Size() == 1) {
    ZYLCell* cell = cells[1];
    ZYLDomain* domain = body->CreateDomain(cell->GetDimension(), 3, 3);
    if (!domain) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLTopBodyToolsBuildSource, 253);
    body->AddDomain(domain);
    domain->AddCell(cell, orientations[1] == -1 ? short{-1} : short{1});
    if (domains) domains->Append(domain);
    return;
  }
  ZYLTopBodyToolsBuildRecord(body, cells, orientations);

  ZYLTopBodyToolsBuildScope scope(cells.Size());
  std::vector<ZYLTopBodyToolsBuildEntry> sorted;
  sorted.reserve(static_cast<size_t>(cells.Size()));
  for (int i = 1; i <= cells.Size(); ++i) {
    scope.Attach(cells[i], orientations[i]);
    sorted.push_back({cells[i], i, orientations[i]});
  }
  ZYLTopBodyToolsBuildSort(sorted);

  // The cells placed in a family leave the list: skipped when met.
  std::unordered_set<ZYLCell*> placed;
  placed.reserve(sorted.size());
  for (const ZYLTopBodyToolsBuildEntry& entry : sorted) {
    if (placed.count(entry.cell)) continue;
    auto family = std::make_unique<ZYLTopToolsFamily>();
    ZYLTopToolsAttr* attr = ZYLTopToolsAttr::GetAttr(entry.cell);
    if (!attr) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLTopBodyToolsBuildSource, 269);
    if (attr->GetOrientation() == ZYLTopToolsAttr::NotSet) attr->SetOrientation(1);
    ZYLTopBodyToolsBuildPropagate(family.get(), entry.cell);
    family->CreateDomains(body, entry.cell->GetDimension(), domains);
    if (family->GetNbCells() == 0) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopBodyToolsBuildSource, 280);
    for (int i = 0; i < family->GetNbCells(); ++i) placed.insert(family->GetCell(i));
    // The family takes its attributes off their cells (on an error too).
  }
}

}  // namespace

void ZYLTopBodyTools::BuildBody(ZYLGeoFactory* factory, const ZYLListPtrZYLCell& cells, ZYLBody*& body,
                                FreezeMode mode) {
  const ZYLRawCollint none(cells.Size());  // every cell without orientation
  ZYLTopBodyToolsBuildCore(factory, cells, none, body, nullptr);
  if (mode == ZYLBodyFreezeOn) body->Completed(1, "ZYLTopBodyTools::BuildBody(1)");
}

void ZYLTopBodyTools::BuildBody(ZYLGeoFactory* factory, const ZYLListPtrZYLCell& cells,
                                const ZYLRawCollint& orientations, ZYLBody*& body, FreezeMode mode,
                                ZYLListPtrZYLDomain* domains) {
  if (cells.Size() != orientations.Size())
    ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLTopBodyToolsBuildSource, 329);
  ZYLTopBodyToolsBuildCore(factory, cells, orientations, body, domains);
  if (mode == ZYLBodyFreezeOn) body->Completed(1, "ZYLTopBodyTools::BuildBody(2)");
}
