/*
 * Exercises ZYLCXLocatedDomains, an ordered array of domains with a location each, using loops
 * made in the triangle fixture's body. Given an owner, an added domain lists that owner among its
 * owning cells; without one, the array holds a lock on the domain until SetOwner turns it into the
 * owner's reference. The tests follow both states through adding, removing, replacing, copying and
 * clearing, and compare positions, use counts and upward links after the steps. The last one
 * repeats the lookups on an array large enough to be indexed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "TestTopologyHelpers.h"
#include "TestTriangleFixture.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLKRNError.h"
#include "ZYLTopologyErrors.h"

namespace {

class LocatedDomainsTest : public TriangleTest {
 protected:
  // The location given here belongs to the loop; the one passed to Add belongs to the array entry,
  // and the two may differ.
  ZYLCXLoop* NewLoop(short location) { return body->CreateLoopInContainer(location); }
  // Looks at the link from the domain's side, so a test can tell whether the array kept both
  // directions in step.
  static bool OwnedBy(const ZYLCXDomain* domain, const ZYLCXTopology* cell) {
    const ZYLCXUpwardDomain& owners = domain->GetOwningCells();
    for (int32_t i = 0; i < owners.Size(); ++i)
      if (owners[i] == cell) return true;
    return false;
  }
};

TEST_F(LocatedDomainsTest, OuterFirstGrowthAndLinksToTheOwner) {
  // This array is separate from the face's own list of domains: it starts empty although the face
  // already holds the triangle's loop.
  ZYLCXLocatedDomains domains(face);
  ZYLCXLoop* inner[3] = {NewLoop(-1), NewLoop(-1), NewLoop(-1)};
  ZYLCXLoop* outer = NewLoop(1);
  int32_t expected = 0;
  // Add answers the new number of entries, not the position: 1, 2, 3 here, and 4 for the outer
  // loop that lands at position 0.
  for (ZYLCXLoop* l : inner) EXPECT_EQ(domains.Add(l, -1), ++expected);
  int32_t own = 0, heap = 0;
  domains.GetAllocatedBytes(own, heap);
  // Three entries fit without heap memory; the fourth makes the array grow to a capacity of 6.
  EXPECT_EQ(heap, 0);
  EXPECT_EQ(domains.Add(outer, 1), 4);
  EXPECT_EQ(domains.GetCapacity(), 6);
  domains.GetAllocatedBytes(own, heap);
  EXPECT_GT(heap, 0);
  // The outer loop added last stands first, the others keep their order.
  EXPECT_EQ(domains[0], outer);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(domains[i + 1], inner[i]);
  ZYLCXDomain* domain = nullptr;
  EXPECT_EQ(domains.Access(3, domain), ZYLCXLinkTypeLocationInner);
  EXPECT_EQ(domains.FirstLoopFound(), outer);
  EXPECT_EQ(domains.FirstShellFound(), nullptr);
  for (ZYLCXDomain* d : {static_cast<ZYLCXDomain*>(outer), static_cast<ZYLCXDomain*>(inner[2])})
    EXPECT_TRUE(OwnedBy(d, face));
  // Removal answers the position, unlinks, and keeps the rest in order.
  EXPECT_EQ(domains.Remove(inner[0]), 1);
  EXPECT_EQ(domains.Remove(inner[0]), -1);
  EXPECT_FALSE(OwnedBy(inner[0], face));
  EXPECT_EQ(domains[1], inner[1]);
  // Here 0 is the position of the removed loop, not a failure; a loop that is not held gives -1.
  EXPECT_EQ(domains.Remove(outer), 0);
  domains.Clear();
  EXPECT_EQ(domains.Size(), 0);
  EXPECT_FALSE(OwnedBy(inner[2], face));
}

TEST_F(LocatedDomainsTest, DuplicatesOnlyWithoutTheCheck) {
  ZYLCXLocatedDomains domains(face);
  ZYLCXLoop* inner = NewLoop(-1);
  // The third argument asks for the duplicate check. With 1 the second Add answers -1 and changes
  // nothing; with 0 the same loop takes a second entry.
  EXPECT_EQ(domains.Add(inner, -1, 1), 1);
  EXPECT_EQ(domains.Add(inner, -1, 1), -1);
  EXPECT_EQ(domains.Size(), 1);
  EXPECT_EQ(domains.Add(inner, -1, 0), 2);
  domains.Clear();
}

TEST_F(LocatedDomainsTest, OwnerlessDomainsHoldALockUntilTheOwnerComes) {
  ZYLCXLoop* first = NewLoop(-1);
  ZYLCXLoop* second = NewLoop(1);
  // Baseline for the lock counts below: one more while the array holds the loop, two more while
  // the copy holds it too.
  const uint32_t uses = first->GetUseCount();
  ZYLCXLocatedDomains domains;
  domains.Add(first, -1);
  domains.Add(second, 1);
  EXPECT_EQ(first->GetUseCount(), uses + 1);
  EXPECT_FALSE(OwnedBy(first, face));
  // Removal gives the lock back and leaves the rest held.
  EXPECT_EQ(domains.Remove(first), 1);
  EXPECT_EQ(first->GetUseCount(), uses);
  EXPECT_EQ(domains.Remove(first), -1);
  EXPECT_EQ(domains.Size(), 1);
  domains.Add(first, -1);
  // The copy holds locks of its own.
  {
    ZYLCXLocatedDomains copy(domains);
    EXPECT_EQ(copy.Size(), 2);
    EXPECT_EQ(first->GetUseCount(), uses + 2);
    copy.Clear();
  }
  EXPECT_EQ(first->GetUseCount(), uses + 1);
  // The lock becomes the owner's reference.
  domains.SetOwner(face);
  EXPECT_EQ(domains.Size(), 2);
  EXPECT_TRUE(OwnedBy(first, face));
  EXPECT_TRUE(OwnedBy(second, face));
  EXPECT_EQ(first->GetUseCount(), uses + 1);
  domains.SetOwner(face);  // the same owner: nothing
  // An array that has an owner cannot be given a different one.
  EXPECT_EQ(RaisedId([&] { domains.SetOwner(edges[0]); }), ZYLTopErrInvalid);
  domains.Clear();
  EXPECT_EQ(first->GetUseCount(), uses);
}

TEST_F(LocatedDomainsTest, ReplaceKeepsThePlaceAndLocation) {
  ZYLCXLocatedDomains domains(face);
  ZYLCXLoop* a = NewLoop(1);
  ZYLCXLoop* b = NewLoop(-1);
  ZYLCXLoop* c = NewLoop(-1);
  domains.Add(a, 1);
  domains.Add(b, -1);
  EXPECT_EQ(domains.Replace(b, b), 0);
  EXPECT_EQ(domains.Replace(c, a), 0);  // c is not held
  // Replace answers 1 for success, not a position. The new loop takes over the entry's place 0 and
  // location 1, although it was created with location -1.
  EXPECT_EQ(domains.Replace(a, c), 1);
  EXPECT_EQ(domains[0], c);
  short location = 0;
  EXPECT_EQ(domains.Locate(c, location), 0);
  EXPECT_EQ(location, 1);
  EXPECT_TRUE(OwnedBy(c, face));
  EXPECT_FALSE(OwnedBy(a, face));
  EXPECT_EQ(RaisedId([&] { domains.Replace(nullptr, a); }), ZYLTopErrInvalid);
  domains.Clear();
}

TEST_F(LocatedDomainsTest, ClearedOnce) {
  ZYLCXLocatedDomains domains(face);
  ZYLCXLoop* a = NewLoop(-1);
  domains.Add(a, -1);
  domains.Clear();
  EXPECT_FALSE(OwnedBy(a, face));
  domains.Add(a, -1);
  domains.Clear();  // a second time: nothing
  EXPECT_EQ(domains.Size(), 1);
  EXPECT_TRUE(OwnedBy(a, face));
  // The second Clear left the entry and its link in place, so the loop is taken out by hand.
  EXPECT_EQ(domains.Remove(a), 0);
}

TEST_F(LocatedDomainsTest, RefusalsLeaveTheArrayAsItWas) {
  ZYLCXLocatedDomains domains(face);
  ZYLCXLoop* a = NewLoop(-1);
  // A loop can be created with location 10, but Add refuses that value.
  ZYLCXLoop* unknown = NewLoop(10);
  const struct {
    const char* what;
    uint32_t id;
    std::function<void()> call;
  } rows[] = {
      {"null domain", ZYLTopErrInvalid, [&] { domains.Add(nullptr, 1); }},
      {"loop of no side", ZYLTopErrInvalid, [&] { domains.Add(unknown, 10); }},
      {"position out of range", ZYLTopErrOutOfRange, [&] {
         ZYLCXDomain* d = nullptr;
         short l = 0;
         domains.Access(0, d, l);
       }},
  };
  for (const auto& row : rows) EXPECT_EQ(RaisedId(row.call), row.id) << row.what;
  EXPECT_EQ(domains.Size(), 0);
  // Freezing comes last because it changes what this owner accepts: even a valid inner loop is
  // refused afterwards, and neither the array nor the loop may keep half of the link.
  face->PermanentFrozen();
  EXPECT_EQ(RaisedId([&] { domains.Add(a, -1); }), ZYLKRNError::FrozenObject);
  EXPECT_EQ(domains.Size(), 0);
  EXPECT_FALSE(OwnedBy(a, face));
}

// Past IndexedFrom entries the lookup of a domain answers from the index:
// after each change every loop made is found where a walk of the entries
// finds it first, and one not held is not found.
TEST_F(LocatedDomainsTest, ManyDomainsAreFoundWhereTheWalkFindsThem) {
  constexpr int32_t kLoops = 3 * ZYLCXLocatedDomains::IndexedFrom;
  std::vector<ZYLCXLoop*> loops;
  for (int32_t i = 0; i < kLoops; ++i) loops.push_back(NewLoop(-1));
  // The walk is the reference: it takes the first match and leaves -1 for a loop that is not held.
  // The cast to a domain pointer selects the operator that looks up a position, not the one that
  // takes an index.
  const auto expectAsTheWalk = [&loops](const ZYLCXLocatedDomains& domains, const char* step) {
    for (ZYLCXLoop* loop : loops) {
      int32_t walked = -1;
      for (int32_t i = 0; i < domains.Size() && walked < 0; ++i)
        if (domains[i] == loop) walked = i;
      EXPECT_EQ(domains[static_cast<const ZYLCXDomain*>(loop)], walked) << step;
    }
  };
  ZYLCXLocatedDomains domains(face);
  // Leaves out the last two loops, so that the checks also cover loops not held and one remains
  // for Replace.
  for (int32_t i = 0; i + 2 < kLoops; ++i) domains.Add(loops[i], -1);
  expectAsTheWalk(domains, "added one by one");
  EXPECT_EQ(domains.Add(loops[5], -1), -1);
  domains.Add(loops[5], -1, 0);  // held twice
  expectAsTheWalk(domains, "a duplicate");
  EXPECT_EQ(domains.Remove(loops[5]), 5);
  expectAsTheWalk(domains, "one of the two entries removed");
  // After the entry at 5 is gone, the duplicate that was appended is the final entry, and the
  // lookup has to move on to it.
  const int32_t last = domains.Size() - 1;
  EXPECT_EQ(domains.Remove(loops[5]), last);
  EXPECT_EQ(domains.Remove(loops[0]), 0);
  expectAsTheWalk(domains, "removed");
  // Two removals ahead of it moved loops[7] from position 7 to 5; the replacement must be found
  // there and loops[7] no longer.
  EXPECT_EQ(domains.Replace(loops[7], loops[kLoops - 1]), 1);
  expectAsTheWalk(domains, "replaced");
  ZYLCXLocatedDomains taken(face);
  taken.TakeOver(domains);
  // Both arrays are checked, since positions left over in the source's index would disagree with
  // its walk.
  expectAsTheWalk(domains, "handed over");
  expectAsTheWalk(taken, "taken over");
  taken.Clear();
  expectAsTheWalk(taken, "cleared");
  // Added in reverse, loops[i] now stands at kLoops - 1 - i, so positions remembered from before
  // the clear would show up as wrong.
  for (int32_t i = kLoops - 1; i >= 0; --i) taken.Add(loops[i], -1);
  expectAsTheWalk(taken, "added again after the clear");
  // Without an owner the same (the copy holds its own locks).
  ZYLCXLocatedDomains copy(taken);
  expectAsTheWalk(copy, "copied");
  copy.Clear();
  taken.Clear();
}

}  // namespace
