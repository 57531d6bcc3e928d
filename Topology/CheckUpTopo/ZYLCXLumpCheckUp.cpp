// The lump's check-up: not empty, its volumes connected through shared
// edges, then each volume's own check-up.
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCXCheckUpTools.h"
#include "ZYLCXShell.h"
#include "ZYLCX_CHECKUP.h"
#include "ZYLCell.h"
#include "ZYLLists.h"

namespace {

// The persistent tags of the volume's edges, sorted; false when they
// cannot be collected.
bool EdgeTagsOf(ZYLCXCell* volume, std::vector<uint32_t>& tags) {
  return ZYLCXCheckUpRead([&] {
    ZYLListPtrZYLCell edges;
    volume->GetAllCells(edges, 1);
    tags.clear();
    for (int i = 1; i <= edges.Size(); ++i)
      if (auto* edge = edges[i] ? dynamic_cast<ZYLCXTopology*>(edges[i]->GetImpl()) : nullptr)
        tags.push_back(edge->GetPersistentTag());
    // ShareAnEdge relies on this order; on unsorted tags it could step past a common one.
    std::sort(tags.begin(), tags.end());
  });
}

// Advances the side with the smaller tag, so one pass is enough: {2, 5, 9} and {3, 5} meet at 5
// after two steps. An empty list shares nothing.
bool ShareAnEdge(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  auto i = a.begin();
  auto j = b.begin();
  while (i != a.end() && j != b.end()) {
    if (*i == *j) return true;
    if (*i < *j)
      ++i;
    else
      ++j;
  }
  return false;
}

}  // namespace

void ZYLCXLump::CheckUp(ZYLCX_CHECKUP* reporter) {
  if (!ZYLCXCheckUpHead(this, reporter)) return;
  const int32_t n = GetNbVolumes();
  if (n == 0) {
    reporter->Offense(ZYLCX_CHECKUP::CategoryTopology, this, "IsMadeOf", "nothing", 0, nullptr, 0, nullptr, 0,
                      nullptr);
    return;
  }
  ZYLCXActiveBodyHead(this, reporter);
  // A single volume is connected by itself, so its edges are not collected.
  int32_t components = 1;
  if (n >= 2) {
    std::vector<std::vector<uint32_t>> edges(static_cast<size_t>(n));
    for (int32_t v = 0; v < n; ++v)
      if (!EdgeTagsOf(GetCell(v + 1), edges[static_cast<size_t>(v)])) {
        reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, GetCell(v + 1), "GetAllCells", "throw", 0, nullptr, 0,
                          nullptr, 0, nullptr);
        return;
      }
    // Each volume starts as the root of its own group, and groups that share an edge are merged.
    std::vector<int32_t> parent(static_cast<size_t>(n));
    std::iota(parent.begin(), parent.end(), 0);
    const auto find = [&parent](int32_t v) {
      while (parent[static_cast<size_t>(v)] != v) v = parent[static_cast<size_t>(v)];
      return v;
    };
    for (int32_t a = 0; a < n; ++a)
      for (int32_t b = a + 1; b < n; ++b) {
        // Volumes already in one group skip the tag comparison. If 0 touches 1 and 1 touches 2,
        // parent becomes {0, 0, 0}, although 0 and 2 share no edge.
        const int32_t ra = find(a), rb = find(b);
        if (ra != rb && ShareAnEdge(edges[static_cast<size_t>(a)], edges[static_cast<size_t>(b)]))
          parent[static_cast<size_t>(rb)] = ra;
      }
    // Each group has exactly one root, a volume that is its own parent, so counting roots counts
    // the groups.
    components = 0;
    for (int32_t v = 0; v < n; ++v)
      if (find(v) == v) ++components;
  }
  if (components == 1) {
    reporter->Respect(this, "IsAConnexDomain", 0, nullptr, 1, &n, 0, nullptr);
  } else {
    const int32_t integers[2] = {n, components};
    reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, this, "IsAConnexDomain", "denied", 0, nullptr, 2, integers, 0,
                      nullptr);
  }
  // Reached even when the lump is not connected, but not when it is empty or when a volume's edges
  // could not be collected.
  for (int32_t v = 1; v <= n; ++v) GetCell(v)->CheckUp(reporter);
}
