#include "ZYLTopTools.h"

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXScanner.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLTopologyErrors.h"

namespace {

constexpr const char* ZYLTopToolsSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLTopTools";
constexpr int ZYLTopToolsShellsKept = 8;

// The shells at the end of the upward paths from a cell, each once, with
// the face just below each (the cell itself when it is the face); stops
// when the room is full.
class ZYLTopToolsShellScan : public ZYLCXScanner {
 public:
  int enableGetUpperPath(int length) override {
    ZYLCXTopology* objects[MaxPath];
    ZYLCXLinkType links[MaxPath];
    if (length < 1 || GetUpperPath(length, objects, links) != length) return 0;
    ZYLCXShell* shell = objects[length - 1]->CastToShell();
    if (!shell) return 0;
    for (int i = 0; i < found; ++i)
      if (shells[i] == shell) return 0;
    shells[found] = shell;
    faces[found] = length >= 2 ? objects[length - 2]->CastToFace() : nullptr;
    return ++found == ZYLTopToolsShellsKept ? 1 : 0;
  }
  ZYLCXShell* shells[ZYLTopToolsShellsKept] = {};
  ZYLCXFace* faces[ZYLTopToolsShellsKept] = {};
  int found = 0;
};

ZYLCXBody* ZYLTopToolsBodyOf(ZYLBody* body) { return body ? dynamic_cast<ZYLCXBody*>(body->GetImpl()) : nullptr; }

}  // namespace

ZYLShell* ZYLTopTools::GetShell(ZYLBody* body, ZYLCell* cell, short* side) {
  if (!cell) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopToolsSource, 120);
  if (side) *side = 0;
  ZYLCXBody* cxBody = ZYLTopToolsBodyOf(body);
  if (!cxBody) return nullptr;
  auto* cxCell = dynamic_cast<ZYLCXCell*>(cell->GetImpl());
  if (!cxCell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLTopToolsSource, 126);
  const short dimension = cxCell->GetLowDimension();
  if (dimension != 1 && dimension != 2) return nullptr;
  if (!cxCell->HasUpwardPathToBody(cxBody)) return nullptr;
  ZYLTopToolsShellScan scan;
  cxCell->Up(ZYLCXTopology::ScanPath, ZYLCXTopology::ActionPathWithVeto, &scan,
             short{ZYLCXTopology::KindVolumeDomain}, short{2}, 0);
  for (int i = 0; i < scan.found; ++i) {
    ZYLCXShell* shell = scan.shells[i];
    if (!shell->HasUpwardPathToBody(cxBody)) continue;
    if (side) {
      if (dimension == 2) {
        short orientation = 2;
        shell->Owns(cell, &orientation);
        *side = orientation;
      } else if (scan.faces[i]) {
        *side = static_cast<ZYLCXEdge*>(cxCell)->GetSideOnFace(scan.faces[i]);
      }
    }
    return static_cast<ZYLShell*>(shell->GetDomainInterface());
  }
  return nullptr;
}

int ZYLTopTools::GetBnddFacesOnShell(ZYLCell* edge, ZYLShell* shell, ZYLBody* body, ZYLFace** faces, int capacity) {
  if (!edge || !shell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLTopToolsSource, 160);
  auto* cxEdge = dynamic_cast<ZYLCXCell*>(edge->GetImpl());
  auto* cxShell = dynamic_cast<ZYLCXShell*>(shell->GetImpl());
  if (!cxEdge || !cxShell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLTopToolsSource, 163);
  ZYLCXBody* cxBody = ZYLTopToolsBodyOf(body);
  if (cxBody && !cxBody->GetActiveBody()) cxBody->Activate();
  if (cxBody && cxEdge->GetActiveBody() != cxBody) return 0;
  ZYLCXScanGetBnddFacesOnShell scan;
  cxEdge->Up(ZYLCXTopology::ScanPath, ZYLCXTopology::ActionPathWithVeto, &scan, cxShell);
  const int found = scan.GetNumberFound();
  if (faces)
    for (int i = 0; i < found && i < capacity; ++i) faces[i] = static_cast<ZYLFace*>(scan.GetFace(i)->GetCellInterface());
  return found;
}
