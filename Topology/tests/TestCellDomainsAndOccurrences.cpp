// Domains of cells and locations of domains (error codes as one table),
// the dump of a list of cells, and occurrences moving from one cell to another.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestTopologyHelpers.h"
#include "TestTriangleFixture.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

TEST_F(TriangleTest, DomainsOfCellsAndLocationsOfDomains) {
  ZYLCXLoop* fresh = body->CreateLoopInContainer(1);
  ZYLCXWire* wire = body->CreateWireInContainer();
  ZYLCXShell* free = body->CreateShellInContainer(3);
  ZYLCXLoop* spaced = body->CreateLoopInContainer(3);
  const struct {
    const char* what;
    uint32_t id;
    std::function<void()> call;
  } rows[] = {
      {"domain added to a vertex", ZYLTopErrWrongCellKind, [&] { vertices[0]->AddDomainImpl(fresh); }},
      {"domain added to an edge", ZYLTopErrWrongCellKind, [&] { edges[0]->AddDomainImpl(fresh); }},
      {"domain removed from a vertex", ZYLTopErrWrongCellKind, [&] { vertices[0]->RemoveDomainImpl(loop); }},
      {"domain removed from an edge", ZYLTopErrWrongCellKind, [&] { edges[0]->RemoveDomainImpl(loop); }},
      {"shell added to a face", ZYLTopErrWrongCellKind, [&] { face->AddDomainImpl(free); }},
      {"loop in space added to a face", ZYLTopErrImpossible, [&] { face->AddDomainImpl(spaced); }},
      {"domain not held, removed from a face", 0, [&] { face->RemoveDomainImpl(fresh); }},
      {"loop set unknown (10)", 0, [&] { fresh->Set(body, 10); }},
      {"loop located unknown (10)", 0, [&] { fresh->SetLocation(10); }},
      {"loop set outer again", 0, [&] { fresh->Set(body, 1); }},
      {"loop set location 4", 0, [&] { fresh->Set(body, 4); }},
      {"wire set unknown (10)", 0, [&] { wire->Set(body, 10); }},
      {"loop set neutral (0)", ZYLTopErrImpossible, [&] { fresh->Set(body, 0); }},
      {"loop set 5", ZYLTopErrImpossible, [&] { fresh->Set(body, 5); }},
      // The loop of the face records its location there: unknown cannot
      // be recorded, and the loop stays in its face as it was.
      {"held loop located unknown", ZYLTopErrInvalid, [&] { loop->SetLocation(10); }},
  };
  for (const auto& row : rows) EXPECT_EQ(RaisedId(row.call), row.id) << row.what;
  EXPECT_EQ(fresh->GetLocation(), 4);
  EXPECT_EQ(wire->GetLocation(), 10);
  EXPECT_EQ(loop->GetLocation(), 1);
  EXPECT_EQ(face->GetNbDomains(), 1);
  EXPECT_EQ(loop->GetExclusiveOwningCell(), face);
  // A new domain starts unknown whatever the factory then sets.
  ZYLCXLoop unset;
  EXPECT_EQ(unset.GetLocation(), 10);
  ZYLCXBody::CheckActivation();
}

// A loop that an owner records with a location (a face) moves from inner
// to outer and back; an unknown location before it is owned is kept.
TEST_F(TriangleTest, LocationOfAnOwnedLoopChanges) {
  ZYLCXLoop* inner = body->CreateLoopInContainer(10);
  EXPECT_EQ(inner->GetLocation(), 10);
  inner->SetLocation(-1);
  face->AddDomainImpl(inner);
  EXPECT_EQ(face->GetNbInternalDomains(), 1);
  inner->SetLocation(1);
  EXPECT_EQ(face->GetNbInternalDomains(), 0);
  EXPECT_EQ(face->GetNbDomains(), 2);
  EXPECT_EQ(face->GetDomainsOrNone()[0], inner);  // the outer domain stands first
  face->RemoveDomainImpl(inner);
  inner->SetLocation(10);
  EXPECT_EQ(inner->GetLocation(), 10);
  ZYLCXBody::CheckActivation();
}

TEST_F(TriangleTest, DumpOfAListOfCells) {
  ZYLCXVolume* volume = body->CreateVolumeInContainer();
  ZYLListPtrZYLCell cells;
  const std::string tag = [](const ZYLCXTopology* object) { return std::to_string(object->GetPersistentTag()); }(
      vertices[1]);
  for (ZYLCXCell* cell : std::initializer_list<ZYLCXCell*>{vertices[1], edges[2], face, volume})
    cells.Append(cell->GetCellInterface());
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  {
    OutputCapture capture(out);
    out << cells;
    const std::string expected = "(V" + tag + " E" + std::to_string(edges[2]->GetPersistentTag()) + " F" +
                                 std::to_string(face->GetPersistentTag()) + " V" +
                                 std::to_string(volume->GetPersistentTag()) + ")";
    EXPECT_EQ(capture.text.str(), expected);
  }
  OutputCapture capture(out);
  out << ZYLListPtrZYLCell();
  EXPECT_EQ(capture.text.str(), "()");
}

// A subdivision vertex or a free subdivision edge linked to a second cell
// leaves the first: one holder at a time, and the class follows.
TEST_F(TriangleTest, OccurrenceMovesToTheCellItIsLinkedTo) {
  ZYLCXVertex* first = body->CreateVertexInContainer();
  ZYLCXVertex* second = body->CreateVertexInContainer();
  ZYLSubdVertex moving;
  first->LinkOccurence(&moving);
  EXPECT_EQ(moving.GetClass(), first);
  EXPECT_EQ(first->GetSubdVerticesCount(), 1);
  second->SetCleanedTwin(ZYLSubdTrue);
  first->SetCleanedTwin(ZYLSubdTrue);
  second->LinkOccurence(&moving);
  EXPECT_EQ(moving.GetClass(), second);
  EXPECT_EQ(first->GetSubdVerticesCount(), 0);
  EXPECT_EQ(second->GetSubdVerticesCount(), 1);
  EXPECT_EQ(second->GetCleanedTwin(), ZYLSubdFalse);  // a new one to clean
  EXPECT_EQ(first->GetCleanedTwin(), ZYLSubdTrue);    // nothing else cleared there
  second->SetCleanedTwin(ZYLSubdTrue);
  second->LinkOccurence(&moving);  // held already
  EXPECT_EQ(second->GetSubdVerticesCount(), 1);
  EXPECT_EQ(second->GetCleanedTwin(), ZYLSubdTrue);

  ZYLCXEdge* from = body->CreateEdgeInContainer();
  ZYLCXEdge* to = body->CreateEdgeInContainer();
  ZYLSubdEdgeCurve free;
  from->LinkOccurence(&free);
  to->LinkOccurence(&free);
  EXPECT_EQ(free.GetClass(), to);
  EXPECT_EQ(from->GetSubdEdgesCount(), 0);
  EXPECT_EQ(to->GetSubdEdgesCount(), 1);
  const struct {
    const char* what;
    uint32_t id;
    std::function<void()> call;
  } refused[] = {
      {"null on a vertex", ZYLTopErrMissingObject, [&] { first->LinkOccurence(nullptr); }},
      {"null on an edge", ZYLTopErrMissingObject, [&] { from->LinkOccurence(nullptr); }},
      {"subdivision edge on a vertex", ZYLTopErrWrongCellKind, [&] { first->LinkOccurence(&free); }},
      {"subdivision vertex on an edge", ZYLTopErrWrongCellKind, [&] { from->LinkOccurence(&moving); }},
  };
  for (const auto& row : refused) EXPECT_EQ(RaisedId(row.call), row.id) << row.what;
  EXPECT_EQ(free.GetClass(), to);
  EXPECT_EQ(moving.GetClass(), second);
  // The occurrences let go of their class before they go.
  moving.SetClass(nullptr);
  free.SetClass(nullptr);
  EXPECT_EQ(second->GetSubdVerticesCount(), 0);
  EXPECT_EQ(to->GetSubdEdgesCount(), 0);
}

// The use of an edge in a loop, linked to another edge, takes the loop's
// link along: the first edge no longer bounds the face, the second does.
TEST_F(TriangleTest, UseOfALoopMovesWithItsLink) {
  ZYLSubdBoundingEdge* use = edges[0]->GetSubdEdge(face, 2);
  ASSERT_NE(use, nullptr);
  ZYLCXEdge* other = body->CreateEdgeInContainer();
  const uint32_t usage = edges[0]->GetTopologyUsage();
  other->LinkOccurence(use);
  EXPECT_EQ(use->GetClass(), other);
  EXPECT_EQ(edges[0]->GetSubdEdge(face, 2), nullptr);
  EXPECT_EQ(other->GetSubdEdge(face, 2), use);
  EXPECT_EQ(edges[0]->GetTopologyUsage(), usage - 1);
  EXPECT_EQ(other->GetTopologyUsage(), 1u);
  EXPECT_EQ(edges[0]->GetNumberOfUpwardLinks(), 0);
  EXPECT_EQ(other->GetNumberOfUpwardLinks(), 1);
  EXPECT_EQ(other->IsOnBorder(face->GetCellInterface(), nullptr, nullptr, nullptr), 1);
  ZYLCXBody::CheckActivation();
  // And back.
  edges[0]->LinkOccurence(use);
  EXPECT_EQ(edges[0]->GetSubdEdge(face, 2), use);
  EXPECT_EQ(other->GetSubdEdgesCount(), 0);
  EXPECT_EQ(edges[0]->GetTopologyUsage(), usage);
  ZYLCXBody::CheckActivation();
}

}  // namespace
