// Order of the report rings of confused edges and of intersection vertices
// after AddReport: both classes against a small model that moves the
// members of the joining ring one at a time (take out, put right after the
// receiver), over rings of one to four members merged apart and within one
// ring, joined at every place. The walk from the receiver and from every
// member must be the model's.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"

namespace {

constexpr int kAlone = -1;

// The model: next[i] is the member after i, kAlone when i is alone.
struct RingModel {
  std::vector<int> next;

  void Remove(int w) {
    if (next[static_cast<size_t>(w)] == kAlone) return;
    int before = w;
    while (next[static_cast<size_t>(before)] != w) before = next[static_cast<size_t>(before)];
    const int after = next[static_cast<size_t>(w)];
    next[static_cast<size_t>(before)] = before == after ? kAlone : after;
    next[static_cast<size_t>(w)] = kAlone;
  }

  void Add(int e, int p) {
    for (;;) {
      int& ne = next[static_cast<size_t>(e)];
      int& np = next[static_cast<size_t>(p)];
      if (ne != kAlone && np != kAlone) {
        for (int w = p; w != e;) {
          const int former = next[static_cast<size_t>(w)];
          if (former != kAlone) Remove(w);
          Add(e, w);
          if (former == kAlone) break;
          w = former;
        }
        return;
      }
      if (ne != kAlone) {
        np = ne;
        ne = p;
        return;
      }
      if (np != kAlone) {
        std::swap(e, p);
        continue;
      }
      ne = p;
      np = e;
      return;
    }
  }
};

// Members are numbered; a ring is listed from its first member. A ring of
// r0, r1, ..., rk is built by adding rk, ..., r1 to r0, each right after r0.
template <class Member>
void Build(std::vector<Member>& members, RingModel& model, const std::vector<int>& ring) {
  for (size_t i = ring.size(); i-- > 1;) {
    members[static_cast<size_t>(ring[0])].AddReport(&members[static_cast<size_t>(ring[i])]);
    model.Add(ring[0], ring[i]);
  }
}

// The walk from member from, as member numbers.
template <class Member>
std::vector<int> Walk(std::vector<Member>& members, int from) {
  std::vector<int> order{from};
  const Member* start = &members[static_cast<size_t>(from)];
  for (const Member* x = start->GetReport(); x && x != start; x = x->GetReport()) {
    order.push_back(static_cast<int>(x - members.data()));
    if (order.size() > members.size()) break;  // a broken ring
  }
  return order;
}

std::vector<int> Walk(const RingModel& model, int from) {
  std::vector<int> order{from};
  for (int x = model.next[static_cast<size_t>(from)]; x != kAlone && x != from; x = model.next[static_cast<size_t>(x)]) {
    order.push_back(x);
    if (order.size() > model.next.size()) break;
  }
  return order;
}

struct Merge {
  std::string name;
  std::vector<std::vector<int>> rings;  // built first
  int receiver;
  int joining;
};

// Apart: the receiver's ring 0.. and the joining ring 10.., one to four
// members each, joined through each of its members. Within one ring:
// rings of two to five, the receiver first, the joining member at every
// other place.
std::vector<Merge> Merges() {
  std::vector<Merge> merges;
  for (int m = 1; m <= 4; ++m)
    for (int k = 1; k <= 4; ++k)
      for (int at = 0; at < k; ++at) {
        std::vector<int> mine, its;
        for (int i = 0; i < m; ++i) mine.push_back(i);
        for (int i = 0; i < k; ++i) its.push_back(10 + i);
        merges.push_back({"apart " + std::to_string(m) + "+" + std::to_string(k) + " at " + std::to_string(at),
                          {mine, its}, 0, 10 + at});
      }
  for (int n = 2; n <= 5; ++n)
    for (int at = 1; at < n; ++at) {
      std::vector<int> ring;
      for (int i = 0; i < n; ++i) ring.push_back(i);
      merges.push_back({"one ring of " + std::to_string(n) + " at " + std::to_string(at), {ring}, 0, at});
    }
  // The receiver in a ring, joining a lone member and the reverse.
  merges.push_back({"lone joining", {{0, 1, 2}}, 0, 7});
  merges.push_back({"lone receiver", {{10, 11, 12}}, 0, 11});
  return merges;
}

constexpr size_t kMembers = 16;

template <class Member>
void CheckMergesAgainstModel() {
  for (const Merge& merge : Merges()) {
    SCOPED_TRACE(merge.name);
    std::vector<Member> members(kMembers);
    RingModel model{std::vector<int>(kMembers, kAlone)};
    for (const std::vector<int>& ring : merge.rings) Build(members, model, ring);
    for (int i = 0; i < static_cast<int>(kMembers); ++i) ASSERT_EQ(Walk(members, i), Walk(model, i));
    members[static_cast<size_t>(merge.receiver)].AddReport(&members[static_cast<size_t>(merge.joining)]);
    model.Add(merge.receiver, merge.joining);
    for (int i = 0; i < static_cast<int>(kMembers); ++i) EXPECT_EQ(Walk(members, i), Walk(model, i)) << "from " << i;
    // Every member leaves cleanly (the vertices' links back included).
    for (Member& member : members) member.RemoveReport();
    for (Member& member : members) EXPECT_EQ(member.GetReport(), nullptr);
  }
}

TEST(ReportRingOrder, ConfusedEdgesMergeInTheModelsOrder) { CheckMergesAgainstModel<ZYLSubdConfusedEdge>(); }

TEST(ReportRingOrder, IntersectionVerticesMergeInTheModelsOrder) {
  ZYLSubdParametersScope run;
  CheckMergesAgainstModel<ZYLSubdIntersectionVertex>();
}

// The worked case: E -> e1 -> E joined with p = q0 -> q1 -> q2 -> q0 gives
// E -> q2 -> q1 -> q0 -> e1, and within one ring E -> a1 -> p -> q1 -> E
// gives E -> q1 -> p -> a1.
TEST(ReportRingOrder, JoinedRingComesReversedWithTheJoiningMemberLast) {
  std::vector<ZYLSubdConfusedEdge> x(6);
  RingModel unused{std::vector<int>(6, kAlone)};
  Build(x, unused, {0, 1});
  Build(x, unused, {2, 3, 4});
  x[0].AddReport(&x[2]);
  EXPECT_EQ(Walk(x, 0), (std::vector<int>{0, 4, 3, 2, 1}));
  std::vector<ZYLSubdConfusedEdge> y(4);
  Build(y, unused, {0, 1, 2, 3});
  y[0].AddReport(&y[2]);
  EXPECT_EQ(Walk(y, 0), (std::vector<int>{0, 3, 2, 1}));
}

}  // namespace
