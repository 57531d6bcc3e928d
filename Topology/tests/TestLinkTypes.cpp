/*
 * Checks the packed forms of a link between topology objects: the standalone link word, and the
 * vertex, domain and face records that join a pointer to a small code. The first two tests cover
 * the words, their field readers and the shared constants that plain values map to. The other two
 * compare records with those constants and expect ZYLTopErrInvalid for a value or an operation the
 * record cannot take.
 */
#include <gtest/gtest.h>

#include "TestTopologyHelpers.h"
#include "ZYLCXLinkType.h"
#include "ZYLTopologyErrors.h"

namespace {

constexpr uint32_t Invalid = ZYLTopErrInvalid;

TEST(LinkTypes, ConstantWords) {
  // Each row after the first has word = type + 8 * (value + 1000). LocationFull has type 1 and
  // value 2, giving 1 + 8 * 1002 = 8017; LocationInner has value -1, giving 1 + 8 * 999 = 7993.
  struct Row {
    const ZYLCXLinkType* link;
    uintptr_t word;
    int type;
  } rows[] = {
      {&ZYLCXLinkTypeNoAmbiguity, 0, 0},           {&ZYLCXLinkTypeOrientationPositive, 8010, 2},
      {&ZYLCXLinkTypeOrientationNegative, 7994, 2}, {&ZYLCXLinkTypeSideLeft, 8012, 4},
      {&ZYLCXLinkTypeSideRight, 7996, 4},           {&ZYLCXLinkTypeLocationInner, 7993, 1},
      {&ZYLCXLinkTypeLocationOuter, 8009, 1},       {&ZYLCXLinkTypeLocationFull, 8017, 1},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.link->GetWord(), r.word);
    EXPECT_EQ(r.link->GetType(), r.type);
  }
  EXPECT_EQ(ZYLCXLinkTypeAccessForbidden.GetWord(), 53512517u);
  EXPECT_EQ(ZYLCXLinkType(1, 2, 3, 4).GetWord(), 53512517u);
  EXPECT_EQ(ZYLCXLinkTypeLocationInner.GetLocation(), -1);
  EXPECT_EQ(ZYLCXLinkTypeSideRight.GetSide(), -1);
  EXPECT_EQ(ZYLCXLinkTypeOrientationPositive.GetOrientation(), 1);
}

TEST(LinkTypes, EquivalentsAndInvalidContexts) {
  // Compared by address, so the lookup must return the shared constant itself and not an equal
  // copy. Locations 3 and 4 both fold into LocationFull.
  EXPECT_EQ(&ZYLCXLinkType::GetEquivalentLocation(3), &ZYLCXLinkTypeLocationFull);
  EXPECT_EQ(&ZYLCXLinkType::GetEquivalentLocation(4), &ZYLCXLinkTypeLocationFull);
  EXPECT_EQ(&ZYLCXLinkType::GetEquivalentLocation(-1), &ZYLCXLinkTypeLocationInner);
  EXPECT_EQ(&ZYLCXLinkType::GetEquivalentSide(1), &ZYLCXLinkTypeSideLeft);
  EXPECT_EQ(&ZYLCXLinkType::GetEquivalentOrientationSubd(ZYLSubdFalse), &ZYLCXLinkTypeOrientationNegative);
  const char* cls = nullptr;
  // Reading a field of another link type raises too, so a caller has to know the type before
  // asking for a side or an orientation.
  const std::function<void()> invalid[] = {
      [] { ZYLCXLinkType::GetEquivalentLocation(10); },
      [] { ZYLCXLinkType::GetEquivalentLocation(0); },
      [] { ZYLCXLinkType::GetEquivalentOrientation(2); },
      [] { ZYLCXLinkType::GetEquivalentSide(0); },
      [] { ZYLCXLinkTypeAccessForbidden.GetType(); },
      [] { ZYLCXLinkTypeSideLeft.GetOrientation(); },
      [] { ZYLCXLinkTypeLocationOuter.GetSide(); },
      [] { ZYLCXLinkType(ZYLCXLinkType::Orientation, 1); },
      [] { ZYLCXLinkType(ZYLSubdUnset, 2); },
  };
  for (const auto& fn : invalid) {
    EXPECT_EQ(RaisedId(fn, &cls), Invalid);
    EXPECT_STREQ(cls, "ZYLTopObjInternalError");
  }
}

// Only the addresses serve here, as no topology object is constructed in this storage. Alignment
// on 8 leaves the three low address bits zero, and rows of 64 bytes keep the second address
// aligned as well.
alignas(8) char objects[2][64];

TEST(LinkTypes, VertexRecords) {
  auto* edge = reinterpret_cast<ZYLCXEdge*>(objects[0]);
  auto* domain = reinterpret_cast<ZYLCXDomain*>(objects[1]);
  ZYLCXLinkVertexType left(edge, 1);
  // The record's type is numbered apart from the link's: 0 here, though SideLeft itself has type
  // 4. IsSameLinkType is the way to compare the two.
  EXPECT_EQ(left.GetType(), 0);
  EXPECT_EQ(left.GetObject(), reinterpret_cast<ZYLCXTopology*>(edge));
  EXPECT_EQ(left.IsSameLinkType(ZYLCXLinkTypeSideLeft), 1);
  EXPECT_EQ(left.IsSameLinkType(ZYLCXLinkTypeSideRight), 0);
  ZYLCXLinkVertexType copy = left;
  copy.InvertSide();
  EXPECT_EQ(copy.GetSide(), -1);
  copy.InvertSide();
  EXPECT_TRUE(copy == left);
  ZYLCXLinkVertexType inDomain(domain);
  EXPECT_EQ(inDomain.IsSameLinkType(ZYLCXLinkTypeNoAmbiguity), 1);
  EXPECT_EQ(inDomain.IsSameLinkType(ZYLCXLinkTypeSideLeft), 0);
  EXPECT_EQ(RaisedId([&] { inDomain.InvertSide(); }), Invalid);
  EXPECT_EQ(RaisedId([&] { ZYLCXLinkVertexType(edge, 2); }), Invalid);
  EXPECT_EQ(RaisedId([&] { left.IsSameLinkType(ZYLCXLinkTypeAccessForbidden); }), Invalid);
  // A misaligned address cannot carry a code.
  EXPECT_EQ(RaisedId([&] { ZYLCXLinkVertexType(reinterpret_cast<ZYLCXEdge*>(objects[0] + 1), 1); }), Invalid);
}

TEST(LinkTypes, DomainAndFaceRecords) {
  auto* cell = reinterpret_cast<ZYLCXTopology*>(objects[0]);
  ZYLCXLinkDomainType in3D(cell, 3);
  EXPECT_EQ(in3D.GetLocation(), 3);
  ZYLCXLinkType link;
  // Evaluate folds location 3 into LocationFull, whereas IsSameLinkType compares the stored 3 with
  // 2 and answers 0.
  EXPECT_EQ(in3D.Evaluate(link), cell);
  EXPECT_TRUE(link == ZYLCXLinkTypeLocationFull);
  EXPECT_EQ(in3D.IsSameLinkType(ZYLCXLinkTypeLocationFull), 0);  // full is location 2
  EXPECT_EQ(ZYLCXLinkDomainType(cell, 2).IsSameLinkType(ZYLCXLinkTypeLocationFull), 1);
  in3D.ChangeLocation(-1);
  EXPECT_EQ(in3D.GetLocation(), -1);
  EXPECT_EQ(ZYLCXLinkDomainType().GetLocation(), 10);
  ZYLCXLinkDomainType plain;
  plain.Set(cell, ZYLCXLinkTypeNoAmbiguity);
  EXPECT_EQ(plain.GetType(), 0);
  EXPECT_EQ(RaisedId([&] { plain.ChangeLocation(1); }), Invalid);
  EXPECT_EQ(RaisedId([&] { plain.Set(cell, ZYLCXLinkTypeSideLeft); }), Invalid);
  EXPECT_EQ(RaisedId([&] { ZYLCXLinkDomainType(cell, 5); }), Invalid);

  auto* shell = reinterpret_cast<ZYLCXShell*>(objects[1]);
  ZYLCXLinkFaceType negative(shell, -1);
  EXPECT_EQ(negative.GetCode(), 0);
  EXPECT_EQ(negative.IsSameLinkType(ZYLCXLinkTypeOrientationNegative), 1);
  negative.InvertOrientation();
  EXPECT_EQ(negative.GetOrientation(), 1);
  ZYLCXLinkFaceType empty;
  // On an empty record a location link is just a mismatch, but an orientation link raises.
  EXPECT_EQ(empty.IsSameLinkType(ZYLCXLinkTypeLocationOuter), 0);
  EXPECT_EQ(RaisedId([&] { empty.IsSameLinkType(ZYLCXLinkTypeOrientationPositive); }), Invalid);
}

}  // namespace
