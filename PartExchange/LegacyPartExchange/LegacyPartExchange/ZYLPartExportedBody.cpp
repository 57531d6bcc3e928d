/*
 * Lists the topology of a body as exchange elements. Each public listing hands a fill function to
 * Enumerate, which makes the list, asks Readable for the body and runs the fill under
 * ZYLPartExportedRun. Vertices, edges and faces come from cell walks over the extended object
 * (dimensions 0, 1 and 2), volumes from walks of dimension 3 over each domain, shells and wires
 * from the dimensions of the domains themselves. What is found is turned into an exchange handler,
 * appended when the conversion succeeds, and told its property support. The one state kept between
 * calls is the check result.
 */
#include "ZYLPartExportedBody.h"

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNObject.h"
#include "ZYLMetaClass.h"
#include "ZYLPartExportedEdge.h"
#include "ZYLPartExportedFace.h"
#include "ZYLPartExportedShell.h"
#include "ZYLPartExportedTopology.h"
#include "ZYLPartExportedTools.h"
#include "ZYLPartExportedVertex.h"
#include "ZYLPartExportedVolume.h"
#include "ZYLPartExportedWire.h"
#include "ZYLPartTrace.h"
#include "ZYLTopIterators.h"

#include <cmath>
#include <memory>

ZYLImplementClass(ZYLPartExportedBody, ZYLExtensionAdapter, ZYLDataExtension, "ZYLCXBody", "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangeSurfaceBody, ZYLPartExportedBody);

namespace {
constexpr const char* kBodyClass = "ZYLPartExportedBody";

// Cells and domains both pass through this upcast, so that the handler constructors below get the
// base they query for an exchange interface.
ZYLBaseUnknown* Unknown(ZYLTopology* iTopology) { return static_cast<ZYLBaseUnknown*>(iTopology); }
}  // namespace

ZYLPartExportedBody::ZYLPartExportedBody() {
  ZYLPartTracePrint(4, "*** PURIFY : CONSTRUCTOR ZYLPartExportedBody ***\n");
}

ZYLPartExportedBody::~ZYLPartExportedBody() {
  ZYLPartTracePrint(4, "*** PURIFY : DESTRUCTOR ZYLPartExportedBody ***\n");
}

ZYLBody* ZYLPartExportedBody::Readable() {
  ZYLBody* body = ZYLPartBodyOf(GetImpl(0));
  if (!body) return nullptr;
  // -1 stands for "not checked yet". The result is kept for the life of the extension, so a body
  // changed after the first enumeration is still judged by its first check.
  if (_check == -1) _check = body->Check();
  if (_check != 0) {
    ZYLPartTracePrint(2, "<E> Body Check : %d Errors found\n", _check);
    ZYLPartTracePrint(3, "    -> Body transcription cannot be done\n");
    return nullptr;
  }
  return body;
}

// Owns the list until the run has returned, then releases it to the caller. When Readable answers
// null the caller still gets a list object, an empty one, not a null pointer. GetCheckResult then
// tells the cases apart: -1 when there was no body to check, another nonzero value when the check
// refused it.
template <class List, class Fill>
List* ZYLPartExportedBody::Enumerate(const char* iOperation, Fill&& iFill) {
  auto result = std::make_unique<List>();
  ZYLPartExportedRun(iOperation, kBodyClass, 0, [&]() -> HRESULT {
    if (ZYLBody* body = Readable()) iFill(body, *result);
    return S_OK;
  });
  return result.release();
}

// Walks the cells of dimension 2 and settles the orientation of each face before listing it.
// Unlike the other listings, a face without its ZYLPartExportedFace extension is dropped, because
// the orientation could not be stored anywhere.
ZYLListValZYLIExchangeFace_var* ZYLPartExportedBody::EnumFaces() {
  return Enumerate<ZYLListValZYLIExchangeFace_var>("EnumFaces", [&](ZYLBody* body, auto& list) {
    const ZYLBaseUnknown_var self(GetImpl(0));
    ZYLPartCellWalk faces(GetImpl(0), 2);
    while (ZYLCell* cell = faces.Next()) {
      // 2 is a neutral start value: it stays when there is no iterator or no side is written, and
      // then the face is not inverted. Just the first bounded cell is asked; side -1 gives the
      // mark 1, any other value gives 0.
      short side = 2;
      {
        std::unique_ptr<ZYLBoundedCellsIterator> bounded(cell->CreateBoundedCellsIterator(body));
        if (bounded) bounded->Next(&side);
      }
      ZYLIExchangeFace_var face(Unknown(cell));
      auto* exported = ZYLPartExportedOf<ZYLPartExportedFace>(face);
      const ZYLKRNObject* object = ZYLKRNObject::FromInterface(cell);
      // An object that FromInterface cannot give counts as finite, so the infinite test drops a
      // face only when the flag can really be read.
      if (!exported || (object && object->GetInfinite())) continue;
      exported->SetInvertOrientation(side == -1 ? 1 : 0);
      exported->ReportProperties(self);
      list.Append(face);
    }
  });
}

// An edge whose handler exists but whose extension is of another class is still listed; it merely
// gets no property support. Vertices, volumes, shells and wires follow the same rule.
ZYLListValZYLIExchangeEdge_var* ZYLPartExportedBody::EnumEdges() {
  return Enumerate<ZYLListValZYLIExchangeEdge_var>("EnumEdges", [&](ZYLBody*, auto& list) {
    const ZYLBaseUnknown_var self(GetImpl(0));
    ZYLPartCellWalk edges(GetImpl(0), 1);
    while (ZYLCell* cell = edges.Next()) {
      ZYLIExchangeEdge_var edge(Unknown(cell));
      if (!edge) continue;
      list.Append(edge);
      if (auto* exported = ZYLPartExportedOf<ZYLPartExportedEdge>(edge)) exported->ReportProperties(self);
    }
  });
}

ZYLListValZYLIExchangeVertex_var* ZYLPartExportedBody::EnumVertices() {
  return Enumerate<ZYLListValZYLIExchangeVertex_var>("EnumVertices", [&](ZYLBody* body, auto& list) {
    const ZYLBaseUnknown_var self(GetImpl(0));
    ZYLGeoFactory* factory = body->GetFactory();
    // Without a factory the size is 0, no absolute coordinate is below it, and the vertex list
    // comes out empty.
    const double size = factory ? factory->GetModelSize() : 0.0;
    ZYLPartCellWalk vertices(GetImpl(0), 0);
    while (ZYLCell* cell = vertices.Next()) {
      ZYLMathPoint center(0, 0, 0);
      cell->EstimateCenter(center);
      // The comparison is strict and negated as a whole: with a size of 1000, a vertex at x = 999
      // is kept and one at x = 1000 is skipped. A coordinate that is not a number fails every
      // comparison and is skipped too.
      if (!(std::fabs(center.GetX()) < size && std::fabs(center.GetY()) < size && std::fabs(center.GetZ()) < size))
        continue;
      ZYLIExchangeVertex_var vertex(Unknown(cell));
      if (!vertex) continue;
      list.Append(vertex);
      if (auto* exported = ZYLPartExportedOf<ZYLPartExportedVertex>(vertex)) exported->ReportProperties(self);
    }
  });
}

// Goes domain by domain, numbered from 1, and walks the cells of dimension 3 in each. No test for
// duplicates is made here, so the list follows the walks as they come.
ZYLListValZYLIExchangeVolume_var* ZYLPartExportedBody::EnumVolumes() {
  return Enumerate<ZYLListValZYLIExchangeVolume_var>("EnumVolumes", [&](ZYLBody* body, auto& list) {
    const ZYLBaseUnknown_var self(GetImpl(0));
    const int n = body->GetNbDomains();
    ZYLPartTracePrint(2, "Nombre de Domaines dans le body: %d\n", n);
    for (int i = 1; i <= n; ++i) {
      ZYLPartCellWalk volumes(body->GetDomain(i), 3);
      while (ZYLCell* cell = volumes.Next()) {
        ZYLIExchangeVolume_var volume(Unknown(cell));
        if (!volume) continue;
        list.Append(volume);
        if (auto* exported = ZYLPartExportedOf<ZYLPartExportedVolume>(volume)) exported->ReportProperties(self);
      }
    }
    ZYLPartTracePrint(2, "Nombre de Volumes dans le body: %d\n", list.Size());
  });
}

ZYLListValZYLIExchangeShell_var* ZYLPartExportedBody::EnumShells() {
  return Enumerate<ZYLListValZYLIExchangeShell_var>("EnumShells", [&](ZYLBody* body, auto& list) {
    const ZYLBaseUnknown_var self(GetImpl(0));
    const int n = body->GetNbDomains();
    ZYLPartTracePrint(2, "Nombre de Domaines dans le body: %d\n", n);
    for (int i = 1; i <= n; ++i) {
      ZYLDomain* domain = body->GetDomain(i);
      // The pair (3, 2) selects domains of faces placed directly in space, as (3, 1) does for
      // wires in EnumWires. Only the body's own domains are looked at, so a shell that merely
      // bounds a volume is not searched for inside that volume.
      if (!domain || domain->GetHighDimension() != 3 || domain->GetLowDimension() != 2) continue;
      ZYLIExchangeShell_var shell(Unknown(domain));
      if (!shell) continue;
      list.Append(shell);
      if (auto* exported = ZYLPartExportedOf<ZYLPartExportedShell>(shell)) exported->ReportProperties(self);
    }
    ZYLPartTracePrint(2, "Nombre de Shells isol\xc3\xa9s dans le body: %d\n", list.Size());
  });
}

ZYLListValZYLIExchangeCurve_var* ZYLPartExportedBody::EnumWires() {
  return Enumerate<ZYLListValZYLIExchangeCurve_var>("EnumWires", [&](ZYLBody* body, auto& list) {
    const ZYLBaseUnknown_var self(GetImpl(0));
    for (int i = 1; i <= body->GetNbDomains(); ++i) {
      ZYLDomain* domain = body->GetDomain(i);
      if (!domain || domain->GetHighDimension() != 3 || domain->GetLowDimension() != 1) continue;
      // The domain must answer as a composite curve to be taken as a wire. The list holds the more
      // general curve handler, hence the second conversion when it is appended.
      ZYLIExchangeCompositeCurve_var wire(Unknown(domain));
      if (!wire) continue;
      list.Append(ZYLIExchangeCurve_var(wire.Get()));
      if (auto* exported = ZYLPartExportedOf<ZYLPartExportedWire>(wire)) exported->ReportProperties(self);
    }
  });
}
