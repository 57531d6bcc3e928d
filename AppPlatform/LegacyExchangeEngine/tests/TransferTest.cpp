// Transfer of neutral models made through the exchange engine's objects,
// as the importers make them: a box and a cylinder beside Open CASCADE's
// sewing of the same faces into a solid (volume, counts, validity through
// the converter), and a box with one face whose p-curves lie on two C2
// pieces (that face listed, the rest transferred as an open shell, nothing
// else left in the factory).
#include <gtest/gtest.h>

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include <array>
#include <cmath>

#include "ZYLBody.h"
#include "ZYLCylinder.h"
#include "ZYLDXKZEngine.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"

namespace {

// A surface source that hands out pieces made beforehand.
class GivenPieces : public ZYLDXKZSurfaceSource {
 public:
  explicit GivenPieces(std::vector<ZYLSurface*> pieces) : _pieces(std::move(pieces)) {}
  void CreateC2(std::vector<ZYLSurface*>& pieces, int& nU, int& nV) override {
    pieces = _pieces, nU = static_cast<int>(_pieces.size()), nV = 1;
  }

 private:
  std::vector<ZYLSurface*> _pieces;
};

struct Measures {
  double volume = 0;
  int faces = 0, edges = 0, vertices = 0;
  bool valid = false;
};

Measures Measure(const TopoDS_Shape& shape) {
  Measures m;
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props);
  m.volume = props.Mass();
  TopTools_IndexedMapOfShape f, e, v;
  TopExp::MapShapes(shape, TopAbs_FACE, f);
  TopExp::MapShapes(shape, TopAbs_EDGE, e);
  TopExp::MapShapes(shape, TopAbs_VERTEX, v);
  m.faces = f.Extent(), m.edges = e.Extent(), m.vertices = v.Extent();
  m.valid = BRepCheck_Analyzer(shape).IsValid();
  return m;
}

// The peer: the primitive's faces copied apart, sewn, made a solid.
Measures SewnPeer(const TopoDS_Shape& primitive) {
  BRepBuilderAPI_Sewing sewing(1e-6);
  for (TopExp_Explorer x(primitive, TopAbs_FACE); x.More(); x.Next())
    sewing.Add(BRepBuilderAPI_Copy(x.Current()).Shape());
  sewing.Perform();
  TopoDS_Shell shell;
  for (TopExp_Explorer x(sewing.SewedShape(), TopAbs_SHELL); x.More(); x.Next()) shell = TopoDS::Shell(x.Current());
  BRepBuilderAPI_MakeSolid solid(shell);
  return Measure(solid.Solid());
}

class TransferTest : public ::testing::Test {
 protected:
  ZYLGeoFactoryKRN factory;
  ZYLDXKZEngine engine{&factory, 0.001, 0.1};
  std::vector<std::unique_ptr<GivenPieces>> sources;

  ZYLDXKZSurface* Surface(std::vector<ZYLSurface*> pieces) {
    sources.push_back(std::make_unique<GivenPieces>(std::move(pieces)));
    return new ZYLDXKZSurface(sources.back().get(), &engine, 0);
  }
  // The edge of an identifier, made once (as the importers do with Find).
  ZYLDXKZEdge* Edge(ZYLMMMId id) {
    if (ZYLMMMObject* found = engine.Find(id)) return static_cast<ZYLDXKZEdge*>(found);
    return new ZYLDXKZEdge(&engine, id);
  }
  void Use(ZYLDXKZLoop* loop, ZYLMMMId edgeId, ZYLPCurve* pcurve) {
    Use(loop, edgeId, std::vector<ZYLPCurve*>{pcurve});
  }
  void Use(ZYLDXKZLoop* loop, ZYLMMMId edgeId, const std::vector<ZYLPCurve*>& pcurves) {
    ZYLDXKZEdge* edge = Edge(edgeId);
    loop->AddEdge(edge, 1);
    edge->AddPCurve(new ZYLDXKZPCurve(pcurves, &engine, 0, 0), 1);
  }
  size_t Objects() const { return factory.GetContainer()->GetObjectCount(); }

  // The box [0, a] x [0, b] x [0, c], each face a plane over the unit
  // square of its (U, V); splitFace (0 .. 5) has its surface cut in two
  // pieces along U, its edges' p-curves on the half they lie on.
  // reversedFace (0 .. 5) has its plane's normal inward and the sense -1;
  // chainedFace has its first edge's p-curve in two halves, listed second
  // half first.
  ZYLDXKZShell* Box(double a, double b, double c, int splitFace = -1, int reversedFace = -1, int chainedFace = -1) {
    const auto corner = [&](int i) { return ZYLMathPoint(i & 1 ? a : 0, i & 2 ? b : 0, i & 4 ? c : 0); };
    const int quads[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    const ZYLMathPoint center(a / 2, b / 2, c / 2);
    auto* shell = new ZYLDXKZShell(&engine, 1);
    for (int f = 0; f < 6; ++f) {
      std::array<int, 4> q = {quads[f][0], quads[f][1], quads[f][2], quads[f][3]};
      ZYLMathVector U = corner(q[1]) - corner(q[0]), V = corner(q[3]) - corner(q[0]);
      if (((U ^ V) * (corner(q[0]) - center) < 0) != (f == reversedFace)) std::swap(q[1], q[3]), std::swap(U, V);
      const ZYLSurParam uv[4] = {ZYLSurParam(0, 0), ZYLSurParam(1, 0), ZYLSurParam(1, 1), ZYLSurParam(0, 1)};
      ZYLPlane* plane = factory.CreatePlane(corner(q[0]), U, V, ZYLSurLimits(0, 0, 1, 1));
      std::vector<ZYLSurface*> pieces = {plane};
      ZYLPlane* right = nullptr;
      if (f == splitFace) {
        plane->SetLimits(ZYLSurLimits(0, 0, 0.5, 1));
        right = factory.CreatePlane(corner(q[0]), U, V, ZYLSurLimits(0.5, 0, 1, 1));
        pieces.push_back(right);
      }
      auto* face = new ZYLDXKZFace(ZYLBaseUnknown_var(), &engine, 10 + f);
      face->SetSurface(Surface(pieces), f == reversedFace ? -1 : 1);
      auto* loop = new ZYLDXKZLoop(ZYLBaseUnknown_var(), &engine, face, 20 + f);
      for (int k = 0; k < 4; ++k) {
        const int from = q[k], to = q[(k + 1) % 4];
        // On a split face the edges at U = 1 and V = 0 go on the right half.
        ZYLPlane* on = right && (k == 0 || k == 1) ? right : plane;
        const ZYLMMMId id = 100 + std::min(from, to) * 8 + std::max(from, to);
        const ZYLSurParam& p = uv[k];
        const ZYLSurParam& q = uv[(k + 1) % 4];
        if (f == chainedFace && k == 0) {
          const ZYLSurParam mid((p.GetParamU() + q.GetParamU()) / 2, (p.GetParamV() + q.GetParamV()) / 2);
          Use(loop, id, std::vector<ZYLPCurve*>{factory.CreatePLine(on, mid, q), factory.CreatePLine(on, p, mid)});
        } else {
          Use(loop, id, factory.CreatePLine(on, p, q));
        }
      }
      face->AddLoop(loop);
      shell->AddFace(face, 1);
    }
    return shell;
  }

  // The cylinder of radius r and height h about z: a lateral face with a
  // seam and two discs.
  ZYLDXKZVolume* Cylinder(double r, double h) {
    const double turn = 2 * M_PI;
    ZYLCylinder* side = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                               ZYLMathVector(0, 1, 0), r, ZYLSurLimits(0, 0, turn, h));
    ZYLPlane* bottom = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, -1, 0),
                                           ZYLSurLimits(-r, -r, r, r));
    ZYLPlane* top = factory.CreatePlane(ZYLMathPoint(0, 0, h), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                        ZYLSurLimits(-r, -r, r, r));
    auto* shell = new ZYLDXKZShell(&engine, 1);
    const auto face = [&](ZYLSurface* s, ZYLMMMId id) {
      auto* f = new ZYLDXKZFace(ZYLBaseUnknown_var(), &engine, id);
      f->SetSurface(Surface({s}), 1);
      auto* loop = new ZYLDXKZLoop(ZYLBaseUnknown_var(), &engine, f, id + 100);
      f->AddLoop(loop);
      shell->AddFace(f, 1);
      return loop;
    };
    ZYLDXKZLoop* lateral = face(side, 10);
    Use(lateral, 1001, factory.CreatePLine(side, ZYLSurParam(0, 0), ZYLSurParam(turn, 0)));
    Use(lateral, 1003, factory.CreatePLine(side, ZYLSurParam(turn, 0), ZYLSurParam(turn, h)));
    Use(lateral, 1002, factory.CreatePLine(side, ZYLSurParam(turn, h), ZYLSurParam(0, h)));
    Use(lateral, 1003, factory.CreatePLine(side, ZYLSurParam(0, h), ZYLSurParam(0, 0)));
    Use(face(bottom, 11), 1001, factory.CreatePCircle(bottom, ZYLSurParam(0, 0), r, ZYLCrvLimits(0, turn)));
    Use(face(top, 12), 1002, factory.CreatePCircle(top, ZYLSurParam(0, 0), r, ZYLCrvLimits(0, turn)));
    auto* volume = new ZYLDXKZVolume(&engine, 2);
    volume->AddShell(shell);
    return volume;
  }

  void ExpectLikePeer(ZYLBody* body, const TopoDS_Shape& primitive) {
    std::vector<ZYLMMMObject*> objects, geometries;
    std::vector<std::string> errors;
    engine.GetUnsuccessfullObjects(objects, errors, geometries);
    for (const std::string& e : errors) ADD_FAILURE() << e;
    ASSERT_NE(body, nullptr);
    ZYLOccShapeConverter converter(&factory);
    const Measures ours = Measure(converter.ToShape(body));
    const Measures peer = SewnPeer(primitive);
    EXPECT_NEAR(ours.volume, peer.volume, 1e-6 * peer.volume);
    EXPECT_EQ(ours.faces, peer.faces);
    EXPECT_EQ(ours.edges, peer.edges);
    EXPECT_EQ(ours.vertices, peer.vertices);
    EXPECT_TRUE(ours.valid);
    EXPECT_TRUE(peer.valid);
  }
};

}  // namespace

TEST_F(TransferTest, BoxBecomesTheSolidSewingMakes) {
  ZYLBody* body = engine.Transfer(Box(2, 3, 4));
  ExpectLikePeer(body, BRepPrimAPI_MakeBox(2, 3, 4).Shape());
}

TEST_F(TransferTest, FaceAgainstItsSurfaceKeepsTheSolid) {
  ExpectLikePeer(engine.Transfer(Box(2, 3, 4, -1, 3)), BRepPrimAPI_MakeBox(2, 3, 4).Shape());
}

TEST_F(TransferTest, EdgeInTwoPiecesIsJoined) {
  ExpectLikePeer(engine.Transfer(Box(2, 3, 4, -1, -1, 1)), BRepPrimAPI_MakeBox(2, 3, 4).Shape());
}

TEST_F(TransferTest, CylinderBecomesTheSolidSewingMakes) {
  ZYLBody* body = engine.Transfer(Cylinder(3, 5));
  ExpectLikePeer(body, BRepPrimAPI_MakeCylinder(3, 5).Shape());
}

TEST_F(TransferTest, FaceOnTwoPiecesIsListedAndTheRestTransferred) {
  ZYLDXKZShell* shell = Box(2, 3, 4, 2);
  const size_t before = Objects();
  ZYLBody* body = engine.Transfer(shell);
  ASSERT_NE(body, nullptr);
  std::vector<ZYLMMMObject*> objects, geometries;
  std::vector<std::string> errors;
  ASSERT_EQ(engine.GetUnsuccessfullObjects(objects, errors, geometries), 1);
  EXPECT_EQ(objects[0]->GetId(), 12);
  EXPECT_EQ(errors[0], "face on several C2 pieces");
  ZYLOccShapeConverter converter(&factory);
  const Measures open = Measure(converter.ToShape(body));
  EXPECT_EQ(open.faces, 5);
  EXPECT_EQ(open.edges, 12);
  EXPECT_EQ(open.vertices, 8);
  // Removing the body leaves the factory as it was.
  factory.Remove(body);
  EXPECT_EQ(Objects(), before);
}

TEST_F(TransferTest, FaceWithAHoleKeepsItsHole) {
  // The square [0, 4]^2 less [1, 2] x [1, 3], its loops given hole first
  // and each walked the wrong way round, on a plane of either sense: one
  // face of area 14 bounded by both loops, valid to the peer's analyzer.
  for (const short sense : {short{1}, short{-1}}) {
    SCOPED_TRACE(sense);
    ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                          ZYLSurLimits(0, 0, 4, 4));
    auto* face = new ZYLDXKZFace(ZYLBaseUnknown_var(), &engine, 50);
    face->SetSurface(Surface({plane}), sense);
    const auto square = [&](ZYLMMMId first, double u0, double v0, double u1, double v1) {
      auto* loop = new ZYLDXKZLoop(ZYLBaseUnknown_var(), &engine, face, first);
      const ZYLSurParam c[4] = {ZYLSurParam(u0, v0), ZYLSurParam(u0, v1), ZYLSurParam(u1, v1), ZYLSurParam(u1, v0)};
      for (int k = 0; k < 4; ++k) Use(loop, first + 1 + k, factory.CreatePLine(plane, c[k], c[(k + 1) % 4]));
      face->AddLoop(loop);
    };
    square(60, 1, 1, 2, 3);
    square(70, 0, 0, 4, 4);
    ZYLBody* body = engine.Transfer(face);
    std::vector<ZYLMMMObject*> objects, geometries;
    std::vector<std::string> errors;
    EXPECT_EQ(engine.GetUnsuccessfullObjects(objects, errors, geometries), 0);
    ASSERT_NE(body, nullptr);
    ZYLOccShapeConverter converter(&factory);
    const TopoDS_Shape shape = converter.ToShape(body);
    GProp_GProps props;
    BRepGProp::SurfaceProperties(shape, props);
    EXPECT_NEAR(props.Mass(), 14.0, 1e-9);
    const Measures m = Measure(shape);
    EXPECT_EQ(m.faces, 1);
    EXPECT_EQ(m.edges, 8);
    EXPECT_EQ(m.vertices, 8);
    EXPECT_TRUE(m.valid);
    factory.Remove(body);
  }
}

TEST_F(TransferTest, NothingTransferredAnswersNullAndLeavesNothing) {
  // A face whose loop does not close: its last edge ends elsewhere.
  ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                        ZYLSurLimits(0, 0, 1, 1));
  auto* face = new ZYLDXKZFace(ZYLBaseUnknown_var(), &engine, 5);
  face->SetSurface(Surface({plane}), 1);
  auto* loop = new ZYLDXKZLoop(ZYLBaseUnknown_var(), &engine, face, 6);
  Use(loop, 1, factory.CreatePLine(plane, ZYLSurParam(0, 0), ZYLSurParam(1, 0)));
  Use(loop, 2, factory.CreatePLine(plane, ZYLSurParam(1, 0), ZYLSurParam(1, 1)));
  Use(loop, 3, factory.CreatePLine(plane, ZYLSurParam(1, 1), ZYLSurParam(0.5, 1)));
  face->AddLoop(loop);
  const size_t before = Objects();
  EXPECT_EQ(engine.Transfer(face), nullptr);
  EXPECT_EQ(Objects(), before);
  std::vector<ZYLMMMObject*> objects, geometries;
  std::vector<std::string> errors;
  ASSERT_EQ(engine.GetUnsuccessfullObjects(objects, errors, geometries), 2);
  EXPECT_EQ(errors[0], "open loop");
  EXPECT_EQ(objects[1], face);
  EXPECT_EQ(errors[1], "no face built");
  EXPECT_EQ(engine.Find(2), engine.Find(2));
  EXPECT_EQ(engine.Find(99), nullptr);
}
