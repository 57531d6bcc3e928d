// Profiles for the extrusion tests, drawn in both kernels: polygons in the
// plane z = 0 as wires or faces of ours (WireBodyTest) and as Open
// CASCADE faces, and the measures that compare a body of ours with a
// peer shape (TestPeerSolids.h).
#ifndef ExtrusionFixture_h
#define ExtrusionFixture_h

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <TopoDS_Face.hxx>

#include "TestPeerSolids.h"
#include "WireBodyFixture.h"
#include "ZYLShellFromWireOperator.h"

using Polygon2D = std::vector<std::pair<double, double>>;

// A square [x, x + size] x [y, y + size] anticlockwise.
inline Polygon2D Square(double x, double y, double size) {
  return {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
}

class ExtrusionTest : public WireBodyTest {
 public:
  // A face body of the polygons (the first the outer contour) made from
  // their wires in a body of its own; the wires' body stays.
  ZYLBody* FaceProfile(const std::vector<Polygon2D>& polygons) {
    NewBody();
    for (const Polygon2D& polygon : polygons) Polygon(polygon);
    std::unique_ptr<ZYLShellFromWireOperator> op(CreateShellFromClosedWire(&factory, bodyItf, plane, nullptr));
    op->Run();
    return op->GetResult();
  }
  // A wire body of the polygons.
  ZYLBody* WireProfile(const std::vector<Polygon2D>& polygons) {
    NewBody();
    for (const Polygon2D& polygon : polygons) Polygon(polygon);
    return bodyItf;
  }
  static TopoDS_Face PeerFace(const std::vector<Polygon2D>& polygons) {
    BRepBuilderAPI_MakeFace* maker = nullptr;
    std::unique_ptr<BRepBuilderAPI_MakeFace> owner;
    for (const Polygon2D& polygon : polygons) {
      // Holes turn the other way round.
      BRepBuilderAPI_MakePolygon wire;
      if (!maker)
        for (const auto& [x, y] : polygon) wire.Add(gp_Pnt(x, y, 0));
      else
        for (auto it = polygon.rbegin(); it != polygon.rend(); ++it) wire.Add(gp_Pnt(it->first, it->second, 0));
      wire.Close();
      if (!maker) {
        owner = std::make_unique<BRepBuilderAPI_MakeFace>(wire.Wire());
        maker = owner.get();
      } else {
        maker->Add(wire.Wire());
      }
    }
    return maker->Face();
  }
  // Our body against the peer shape: volume within 1e-6 relative, counts,
  // a valid converted solid.
  static void ExpectLikePeer(ZYLBody* body, const TopoDS_Shape& peer, double volume) {
    ASSERT_NE(body, nullptr);
    const PeerConversion converted = PeerShapeOfBody(body);
    ASSERT_TRUE(converted.failure.empty()) << converted.failure;
    EXPECT_NEAR(PeerVolume(converted.shape), volume, 1e-6 * volume);
    EXPECT_NEAR(PeerVolume(peer), volume, 1e-6 * volume);
    EXPECT_EQ(PeerCountBody(body), PeerCountShape(peer));
    EXPECT_TRUE(PeerValid(converted.shape));
    EXPECT_EQ(PeerBodyCharacteristics(body), PeerShapeCharacteristics(peer));
  }
};

#endif
