// Bodies read back whatever the order their objects were created in: a
// square face and a wire of two edges, built edges first or loops and
// wires first, in today's layout and in the older one.
#include <gtest/gtest.h>

#include <vector>

#include "TestTopologyHelpers.h"
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNStream.h"
#include "ZYLKRNVersion.h"
#include "ZYLLine.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdVertex.h"

namespace {

// Builds a body from a square face and a two-edge wire, saves its container to a stream, loads it
// into a fresh factory and checks that the geometry survived. The builder creates the same objects
// in one of two orders, and the measuring code reduces a body to an area, edge lengths and end
// points that can be compared by index. Measurements of the built body, taken before saving, are
// the reference for both the first and the second reading. Each combination of creation order and
// layout version runs in its own factory.
template <class Impl, class Itf>
Impl* Behind(Itf* itf) {
  return dynamic_cast<Impl*>(itf->GetImpl());
}

// Selects when MakeDomains runs: after all vertices and edges exist, or before the first of them.
// The body and the plane come first either way.
enum class CreationOrder { EdgesFirst, DomainsFirst };

// A body holding a free shell of one face (the unit square of z = 0, its
// sides on p-lines, a loop anticlockwise) and a wire of two edges on lines
// from (0, 0, 2) to (3, 0, 2) to (3, 4, 2).
struct SquareAndWire {
  SquareAndWire(ZYLGeoFactoryKRN& factory, CreationOrder order) {
    ZYLBody* itf = factory.CreateBody();
    body = Behind<ZYLCXBody>(itf);
    // The plane's axes are x and y, so parameters (u, v) are the point (u, v, 0). That lets one
    // corners table feed both the vertices and the p-lines.
    plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    if (order == CreationOrder::DomainsFirst) MakeDomains(itf);
    const ZYLSurParam corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    ZYLCXVertex* square[4] = {};
    for (int i = 0; i < 4; ++i) square[i] = Vertex(factory, itf, ZYLMathPoint(corners[i].GetParamU(), corners[i].GetParamV(), 0));
    // The modulo closes the square: side 3 runs from corner 3 (0, 1) back to corner 0 (0, 0), and
    // neighbouring sides share a vertex.
    for (int i = 0; i < 4; ++i)
      sides[i] = Edge(factory, itf, factory.CreatePLine(plane, corners[i], corners[(i + 1) % 4]), square[i],
                      square[(i + 1) % 4]);
    const ZYLMathPoint path[3] = {{0, 0, 2}, {3, 0, 2}, {3, 4, 2}};
    ZYLCXVertex* ends[3] = {};
    for (int i = 0; i < 3; ++i) ends[i] = Vertex(factory, itf, path[i]);
    // Both legs use ends[1], which joins them at (3, 0, 2); their lengths are 3 and 4.
    for (int i = 0; i < 2; ++i)
      legs[i] = Edge(factory, itf, factory.CreateLine(path[i], path[i + 1]), ends[i], ends[i + 1]);
    // Exactly one of the two MakeDomains calls runs, and it must come before the lines below,
    // which dereference face, loop, shell and wire.
    if (order == CreationOrder::EdgesFirst) MakeDomains(itf);
    face->SetSurface(plane, 1);
    face->AddDomainImpl(loop);
    for (ZYLCXEdge* side : sides) loop->InsertEdgeImpl(side, 0, 1, 1);
    loop->Done();
    shell->AddCellImpl(face, 1);
    for (ZYLCXEdge* leg : legs) wire->InsertEdgeImpl(leg, 0, 1, 1);
    // Measure expects the shell as domain 1 and the wire as domain 2, so these two calls keep this
    // order.
    itf->AddDomain(shell->GetDomainInterface());
    itf->AddDomain(wire->GetDomainInterface());
  }
  void MakeDomains(ZYLBody* itf) {
    face = Behind<ZYLCXFace>(itf->CreateFace());
    loop = Behind<ZYLCXLoop>(itf->CreateLoop(1));
    shell = Behind<ZYLCXShell>(itf->CreateShell(3));
    wire = Behind<ZYLCXWire>(itf->CreateWire());
  }
  static ZYLCXVertex* Vertex(ZYLGeoFactoryKRN& factory, ZYLBody* itf, const ZYLMathPoint& at) {
    ZYLCXVertex* vertex = Behind<ZYLCXVertex>(itf->CreateVertex());
    vertex->SetPoint(factory.CreateCartesianPoint(at), 1);
    return vertex;
  }
  static ZYLCXEdge* Edge(ZYLGeoFactoryKRN& factory, ZYLBody* itf, ZYLCurve* curve, ZYLCXVertex* start,
                         ZYLCXVertex* end) {
    ZYLSimCurve* edgeCurve = factory.CreateSimCurve(curve);
    ZYLCXEdge* edge = Behind<ZYLCXEdge>(itf->CreateEdge());
    edge->SetStartVertex(start);
    edge->SetEndVertex(end);
    edge->SetCurve(edgeCurve, 1);
    // Both points are made on the same edgeCurve the edge was given, start at parameter 0 and end
    // at 1.
    edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(edgeCurve, ZYLCrvParam(0)),
                                       factory.CreatePointOnEdgeCurve(edgeCurve, ZYLCrvParam(1)));
    return edge;
  }

  // The struct deletes none of these objects; they are made through the factory and its body, so
  // the pointers are of use only while the factory lives.
  ZYLCXBody* body = nullptr;
  ZYLPlane* plane = nullptr;
  ZYLCXEdge* sides[4] = {};
  ZYLCXEdge* legs[2] = {};
  ZYLCXFace* face = nullptr;
  ZYLCXLoop* loop = nullptr;
  ZYLCXShell* shell = nullptr;
  ZYLCXWire* wire = nullptr;
};

// What a round trip must keep: the area of the face's loop, the length of
// each edge of the loop and of the wire, and the 3D points at the ends of
// every use, in ring order.
struct Measures {
  double area = 0;
  std::vector<double> lengths;
  std::vector<ZYLMathPoint> ends;
};

// Returns void because the fatal ASSERT macros need it. A failure leaves m partly filled and
// control returns to Measure, which carries on.
void EndsOf(const ZYLCXEdgeDomain* domain, Measures& m) {
  const int32_t n = static_cast<int32_t>(domain->GetNbCellUses());
  for (int32_t i = 0; i < n; ++i) {
    ZYLSubdBoundingEdge* use = domain->RetrieveEdge(i);
    ASSERT_NE(use, nullptr);
    // Start comes before end for each use, so a corner shared by two uses is recorded twice. The
    // loop gives 8 points and the wire 4.
    for (ZYLSubdBoundingVertex* end : {use->GetStartVertex(), use->GetEndVertex()}) {
      ZYLPointOnEdgeCurve* point = end ? end->ReturnPOEC() : nullptr;
      ASSERT_NE(point, nullptr) << "use " << i << " of " << domain->IsA();
      m.ends.push_back(point->GetMathPoint());
      ASSERT_NE(end->GetClass(), nullptr) << "use " << i << " of " << domain->IsA();
    }
    m.lengths.push_back(static_cast<ZYLCXEdge*>(use->GetClass())->CalcLength());
  }
}

Measures Measure(ZYLCXBody* body) {
  Measures m;
  body->Activate();
  // Domains and cells are numbered from 1 here, while RetrieveEdge in EndsOf counts from 0.
  EXPECT_EQ(body->GetNbDomains(), 2);
  auto* shell = dynamic_cast<ZYLCXShell*>(body->GetDomainImpl(1));
  auto* wire = dynamic_cast<ZYLCXWire*>(body->GetDomainImpl(2));
  // A function returning a value cannot use ASSERT, so the failure is recorded by hand and the
  // empty Measures returned.
  if (!shell || !wire || shell->GetNbFaces() != 1) {
    ADD_FAILURE() << "not the body written";
    return m;
  }
  ZYLCXCell* face = shell->GetCellImpl(1, nullptr);
  auto* loop = dynamic_cast<ZYLCXLoop*>(face->GetDomain(1)->GetImpl());
  // If CalcArea raises, the assignment is not reached and area stays 0.
  EXPECT_EQ(RaisedId([&] { m.area = loop->CalcArea(); }), 0u);
  EndsOf(loop, m);
  EndsOf(wire, m);
  return m;
}

void ExpectSame(const Measures& read, const Measures& written, const char* what) {
  EXPECT_NEAR(read.area, written.area, 1e-9) << what;
  // The sizes must match before the loop, which indexes both vectors by the position in read.
  ASSERT_EQ(read.lengths.size(), written.lengths.size()) << what;
  for (size_t i = 0; i < read.lengths.size(); ++i) EXPECT_NEAR(read.lengths[i], written.lengths[i], 1e-9) << what;
  ASSERT_EQ(read.ends.size(), written.ends.size()) << what;
  for (size_t i = 0; i < read.ends.size(); ++i)
    EXPECT_LT(read.ends[i].DistanceTo(written.ends[i]), 1e-9) << what << " end " << i;
}

// Returns the first body listed, or null if there is none; one body per container is enough, since
// the builder creates just one.
ZYLCXBody* BodyIn(ZYLKRNContainer& container) {
  std::vector<ZYLKRNObject*> objects;
  container.ListObjects(objects);
  for (ZYLKRNObject* object : objects)
    if (auto* body = dynamic_cast<ZYLCXBody*>(object)) return body;
  return nullptr;
}

TEST(StreamCreationOrder, BodiesRoundTripWhateverTheOrderOfCreation) {
  const int previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
  const struct {
    const char* what;
    CreationOrder order;
    // Null selects today's layout.
    ZYLKRNVersionDefinition* version;
  } rows[] = {
      {"edges first, today's layout", CreationOrder::EdgesFirst, nullptr},
      {"loops and wires first, today's layout", CreationOrder::DomainsFirst, nullptr},
      {"edges first, older layout", CreationOrder::EdgesFirst, ZYLKRNVersionDefinition::GetDefinition(3)},
      {"loops and wires first, older layout", CreationOrder::DomainsFirst, ZYLKRNVersionDefinition::GetDefinition(3)},
  };
  for (const auto& row : rows) {
    ZYLGeoFactoryKRN factory;
    SquareAndWire built(factory, row.order);
    const Measures written = Measure(built.body);
    // An absolute check on the reference: comparing readings with each other would also pass if
    // all of them had the same wrong area.
    EXPECT_NEAR(written.area, 1.0, 1e-9) << row.what;
    // The version has to be set before Save to affect the bytes written, and is put back to null
    // straight after.
    factory.GetContainer()->SetVersion(row.version);
    ZYLKRNStream out;
    factory.GetContainer()->Save(out);
    factory.GetContainer()->SetVersion(nullptr);
    ZYLKRNStream in(out.GetData(), out.GetSize());
    ZYLGeoFactoryKRN read;
    ASSERT_EQ(RaisedId([&] { read.GetContainer()->Load(in); }), 0u) << row.what;
    ZYLCXBody* body = BodyIn(*read.GetContainer());
    ASSERT_NE(body, nullptr) << row.what;
    ExpectSame(Measure(body), written, row.what);
    ZYLCXBody::CheckActivation();
    // Written again, read again: the same.
    ZYLKRNStream again;
    read.GetContainer()->Save(again);
    ZYLKRNStream back(again.GetData(), again.GetSize());
    ZYLGeoFactoryKRN second;
    ASSERT_EQ(RaisedId([&] { second.GetContainer()->Load(back); }), 0u) << row.what;
    // Compared with the built body again, not with the first reading, so small drifts cannot add
    // up unnoticed.
    ExpectSame(Measure(BodyIn(*second.GetContainer())), written, row.what);
    // The rings are emptied while the factory is still alive; SquareAndWire has no destructor that
    // would do it.
    built.loop->ClearRing();
    built.wire->ClearRing();
  }
  ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previousCheck);
}

}  // namespace
