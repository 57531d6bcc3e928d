/*
 * Finds the shell of a body that holds a cell, and counts the faces of a shell around an edge. For
 * a face, the shell is read from its two sides when the body is active and reachable from it, and
 * otherwise searched through the body's domains. Edges and vertices have no shell of their own:
 * the common-shell helper calls GetShell again on the cells they bound until it reaches faces. The
 * face count instead climbs from the edge with a scan object, after the shell has been activated
 * in the body.
 */
#include "ZYLTopTools.h"

#include <memory>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXScanner.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLTopIterators.h"
#include "ZYLTopologyErrors.h"

namespace {

constexpr const char* ZYLTopToolsSource = "VorIrezuverovoZivuvar\\Topology.m\\src\\ZYLTopTools";

ZYLCXBody* ZYLTopToolsBodyOf(ZYLBody* body) { return body ? dynamic_cast<ZYLCXBody*>(body->GetImpl()) : nullptr; }

}  // namespace

// The shell shared by the cells that cell bounds in body (each asked
// without orientation); a second, different shell, or a cell on none once
// one was found, raises 0x20006 at line. Null when cell bounds nothing.
static ZYLShell* ZYLTopToolsCommonShell(ZYLBody* body, ZYLCell* cell, int line) {
  // The iterator is owned here and freed on the raise below as well. For a vertex the recursion
  // goes through its edges and then their faces, so the shells compared come from faces in the
  // end.
  std::unique_ptr<ZYLBoundedCellsIterator> bounded(cell->CreateBoundedCellsIterator(body));
  if (!bounded) return nullptr;
  ZYLShell* answer = nullptr;
  bool found = false;
  while (ZYLCell* upper = bounded->Next()) {
    ZYLShell* shell = ZYLTopTools::GetShell(body, upper, nullptr);
    // Cells without a shell are accepted only ahead of the first shell: null, S, S answers S,
    // while S, null raises.
    if (found && shell != answer) ZYLTopObjInternalRaise(ZYLTopErrNonManifold, ZYLTopToolsSource, line);
    if (shell) found = true;
    answer = shell;
  }
  return answer;
}

ZYLShell* ZYLTopTools::GetShell(ZYLBody* body, ZYLCell* cell, short* orientation) {
  // Cleared before the first return, so a caller with a null body still reads 0.
  if (orientation) *orientation = 0;
  if (!body) return nullptr;
  if (!cell) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopToolsSource, 48);
  ZYLCXBody* cxBody = ZYLTopToolsBodyOf(body);
  auto* cxCell = dynamic_cast<ZYLCXCell*>(cell->GetImpl());
  if (!cxBody || !cxCell) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopToolsSource, 54);
  const short dimension = cxCell->GetLowDimension();
  // The links from a face to its shells are used only if the body is its own active body and the
  // cell leads up to it; otherwise the slower search through the domains below is taken.
  if (cxBody->GetActiveBody() == cxBody && cxCell->HasUpwardPathToBody(cxBody)) {
    if (dimension == 0 || dimension == 1) return ZYLTopToolsCommonShell(body, cell, 96);
    if (dimension == 3) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopToolsSource, 64);
    if (dimension == 2) {
      auto* face = static_cast<ZYLCXFace*>(cxCell);
      ZYLCXShell* left = face->GetShell(1);
      ZYLCXShell* right = face->GetShell(-1);
      // A shell on both sides leaves no single answer, so it raises; one side alone gives
      // orientation 1 for the left and -1 for the right.
      if (left && right) ZYLTopObjInternalRaise(ZYLTopErrNonManifold, ZYLTopToolsSource, 72);
      if (!left && !right) return nullptr;
      if (orientation) *orientation = left ? 1 : -1;
      return static_cast<ZYLShell*>((left ? left : right)->GetDomainInterface());
    }
  }
  if (dimension > 2) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopToolsSource, 172);
  if (dimension == 2) {
    for (int i = 1; i <= body->GetNbDomains(); ++i) {
      ZYLDomain* domain = body->GetDomain(i);
      if (!domain) continue;
      // A volume domain is not a shell itself, so its cells are opened and their boundary domains
      // asked whether they own the face. Domain and cell indices start at 1. The search stops at
      // the first owner.
      if (domain->GetLowDimension() == 3) {
        for (int v = 1; v <= domain->GetNbCellUses(); ++v) {
          ZYLCell* volume = domain->GetCell(v, nullptr);
          for (int k = 1; volume && k <= volume->GetNbDomains(); ++k) {
            ZYLDomain* boundary = volume->GetDomain(k);
            auto* cxBoundary = boundary ? dynamic_cast<ZYLCXDomain*>(boundary->GetImpl()) : nullptr;
            short used = 2;
            if (cxBoundary && cxBoundary->Owns(cell, &used)) {
              if (orientation) *orientation = used;
              return static_cast<ZYLShell*>(boundary);
            }
          }
        }
      } else if (domain->GetLowDimension() == 2) {
        // A domain of dimension 2 belongs directly to the body and can itself be the shell, so it
        // is asked without going down a level.
        auto* cxDomain = dynamic_cast<ZYLCXDomain*>(domain->GetImpl());
        short used = 2;
        if (cxDomain && cxDomain->Owns(cell, &used)) {
          if (orientation) *orientation = used;
          return static_cast<ZYLShell*>(domain);
        }
      }
    }
    return nullptr;
  }
  ZYLShell* shell = ZYLTopToolsCommonShell(body, cell, 162);
  // Set after the helper returns, since it asks for shells without orientation and has none to
  // give.
  if (orientation) *orientation = 2;
  return shell;
}

int ZYLTopTools::GetBnddFacesOnShell(ZYLCell* edge, ZYLShell* shell, ZYLBody* body, ZYLFace** faces, int capacity) {
  // Clearing comes before the checks, so the array holds nulls even when one of them raises or the
  // answer is 0.
  if (faces)
    for (int i = 0; i < capacity; ++i) faces[i] = nullptr;
  if (!edge || !shell) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopToolsSource, 160);
  auto* cxEdge = dynamic_cast<ZYLCXCell*>(edge->GetImpl());
  auto* cxShell = dynamic_cast<ZYLCXShell*>(shell->GetImpl());
  if (!cxEdge || !cxShell) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopToolsSource, 163);
  ZYLCXBody* cxBody = ZYLTopToolsBodyOf(body);
  // The shell is activated before the edge is tested, so that test sees the state the activation
  // leaves. With a null body both steps are skipped and the scan runs on the cells as they are.
  if (cxBody && cxShell->GetActiveBody() != cxBody) cxShell->Activate(cxBody, 1);
  if (cxBody && cxEdge->GetActiveBody() != cxBody) return 0;
  ZYLCXScanGetBnddFacesOnShell scan;
  cxEdge->Up(ZYLCXTopology::ScanPath, ZYLCXTopology::ActionPathWithVeto, &scan, cxShell);
  const int found = scan.GetNumberFound();
  if (faces)
    for (int i = 0; i < found && i < capacity; ++i) faces[i] = static_cast<ZYLFace*>(scan.GetFace(i)->GetCellInterface());
  // May exceed capacity: with room for 1 and 2 faces found, one is written and 2 is returned, so
  // callers must bound their own reading.
  return found;
}
