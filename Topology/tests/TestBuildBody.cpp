// Bodies built from loose cells: the unit cube's faces, square faces around
// one edge, chains and rings of edges. Every case also checks that no cell
// keeps a work attribute.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLKRNDebug.h"
#include "ZYLTopBodyTools.h"
#include "ZYLTopIterators.h"
#include "ZYLTopToolsAttr.h"

namespace {

ZYLCell* BuildBodyItf(ZYLCXCell* cell) { return cell->GetCellInterface(); }

// Loose cells in a body of their own: vertices at given points, edges
// between two of them, faces bounded by one loop through given vertices
// (each edge made once, used with the side of the loop's direction).
struct BuildBodyCells {
  explicit BuildBodyCells(ZYLGeoFactoryKRN& f) : factory(f), body(f.CreateBody()) {}

  ZYLVertex* Vertex(int i, const ZYLMathPoint& p) {
    ZYLVertex*& v = vertices[i];
    if (!v) {
      v = body->CreateVertex();
      v->SetPoint(factory.CreateCartesianPoint(p));
    }
    return v;
  }
  // The edge between a and b, made from a to b on first use, and the side
  // it runs on from a to b.
  std::pair<ZYLEdge*, short> Edge(int a, int b) {
    if (auto found = edges.find({a, b}); found != edges.end()) return {found->second, 1};
    if (auto found = edges.find({b, a}); found != edges.end()) return {found->second, -1};
    ZYLEdge* edge = body->CreateEdge();
    edge->AddBoundingCell(vertices.at(a), 1, nullptr);
    edge->AddBoundingCell(vertices.at(b), -1, nullptr);
    edges[{a, b}] = edge;
    return {edge, 1};
  }
  ZYLFace* Face(std::initializer_list<int> loop) { return Face(std::vector<int>(loop)); }
  ZYLFace* Face(const std::vector<int>& v) {
    ZYLFace* face = body->CreateFace();
    ZYLLoop* domain = body->CreateLoop(1);
    for (size_t k = 0; k < v.size(); ++k) {
      const auto [edge, side] = Edge(v[k], v[(k + 1) % v.size()]);
      face->AddBoundingCell(edge, side, domain);
    }
    return face;
  }
  // Every cell made, for the attribute check.
  std::vector<ZYLCell*> All() const {
    std::vector<ZYLCell*> all;
    for (const auto& [i, v] : vertices) all.push_back(v);
    for (const auto& [k, e] : edges) all.push_back(e);
    return all;
  }

  ZYLGeoFactoryKRN& factory;
  ZYLBody* body;
  std::map<int, ZYLVertex*> vertices;
  std::map<std::pair<int, int>, ZYLEdge*> edges;
};

bool BuildBodyNoAttributeLeft(const std::vector<ZYLCell*>& cells) {
  for (ZYLCell* cell : cells)
    if (ZYLTopToolsAttr::GetAttr(cell)) return false;
  return true;
}

ZYLListPtrZYLCell BuildBodyList(std::initializer_list<ZYLCell*> cells) {
  ZYLListPtrZYLCell list;
  for (ZYLCell* c : cells) list.Append(c);
  return list;
}

ZYLRawCollint BuildBodyOrientations(std::initializer_list<int> values) {
  ZYLRawCollint list;
  for (int v : values) list.Append(v);
  return list;
}

// The orientation of cell in domain, 0 when absent.
short BuildBodyOrientationIn(ZYLDomain* domain, ZYLCell* cell) {
  for (int i = 1; i <= domain->GetNbCellUses(); ++i) {
    short o = 0;
    if (domain->GetCell(i, &o) == cell) return o;
  }
  return 0;
}

// The vertex an edge starts from (side 1) or ends at (side -1).
ZYLCell* BuildBodyVertexOf(ZYLCell* edge, short side) {
  std::unique_ptr<ZYLBoundaryIterator> it(edge->CreateBoundaryIterator());
  short s = 2;
  while (ZYLCell* v = it->Next(&s))
    if (s == side) return v;
  return nullptr;
}

// Points of the fixtures below: a unit square in z = 0, a square standing
// on its edge 0-1, one hanging below it.
const ZYLMathPoint BuildBodyPoints[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0},  {0, 1, 0},
                                        {1, 0, 1}, {0, 0, 1}, {0, -1, 0}, {1, -1, 0}};

struct BuildBodyFan : BuildBodyCells {
  explicit BuildBodyFan(ZYLGeoFactoryKRN& f) : BuildBodyCells(f) {
    for (int i = 0; i < 8; ++i) Vertex(i, BuildBodyPoints[i]);
  }
};

}  // namespace

// The cube's six faces, loops anticlockwise from outside: one shell, every
// face with the first face's orientation.
TEST_F(CubeTest, BuildBodyOfTheCubeFacesGivesOneConsistentShell) {
  for (int first : {1, -1}) {
    ZYLListPtrZYLCell faces;
    ZYLRawCollint orientations;
    for (int f = 0; f < 6; ++f) {
      faces.Append(BuildBodyItf(cube->faces[f]));
      orientations.Append(f == 0 ? first : 0);
    }
    ZYLBody* body = nullptr;
    ZYLListPtrZYLDomain domains;
    ZYLTopBodyTools::BuildBody(&factory, faces, orientations, body, 1, &domains);
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->GetNbDomains(), 1);
    ASSERT_EQ(domains.Size(), 1);
    EXPECT_EQ(domains[1], body->GetDomain(1));
    EXPECT_EQ(domains[1]->GetLowDimension(), 2);
    EXPECT_EQ(domains[1]->GetNbCellUses(), 6);
    for (int f = 0; f < 6; ++f) EXPECT_EQ(BuildBodyOrientationIn(domains[1], faces[f + 1]), first) << f;
    EXPECT_TRUE(domains[1]->IsClosed());
    EXPECT_EQ(body->IsModifiable(), 0);  // frozen
    std::vector<ZYLCell*> all;
    for (auto* e : cube->edges) all.push_back(BuildBodyItf(e));
    for (auto* v : cube->vertices) all.push_back(BuildBodyItf(v));
    for (int f = 1; f <= 6; ++f) all.push_back(faces[f]);
    EXPECT_TRUE(BuildBodyNoAttributeLeft(all));
  }
}

// Two faces on one edge: opposite sides there give equal orientations,
// equal sides opposite ones; a face alone keeps -1; three faces on the
// edge fall into three shells with no conflict raised.
TEST(BuildBody, FacesAroundOneEdge) {
  struct Case {
    const char* name;
    std::vector<std::vector<int>> loops;
    std::vector<int> given;
    std::vector<int> shells;     // the shell of each face (1-based)
    std::vector<short> expected; // each face's orientation
  };
  const Case cases[] = {
      {"alone", {{0, 1, 2, 3}}, {-1}, {1}, {-1}},
      {"opposite sides", {{0, 1, 2, 3}, {1, 0, 5, 4}}, {0, 0}, {1, 1}, {1, 1}},
      {"equal sides", {{0, 1, 2, 3}, {0, 1, 4, 5}}, {1, 0}, {1, 1}, {1, -1}},
      {"equal sides, second given", {{0, 1, 2, 3}, {0, 1, 4, 5}}, {0, -1}, {1, 1}, {1, -1}},
      {"three on one edge", {{0, 1, 2, 3}, {0, 1, 4, 5}, {1, 0, 6, 7}}, {1, 0, 0}, {1, 2, 3}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLGeoFactoryKRN factory;
    BuildBodyFan fan(factory);
    ZYLListPtrZYLCell faces;
    ZYLRawCollint orientations;
    for (size_t i = 0; i < c.loops.size(); ++i) {
      const auto& l = c.loops[i];
      faces.Append(fan.Face({l[0], l[1], l[2], l[3]}));
      orientations.Append(c.given[i]);
    }
    ZYLBody* body = nullptr;
    ZYLTopBodyTools::BuildBody(&factory, faces, orientations, body, 0);
    ASSERT_NE(body, nullptr);
    int shells = 0;
    for (int s : c.shells) shells = std::max(shells, s);
    ASSERT_EQ(body->GetNbDomains(), shells);
    for (size_t i = 0; i < c.loops.size(); ++i) {
      ZYLDomain* shell = body->GetDomain(c.shells[i]);
      EXPECT_EQ(shell->GetLowDimension(), 2);
      // Where a face lies in its own shell, the orientation is relative to
      // that shell's first face.
      const short o = BuildBodyOrientationIn(shell, faces[static_cast<int>(i) + 1]);
      if (c.shells.size() == 3)
        EXPECT_NE(o, 0);
      else
        EXPECT_EQ(o, c.expected[i]) << i;
    }
    std::vector<ZYLCell*> all = fan.All();
    for (int i = 1; i <= faces.Size(); ++i) all.push_back(faces[i]);
    EXPECT_TRUE(BuildBodyNoAttributeLeft(all));
  }
}

// Refusals leave no attribute and build no domain: counts that differ
// (before any body is made), orientations in conflict across an edge, a
// wire touching a face's vertex (whose attribute left with the face's
// family: the body would lack the wire's far end).
TEST(BuildBody, RefusalsLeaveNoAttribute) {
  ZYLGeoFactoryKRN factory;
  BuildBodyFan fan(factory);
  ZYLFace* a = fan.Face({0, 1, 2, 3});
  ZYLFace* b = fan.Face({1, 0, 5, 4});
  ZYLCell* hanging = fan.Edge(6, 0).first;  // touches a at vertex 0 only
  std::vector<ZYLCell*> all = fan.All();
  all.push_back(a);
  all.push_back(b);

  ZYLBody* body = nullptr;
  EXPECT_EQ(RaisedId([&] {
              ZYLTopBodyTools::BuildBody(&factory, BuildBodyList({a, b, hanging}), BuildBodyOrientations({1, 0}),
                                         body, 0);
            }),
            0x20010u);
  EXPECT_EQ(body, nullptr);

  ZYLBody* conflict = nullptr;
  EXPECT_EQ(RaisedId([&] {
              ZYLTopBodyTools::BuildBody(&factory, BuildBodyList({a, b}), BuildBodyOrientations({1, -1}), conflict,
                                         0);
            }),
            0x20007u);
  ASSERT_NE(conflict, nullptr);
  EXPECT_EQ(conflict->GetNbDomains(), 0);
  EXPECT_TRUE(BuildBodyNoAttributeLeft(all));

  ZYLBody* touching = nullptr;
  ErrorOutput errors;
  EXPECT_EQ(RaisedId([&] { ZYLTopBodyTools::BuildBody(&factory, BuildBodyList({hanging, a}), touching, 0); }),
            0x20007u);
  EXPECT_EQ(errors.text.str(), "ERROR ZYLTopPropagateAttr\n");
  EXPECT_TRUE(BuildBodyNoAttributeLeft(all));
}

// Faces that touch at a vertex only make two families: two shells, the
// shared vertex's attribute going with the first.
TEST(BuildBody, FacesTouchingAtAVertexMakeTwoShells) {
  ZYLGeoFactoryKRN factory;
  BuildBodyCells cells(factory);
  const ZYLMathPoint p[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}};
  for (int i = 0; i < 7; ++i) cells.Vertex(i, p[i]);
  ZYLFace* a = cells.Face({0, 1, 2, 3});
  ZYLFace* b = cells.Face({2, 4, 5, 6});
  ZYLBody* body = nullptr;
  ZYLTopBodyTools::BuildBody(&factory, BuildBodyList({a, b}), body, 0);
  ASSERT_EQ(body->GetNbDomains(), 2);
  EXPECT_EQ(body->GetDomain(1)->GetNbCellUses(), 1);
  EXPECT_EQ(body->GetDomain(2)->GetNbCellUses(), 1);
  std::vector<ZYLCell*> all = cells.All();
  all.push_back(a);
  all.push_back(b);
  EXPECT_TRUE(BuildBodyNoAttributeLeft(all));
}

// Edges: an open chain (edges given in any order and direction) is one
// wire from the extremity its first edge leaves, each edge's end the next
// one's start; a ring starts at the family's first vertex and closes; two
// wires crossing at a vertex are four wires.
TEST(BuildBody, WiresFromChainsAndRings) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> edges;  // as made: from, to
    std::vector<int> order;                  // the list given: edge indexes
    int wires;
    int edgesInFirst;
    bool closed;
  };
  const Case cases[] = {
      {"chain", {{0, 1}, {2, 1}, {2, 3}, {4, 3}}, {2, 0, 3, 1}, 1, 4, false},
      {"ring", {{0, 1}, {1, 2}, {3, 2}, {3, 0}}, {3, 1, 0, 2}, 1, 4, true},
      {"cross", {{0, 4}, {4, 1}, {2, 4}, {4, 3}}, {0, 1, 2, 3}, 4, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLGeoFactoryKRN factory;
    BuildBodyCells cells(factory);
    for (int i = 0; i < 5; ++i) cells.Vertex(i, ZYLMathPoint(i, i * i, 0));
    std::vector<ZYLCell*> made;
    for (const auto& [from, to] : c.edges) made.push_back(cells.Edge(from, to).first);
    ZYLListPtrZYLCell given;
    for (int k : c.order) given.Append(made[static_cast<size_t>(k)]);
    ZYLBody* body = nullptr;
    ZYLListPtrZYLDomain domains;
    ZYLTopBodyTools::BuildBody(&factory, given, ZYLRawCollint(given.Size()), body, 0, &domains);
    ASSERT_EQ(body->GetNbDomains(), c.wires);
    ASSERT_EQ(domains.Size(), c.wires);
    ZYLDomain* wire = domains[1];
    EXPECT_EQ(wire->GetLowDimension(), 1);
    ASSERT_EQ(wire->GetNbCellUses(), c.edgesInFirst);
    // Walked in order: each edge (with its orientation in the wire) ends
    // where the next starts.
    std::vector<std::pair<ZYLCell*, ZYLCell*>> ends;
    for (int i = 1; i <= wire->GetNbCellUses(); ++i) {
      short o = 0;
      ZYLCell* edge = wire->GetCell(i, &o);
      ASSERT_TRUE(o == 1 || o == -1);
      ends.emplace_back(BuildBodyVertexOf(edge, o), BuildBodyVertexOf(edge, static_cast<short>(-o)));
    }
    for (size_t i = 0; i + 1 < ends.size(); ++i) EXPECT_EQ(ends[i].second, ends[i + 1].first) << i;
    EXPECT_EQ(ends.back().second == ends.front().first, c.closed);
    if (!c.closed && c.wires == 1) {
      // The wire starts at an extremity (a vertex of one edge).
      EXPECT_TRUE(ends.front().first == cells.vertices[0] || ends.front().first == cells.vertices[4]);
    }
    std::vector<ZYLCell*> all = cells.All();
    EXPECT_TRUE(BuildBodyNoAttributeLeft(all));
  }
}

// A chain of many edges, built on a small stack: no walk recurses per
// cell. The debug entry, once made, receives the body and the cells.
TEST(BuildBody, LongChainOnASmallStackAndDebugEntry) {
  constexpr int edgesInChain = 20000;
  ZYLGeoFactoryKRN factory;
  BuildBodyCells cells(factory);
  for (int i = 0; i <= edgesInChain; ++i) cells.Vertex(i, ZYLMathPoint(i, 0, 0));
  ZYLListPtrZYLCell chain;
  for (int i = edgesInChain; i > 0; --i) chain.Append(cells.Edge(i - 1, i).first);
  ZYLBody* body = nullptr;
  ASSERT_TRUE(RunOnSmallStack([&] { ZYLTopBodyTools::BuildBody(&factory, chain, body, 0); }));
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(body->GetNbDomains(), 1);
  EXPECT_EQ(body->GetDomain(1)->GetNbCellUses(), edgesInChain);
  EXPECT_TRUE(BuildBodyNoAttributeLeft(cells.All()));

  ZYLCX_NKRN* debug = ZYLCX_NKRN::GetDebug("ZYLTopFillBody");
  debug->ClearLines();
  ZYLBody* small = nullptr;
  ZYLTopBodyTools::BuildBody(&factory, BuildBodyList({chain[1], chain[2], chain[1]}), small, 0);
  ASSERT_EQ(debug->GetLines().size(), 1u);
  const std::string& line = debug->GetLines()[0];
  EXPECT_EQ(line.rfind("body ", 0), 0u);
  // Each cell once, with no orientation given.
  EXPECT_EQ(std::count(line.begin(), line.end(), ':'), 2);
  debug->ClearLines();
}

// The attribute and family on their own: a copy is empty, the family
// grows past its first array and releases each attribute once.
TEST(BuildBody, AttributeAndFamilyBasics) {
  ZYLTopToolsAttr attr(5);
  EXPECT_EQ(attr.GetOrientation(), ZYLTopToolsAttr::NotSet);
  EXPECT_EQ(attr.GetDimension(), -1);
  EXPECT_EQ(attr.GetUpCell(1), nullptr);
  EXPECT_STREQ(ZYLTopToolsAttr::GetKRNAttrId()->name, "ZYLTopToolsAttr");
  EXPECT_EQ(ZYLKRNAttribute::FindAttributeDef("ZYLTopToolsAttr", "NoAppDef"), ZYLTopToolsAttr::GetAttributeDef());
  std::unique_ptr<ZYLKRNAttribute> made(ZYLKRNAttribute::Create(ZYLTopToolsAttr::GetAttributeDef()));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(static_cast<ZYLTopToolsAttr*>(made.get())->GetOrientation(), ZYLTopToolsAttr::NotSet);
  EXPECT_EQ(ZYLTopToolsAttr::GetAttr(nullptr), nullptr);

  ZYLGeoFactoryKRN factory;
  BuildBodyCells cells(factory);
  constexpr int many = 3 * ZYLTopToolsFamily::InitialCapacity;
  std::vector<ZYLCell*> all;
  {
    ZYLTopToolsFamily family;
    for (int i = 0; i < many; ++i) {
      ZYLCell* v = cells.Vertex(i, ZYLMathPoint(i, 0, 0));
      auto* a = new ZYLTopToolsAttr(1);
      v->PutAttribute(a);
      a->PutObject(v);
      a->SetFamily(&family);
      a->SetFamily(&family);  // the same family: added once
      all.push_back(v);
    }
    EXPECT_EQ(family.GetNbAttrs(), many);
    EXPECT_EQ(family.GetCell(many - 1), all.back());
    EXPECT_EQ(family.GetCell(many), nullptr);
    EXPECT_EQ(ZYLTopToolsAttr::GetFamily(all[0]), &family);
    ZYLTopToolsFamily copy(family);
    EXPECT_EQ(copy.GetNbAttrs(), 0);
  }
  EXPECT_TRUE(BuildBodyNoAttributeLeft(all));
}

// A long strip of faces with a fin on its second inner edge: three
// manifolds, the strip's numbered through thousands of faces, on a small
// stack.
TEST(BuildBody, LongStripWithAFinOnASmallStack) {
  constexpr int facesInStrip = 3000;
  ZYLGeoFactoryKRN factory;
  BuildBodyCells cells(factory);
  // Bottom vertex i is i, top vertex i is facesInStrip + 1 + i.
  const int top = facesInStrip + 1;
  for (int i = 0; i <= facesInStrip; ++i) {
    cells.Vertex(i, ZYLMathPoint(i, 0, 0));
    cells.Vertex(top + i, ZYLMathPoint(i, 1, 0));
  }
  const int finA = 2 * top, finB = 2 * top + 1;
  cells.Vertex(finA, ZYLMathPoint(1, 0, 1));
  cells.Vertex(finB, ZYLMathPoint(1, 1, 1));
  ZYLListPtrZYLCell faces;
  for (int i = 0; i < facesInStrip; ++i) faces.Append(cells.Face({i, i + 1, top + i + 1, top + i}));
  faces.Append(cells.Face({1, finA, finB, top + 1}));
  ZYLBody* body = nullptr;
  ASSERT_TRUE(RunOnSmallStack([&] { ZYLTopBodyTools::BuildBody(&factory, faces, body, 0); }));
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(body->GetNbDomains(), 3);
  int total = 0, largest = 0;
  for (int d = 1; d <= 3; ++d) {
    const int n = body->GetDomain(d)->GetNbCellUses();
    total += n;
    largest = std::max(largest, n);
  }
  EXPECT_EQ(total, facesInStrip + 1);
  EXPECT_EQ(largest, facesInStrip - 1);
  std::vector<ZYLCell*> all = cells.All();
  for (int i = 1; i <= faces.Size(); ++i) all.push_back(faces[i]);
  EXPECT_TRUE(BuildBodyNoAttributeLeft(all));
}

// Closed wires: a ring keeps the orientation given to its edges (walked
// the way the first edge runs), and a ring that meets another wire at a
// frontier vertex is still built whole when the family starts away from
// that vertex. Every edge lands in exactly one wire, and each wire is a
// walk.
TEST(BuildBody, ClosedWiresKeepTheirEdgesAndOrientations) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> edges;  // as made and given: from, to
    std::vector<int> given;                  // orientation of each edge
    int wires;
  };
  const Case cases[] = {
      {"ring given 1", {{0, 1}, {1, 2}, {2, 0}}, {1, 0, 0}, 1},
      {"ring given -1", {{0, 1}, {1, 2}, {2, 0}}, {-1, 0, 0}, 1},
      {"ring given -1 last", {{1, 2}, {2, 0}, {0, 1}}, {0, 0, -1}, 1},
      // Two rings through vertex 0; the family starts on edge 1-2.
      {"figure eight", {{0, 3}, {3, 4}, {4, 0}, {2, 0}, {0, 1}, {1, 2}}, {0, 0, 0, 0, 0, 0}, 2},
      // A ring through 0 and a stick from 3 to 0; the family starts on
      // the stick, at its free end.
      {"lollipop", {{0, 1}, {1, 2}, {2, 0}, {3, 0}}, {0, 0, 0, 0}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLGeoFactoryKRN factory;
    BuildBodyCells cells(factory);
    for (int i = 0; i < 5; ++i) cells.Vertex(i, ZYLMathPoint(i, i * i, 0));
    ZYLListPtrZYLCell given;
    for (const auto& [from, to] : c.edges) given.Append(cells.Edge(from, to).first);
    ZYLRawCollint orientations;
    for (int o : c.given) orientations.Append(o);
    ZYLBody* body = nullptr;
    ZYLListPtrZYLDomain domains;
    ZYLTopBodyTools::BuildBody(&factory, given, orientations, body, 0, &domains);
    ASSERT_EQ(domains.Size(), c.wires);
    std::map<ZYLCell*, int> uses;
    for (int d = 1; d <= domains.Size(); ++d) {
      ZYLDomain* wire = domains[d];
      EXPECT_GT(wire->GetNbCellUses(), 0) << d;
      std::vector<std::pair<ZYLCell*, ZYLCell*>> ends;
      for (int i = 1; i <= wire->GetNbCellUses(); ++i) {
        short o = 0;
        ZYLCell* edge = wire->GetCell(i, &o);
        ++uses[edge];
        ends.emplace_back(BuildBodyVertexOf(edge, o), BuildBodyVertexOf(edge, static_cast<short>(-o)));
        for (int k = 1; k <= given.Size(); ++k)
          if (given[k] == edge && orientations[k] != 0) {
            EXPECT_EQ(o, orientations[k]) << k;
          }
      }
      for (size_t i = 0; i + 1 < ends.size(); ++i) EXPECT_EQ(ends[i].second, ends[i + 1].first) << d << " " << i;
    }
    EXPECT_EQ(uses.size(), c.edges.size());
    for (const auto& [edge, n] : uses) EXPECT_EQ(n, 1);
    EXPECT_TRUE(BuildBodyNoAttributeLeft(cells.All()));
  }
}
