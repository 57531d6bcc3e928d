// The inventories of the concrete topology objects (ZYLKetchup.h): one
// line per object, or Create and Link on a client that builds its own
// picture.
#include <string>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLEdgeCurve.h"
#include "ZYLKRNOutput.h"
#include "ZYLKetchup.h"
#include "ZYLPoint.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdVolume.h"

namespace {

// Before and after a body's inventory written without client.
constexpr const char* ZYLCXInventoryFrame =
    "+--------------------------------------------------------------------------";

// A null prefix becomes an empty text, because adding a null pointer to a std::string or printing
// it with %s is undefined.
const char* ZYLCXInventoryPrefix(const char* prefix) { return prefix ? prefix : ""; }

// " indent prefix" as every line but the body's starts.
std::string ZYLCXInventoryStart(int level, const char* prefix) {
  // The parts go from left to right: one blank, the indent of the level, then the prefix. With the
  // prefix "Start  ", a vertex line has that word after its indent and before "Vertex".
  return " " + KetchupIndent(level) + ZYLCXInventoryPrefix(prefix);
}

// tag and use-count group of an object.
std::string ZYLCXInventoryTag(const ZYLCXTopology* object) {
  // The use-count group follows the tag directly; a blank between them would have to come from
  // KetchupUseCount.
  return std::to_string(object->GetPersistentTag()) + KetchupUseCount(object->GetUseCount());
}

}  // namespace

// The default writes nothing, so a class without its own Inventory is passed over silently.
void ZYLCXTopology::Inventory(int, const char*) {}

void ZYLCXBody::Inventory(int level, const char* prefix) {
  // Taken once, before the children are visited, so that the opening and closing frame lines come
  // together or not at all. A client that is set but does not build gets the inventory lines
  // without the frame.
  const bool framed = !KetchupServer::client;
  ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
  if (framed) out << ZYLCXInventoryFrame << "\n";
  // The choice made by the other objects too: a building client is told of the object, otherwise a
  // text line is dumped. The body creates itself before its domains so that it is known when they
  // are linked to it.
  if (KetchupServer::Builds())
    KetchupServer::CreateOn(this);
  else
    KetchupServer::DumpInventoryLine(this, KetchupFormat(" %sBody %s NbDomain=%d status=%s",
                                                         ZYLCXInventoryPrefix(prefix),
                                                         ZYLCXInventoryTag(this).c_str(), GetNbDomains(),
                                                         IsActive() ? "actif" : "passif"));
  for (int32_t i = 0; i < _domains.Size(); ++i)
    if (ZYLCXDomain* domain = _domains[i]) {
      // Domains are written at the body's own level, not one deeper. The link comes after the
      // domain's inventory, when the domain has had its turn to be created, and it is made in both
      // modes. Empty slots of the list are skipped.
      domain->Inventory(level, "");
      KetchupServer::LinkChild(this, domain, KetchupServer::SensUnknown);
    }
  if (framed) out << ZYLCXInventoryFrame << "\n";
}

void ZYLCXLump::Inventory(int level, const char* prefix) {
  if (KetchupServer::Builds())
    KetchupServer::CreateOn(this);
  else
    KetchupServer::DumpInventoryLine(
        this, ZYLCXInventoryStart(level, prefix) + KetchupFormat("Lump %s %s NbVolume=%d",
                                                                 ZYLCXInventoryTag(this).c_str(),
                                                                 KetchupLOC(GetLocation()).c_str(), GetNbVolumes()));
  // Ranks start at 1 and include the count itself, unlike the body's list of domains, which starts
  // at 0.
  for (int32_t rank = 1; rank <= GetNbVolumes(); ++rank)
    if (ZYLCXCell* volume = GetCell(rank)) {
      volume->Inventory(level + 1, "");
      KetchupServer::LinkChild(this, volume, KetchupServer::SensDirect);
    }
}

void ZYLCXShell::Inventory(int level, const char* prefix) {
  if (KetchupServer::Builds())
    KetchupServer::CreateOn(this);
  else
    KetchupServer::DumpInventoryLine(
        this, ZYLCXInventoryStart(level, prefix) +
                  KetchupFormat(" %s/Federator SubdExplicitShell %s %s NbFace=%d", KetchupBORI(GetOriVsFederator()).c_str(),
                                ZYLCXInventoryTag(this).c_str(), KetchupLOC(GetLocation()).c_str(), GetNbFaces()));
  for (int32_t rank = 1; rank <= GetNbFaces(); ++rank) {
    // 2 is the value kept if GetCell does not write an orientation. Setting it inside the loop
    // stops the value of one face from passing to the next.
    short orientation = 2;
    ZYLCXCell* cell = GetCell(rank, &orientation);
    ZYLCXFace* face = cell ? cell->CastToFace() : nullptr;
    // A rank without a face is skipped but still counts: if rank 2 holds none, the line after
    // "[1]" starts with "[3]", so the numbers remain valid ranks for GetCell.
    if (!face) continue;
    // The line comes from the bounding face, which is given the rank and the orientation as
    // prefix. A face without one gets no line here, yet it is still linked to the shell below.
    if (ZYLSubdBoundingFace* bounding = face->GetSubdFace())
      bounding->Inventory(level + 1, KetchupFormat("[%d] %s/Shell ", rank, KetchupORI(orientation).c_str()).c_str());
    KetchupServer::LinkChild(this, face, KetchupServer::SensOf(orientation));
  }
}

void ZYLCXVolume::Inventory(int level, const char* prefix) {
  short orientation = 2;
  // GetGeometry fills orientation through the pointer, so it must run before either branch uses
  // that value.
  ZYLGeometry* geometry = GetGeometry(&orientation);
  if (KetchupServer::Builds()) {
    KetchupServer::CreateOn(this);
    KetchupServer::AttachGeometry(this, geometry, KetchupServer::SensOf(orientation));
  } else {
    KetchupServer::DumpInventoryLine(
        this, ZYLCXInventoryStart(level, prefix) + KetchupFormat("Volume %s %s", ZYLCXInventoryTag(this).c_str(),
                                                                 KetchupGeometry(geometry, orientation).c_str()));
  }
  // Done in both modes and at the volume's own level. A volume without subdivision ends with its
  // own line.
  if (ZYLSubdVolume* subdivision = GetSubdVolume()) subdivision->Inventory(level, "");
}

void ZYLCXFace::Inventory(int level, const char* prefix) {
  // A client that builds is given the face by its bounding face.
  if (KetchupServer::Builds()) return;
  // At level 0 the work goes to the bounding face at level 1; at any other level the face writes
  // its own line. The level test matters: a call that comes back with level 1 or more is not sent
  // to the bounding face again.
  ZYLSubdFaceSurface* bounding = GetSubdFace();
  if (level == 0 && bounding)
    bounding->Inventory(1, prefix);
  else
    InventoryLine(level, prefix);
}

void ZYLCXFace::InventoryLine(int level, const char* prefix) {
  // Tested again because this method can be called without going through Inventory.
  if (KetchupServer::Builds()) return;
  short orientation = 2;
  ZYLGeometry* geometry = GetGeometry(&orientation);
  // Two orientations appear on the line: the one before "/Surface" is from GetGeometryOrientation,
  // the other goes with the geometry text and is from GetGeometry.
  KetchupServer::DumpInventoryLine(
      this, ZYLCXInventoryStart(level, prefix) +
                KetchupFormat("Face %s %s/Surface %s", ZYLCXInventoryTag(this).c_str(),
                              KetchupORI(GetGeometryOrientation()).c_str(), KetchupGeometry(geometry, orientation).c_str()));
}

void ZYLCXEdgeDomain::Inventory(int level, const char* prefix) {
  ZYLCXLoop* loop = CastToLoop();
  if (KetchupServer::Builds()) {
    // CreateOn is given the loop or the wire itself and not this, so that it sees the derived
    // type. A domain that is neither creates nothing, whereas in text mode whatever is not a loop
    // is written as a wire.
    if (loop)
      KetchupServer::CreateOn(loop);
    else if (ZYLCXWire* wire = CastToWire())
      KetchupServer::CreateOn(wire);
  } else if (loop) {
    KetchupServer::DumpInventoryLine(
        this, ZYLCXInventoryStart(level, prefix) +
                  KetchupFormat(" %s/Face Loop %s  %s NbEdge=%d", KetchupORI(loop->GetOriVsFace()).c_str(),
                                ZYLCXInventoryTag(this).c_str(), KetchupLOC(GetLocation()).c_str(), GetNbRingUses()));
  } else {
    KetchupServer::DumpInventoryLine(this, ZYLCXInventoryStart(level, prefix) +
                                               KetchupFormat("Wire %s %s", ZYLCXInventoryTag(this).c_str(),
                                                             KetchupLOC(GetLocation()).c_str()));
  }
  // The first edge alone is called from here, in both modes, and no link is made at this place. An
  // empty domain has no first edge and ends with its own line.
  if (ZYLSubdBoundingEdge* first = GetFirstEdge()) first->Inventory(level + 1, "");
}

void ZYLCXEdge::Inventory(int level, const char* prefix) {
  // The sense belongs to the edge's curve and the orientation to its geometry. They are read apart
  // and must not be exchanged: a building client is given the curve with its sense, and the
  // geometry appears in the text line alone.
  short sense = 2;
  ZYLEdgeCurve* curve = GetCurve(&sense);
  short orientation = 2;
  ZYLGeometry* geometry = GetGeometry(&orientation);
  if (KetchupServer::Builds()) {
    KetchupServer::CreateOn(this);
    KetchupServer::AttachGeometry(this, curve, KetchupServer::SensOf(sense));
    // The array is passed on when it has entries. The client is used without a null test, so
    // Builds() must not be true while no client is set.
    if (GetSubdEdgesCount() > 0) KetchupServer::client->topoArray(GetSubdEdges());
  } else {
    // Without a curve the text is empty and KetchupObject is not called, so the line shows two
    // blanks in a row at that place.
    const std::string curveText =
        curve ? KetchupORI(sense) + "/" + KetchupObject(curve) : std::string();
    KetchupServer::DumpInventoryLine(
        this, ZYLCXInventoryStart(level, prefix) + KetchupFormat("Edge %s %s %s", ZYLCXInventoryTag(this).c_str(),
                                                                 curveText.c_str(),
                                                                 KetchupGeometry(geometry, orientation).c_str()));
  }
  if (ZYLCXVertex* start = GetStartVertex()) {
    // "Start  " and "Ending " both have seven characters, which keeps the two vertex lines
    // aligned. The ends are not compared, so an edge that starts and ends at the same vertex lists
    // and links it twice.
    start->Inventory(level + 1, "Start  ");
    KetchupServer::LinkChild(this, start, KetchupServer::SensUnknown);
  }
  if (ZYLCXVertex* end = GetEndVertex()) {
    end->Inventory(level + 1, "Ending ");
    KetchupServer::LinkChild(this, end, KetchupServer::SensUnknown);
  }
}

void ZYLCXVertex::Inventory(int level, const char* prefix) {
  ZYLPoint* point = GetPoint();
  short orientation = 2;
  ZYLGeometry* geometry = GetGeometry(&orientation);
  if (KetchupServer::Builds()) {
    KetchupServer::CreateOn(this);
    // A point has no direction, hence the unknown sense. The geometry read above serves the text
    // line and is not passed to the client.
    KetchupServer::AttachGeometry(this, point, KetchupServer::SensUnknown);
    if (GetSubdVerticesCount() > 0) KetchupServer::client->topoArray(GetSubdVertices());
    return;
  }
  KetchupServer::DumpInventoryLine(
      this, ZYLCXInventoryStart(level, prefix) + KetchupFormat("Vertex %s %s %s", ZYLCXInventoryTag(this).c_str(),
                                                               KetchupObject(point).c_str(),
                                                               KetchupGeometry(geometry, orientation).c_str()));
}

namespace {

// A vertex in face or in volume: its line, then its vertex.
template <class Domain>
void ZYLCXInventoryVertexDomain(Domain* domain, const char* word, int level, const char* prefix) {
  // Domain is a template parameter so that CreateOn and LinkChild receive the concrete class and
  // not a common base.
  if (KetchupServer::Builds())
    KetchupServer::CreateOn(domain);
  else
    KetchupServer::DumpInventoryLine(
        domain, ZYLCXInventoryStart(level, prefix) + word + " " + ZYLCXInventoryTag(domain));
  // Without a vertex the domain's own line stands alone. Otherwise the vertex is inventoried one
  // level deeper before it is linked.
  if (ZYLCXVertex* vertex = domain->GetVertex()) {
    vertex->Inventory(level + 1, "");
    KetchupServer::LinkChild(domain, vertex, KetchupServer::SensDirect);
  }
}

}  // namespace

void ZYLCXVertexInFace::Inventory(int level, const char* prefix) {
  ZYLCXInventoryVertexDomain(this, "VertexInFace", level, prefix);
}

void ZYLCXVertexInVolume::Inventory(int level, const char* prefix) {
  ZYLCXInventoryVertexDomain(this, "VertexInVolume", level, prefix);
}
