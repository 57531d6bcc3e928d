/*
 * Builds a list of kit elements in memory and hands it to the model writer. The shape methods
 * flatten their arguments into the integers, doubles and references of one kind and pass them to
 * Add, which makes the element, checks it and appends it to the shared list. Parts must be built
 * before whatever uses them, because a user takes their handlers; this also gives the list the
 * order ZYLLegacyWriteModel demands, as it refuses a reference to an element not yet written. The
 * fixture function at the end runs the builder over a small mixed model.
 */
#include "ZYLLegacyModelBuilder.h"

#include "ZYLLegacyModelFile.h"

#include <cmath>

ZYLLegacyElement_var ZYLLegacyModelBuilder::Add(ZYLLegacyKind iKind, const std::string& iName, std::vector<int> iInts,
                                                std::vector<double> iValues, std::vector<ZYLLegacyElement_var> iRefs) {
  // The tag is the list size plus one, so a refused element leaves no gap: its tag goes to the
  // next one added.
  ZYLLegacyElement_var e(new ZYLLegacyElement(iKind, static_cast<int>(_elements.size()) + 1), ZYLAdopt);
  e->SetName(iName);
  e->SetColor(0.5, 0.5, 0.5);
  e->Ints() = std::move(iInts);
  e->Values() = std::move(iValues);
  e->Refs() = std::move(iRefs);
  // Checked before the append, so a refused element never enters the list. Callers can still
  // change an element through the returned handler, which is why the writer checks the layout
  // again.
  if (!e->CheckLayout()) return {};
  _elements.push_back(e);
  return e;
}

ZYLLegacyElement_var ZYLLegacyModelBuilder::Point(const ZYLLegacyPoint3& iPoint, const std::string& iName) {
  return Add(ZYLLegacyKind::Point, iName, {}, {iPoint[0], iPoint[1], iPoint[2]});
}

ZYLLegacyElement_var ZYLLegacyModelBuilder::Line(const ZYLLegacyPoint3& iFrom, const ZYLLegacyPoint3& iTo,
                                                 const std::string& iName) {
  // Stored as origin, unnormalised difference and the range 0 to 1, so parameter 0 is iFrom and
  // parameter 1 is iTo. From (0,0,0) to (10,0,0) the direction is (10,0,0), not (1,0,0).
  return Add(ZYLLegacyKind::Line, iName, {},
             {iFrom[0], iFrom[1], iFrom[2], iTo[0] - iFrom[0], iTo[1] - iFrom[1], iTo[2] - iFrom[2], 0, 1});
}

ZYLLegacyElement_var ZYLLegacyModelBuilder::Circle(const ZYLLegacyPoint3& iCenter, const ZYLLegacyPoint3& iNormal,
                                                   const ZYLLegacyPoint3& iX, double iRadius, double iStart,
                                                   double iEnd, const std::string& iName) {
  // Twelve doubles in the order in which CopyElement writes a circle; the two angles are in
  // radians and close the list.
  return Add(ZYLLegacyKind::Circle, iName, {},
             {iCenter[0], iCenter[1], iCenter[2], iNormal[0], iNormal[1], iNormal[2], iX[0], iX[1], iX[2], iRadius,
              iStart, iEnd});
}

ZYLLegacyElement_var ZYLLegacyModelBuilder::BSplineCurve(int iDegree, const std::vector<ZYLLegacyPoint3>& iPoles,
                                                         const std::vector<double>& iKnots,
                                                         const std::vector<double>& iWeights,
                                                         const std::string& iName) {
  // Poles, knots and weights share one array without separators, so a reader finds them from the
  // degree and pole count alone. The fixture's curve has 15 + 9 + 5 = 29 doubles.
  std::vector<double> values;
  for (const auto& p : iPoles) values.insert(values.end(), p.begin(), p.end());
  values.insert(values.end(), iKnots.begin(), iKnots.end());
  values.insert(values.end(), iWeights.begin(), iWeights.end());
  int rational = 0;
  // The comparison is exact: one weight that differs from 1 by a rounding error already makes the
  // curve rational.
  for (double w : iWeights)
    if (w != 1.0) rational = 1;
  // The two closing zeros are the closed and periodic flags; they stay 0 even when the first and
  // last poles coincide.
  return Add(ZYLLegacyKind::BSplineCurve, iName, {iDegree, static_cast<int>(iPoles.size()), rational, 0, 0},
             std::move(values));
}

ZYLLegacyElement_var ZYLLegacyModelBuilder::Plane(const ZYLLegacyPoint3& iOrigin, const ZYLLegacyPoint3& iNormal,
                                                  const ZYLLegacyPoint3& iX, double iU0, double iU1, double iV0,
                                                  double iV1, const std::string& iName) {
  // The ranges go in as low U, high U, low V, high V, the order RangeOf uses on the copying side.
  return Add(ZYLLegacyKind::Plane, iName, {},
             {iOrigin[0], iOrigin[1], iOrigin[2], iNormal[0], iNormal[1], iNormal[2], iX[0], iX[1], iX[2], iU0, iU1,
              iV0, iV1});
}

ZYLLegacyElement_var ZYLLegacyModelBuilder::Vertex(const ZYLLegacyPoint3& iPoint, const std::string& iName) {
  return Add(ZYLLegacyKind::Vertex, iName, {}, {iPoint[0], iPoint[1], iPoint[2]});
}

ZYLLegacyElement_var ZYLLegacyModelBuilder::Edge(const ZYLLegacyElement_var& iCurve, const ZYLLegacyElement_var& iStart,
                                                 const ZYLLegacyElement_var& iEnd, const std::string& iName) {
  // Readers tell the references apart by position: curve, start vertex, end vertex. The integer is
  // the flag for a reversed parameter, here not reversed.
  return Add(ZYLLegacyKind::Edge, iName, {0}, {}, {iCurve, iStart, iEnd});
}

ZYLLegacyElement_var ZYLLegacyModelBuilder::EdgeUse(const ZYLLegacyElement_var& iEdge, int iOpposed,
                                                    const std::string& iName) {
  return Add(ZYLLegacyKind::EdgeUse, iName, {iOpposed}, {}, {iEdge});
}

ZYLLegacyElement_var ZYLLegacyModelBuilder::Loop(const std::vector<ZYLLegacyElement_var>& iUses, int iOuter,
                                                 const std::string& iName) {
  return Add(ZYLLegacyKind::Loop, iName, {iOuter}, {}, iUses);
}

ZYLLegacyElement_var ZYLLegacyModelBuilder::Face(const ZYLLegacyElement_var& iSurface,
                                                 const std::vector<ZYLLegacyElement_var>& iLoops,
                                                 const std::string& iName) {
  // The surface must stay the first reference, with the loops after it, since position is what
  // sets it apart.
  std::vector<ZYLLegacyElement_var> refs{iSurface};
  refs.insert(refs.end(), iLoops.begin(), iLoops.end());
  return Add(ZYLLegacyKind::Face, iName, {0}, {}, std::move(refs));
}

ZYLLegacyElement_var ZYLLegacyModelBuilder::Shell(const std::vector<ZYLLegacyElement_var>& iFaces,
                                                  const std::string& iName) {
  return Add(ZYLLegacyKind::Shell, iName, {}, {}, iFaces);
}

ZYLLegacyElement_var ZYLLegacyModelBuilder::SquareFace(double iZ, double iSide, const std::string& iName) {
  // The corners run counterclockwise seen from +Z, which agrees with the plane normal (0,0,1)
  // given below.
  const ZYLLegacyPoint3 corners[4] = {{0, 0, iZ}, {iSide, 0, iZ}, {iSide, iSide, iZ}, {0, iSide, iZ}};
  ZYLLegacyElement_var vertices[4];
  // Vertices are made once, ahead of the edges, because each is the end of one side and the start
  // of the next. Making them per edge would give eight vertices and leave the sides unconnected.
  for (int i = 0; i < 4; ++i) vertices[i] = Vertex(corners[i], iName + " vertex");
  std::vector<ZYLLegacyElement_var> uses;
  for (int i = 0; i < 4; ++i) {
    // The modulo closes the outline: at i = 3 the side runs from corner 3 back to corner 0. Every
    // edge already runs in the loop's direction, so its use is not opposed.
    ZYLLegacyElement_var line = Line(corners[i], corners[(i + 1) % 4], iName + " side");
    ZYLLegacyElement_var edge = Edge(line, vertices[i], vertices[(i + 1) % 4], iName + " edge");
    uses.push_back(EdgeUse(edge, 0, iName + " use"));
  }
  ZYLLegacyElement_var loop = Loop(uses, 1, iName + " loop");
  ZYLLegacyElement_var plane = Plane({0, 0, iZ}, {0, 0, 1}, {1, 0, 0}, 0, iSide, 0, iSide, iName + " plane");
  // One call adds 19 elements: 4 vertices, 4 each of lines, edges and uses, then loop, plane and
  // face. The face comes last, so it has the highest tag of the group.
  return Face(plane, {loop}, iName);
}

HRESULT ZYLLegacyModelBuilder::Write(const std::string& iPath) const {
  std::string reason;
  return ZYLLegacyWriteModel(_elements, iPath, reason);
}

void ZYLLegacyBuildFixture(ZYLLegacyModelBuilder& ioBuilder) {
  ioBuilder.Point({1, 2, 3}, "P1");
  ioBuilder.Line({0, 0, 0}, {10, 0, 0}, "L1");
  ioBuilder.Circle({0, 0, 5}, {0, 0, 1}, {1, 0, 0}, 2.5, 0, 2 * M_PI, "C1");
  // Degree 3 with 5 poles takes 5 + 3 + 1 = 9 knots. The fourfold end knots make the curve start
  // and end on its outer poles, and the single 0.5 splits it into two spans.
  ioBuilder.BSplineCurve(3, {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 1}, {6, 1, 1}}, {0, 0, 0, 0, 0.5, 1, 1, 1, 1},
                         {1, 1, 1, 1, 1}, "B1");
  ioBuilder.SquareFace(0, 4, "F1");
  // Only this face's handler is kept, for the shell; F1 stays a face outside any shell.
  ZYLLegacyElement_var inner = ioBuilder.SquareFace(10, 2, "F2");
  ioBuilder.Shell({inner}, "S1");
}
