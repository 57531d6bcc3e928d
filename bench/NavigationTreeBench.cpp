// The navigation tree following its data: a tree of 10,000 or 100,000
// shown objects (a root, 100 or 1,000 children, 99 grandchildren each;
// controller depth 3), all modified in one application transaction, then the end of the
// transaction, which refreshes every node. A second figure drains the same
// number of deletions of leaf objects. No other library does this work, so
// there is nothing to set beside it.
#include "ZYLApplication.h"
#include "ZYLGraphContainer.h"
#include "ZYLNavigBox.h"
#include "ZYLNavigController.h"
#include "ZYLTreeTestObject.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kGrandchildren = 99;
// Children of the root for a tree of about iObjects objects.
int ChildrenFor(int64_t iObjects) { return static_cast<int>(iObjects / (kGrandchildren + 1)); }

using Object = ZYLHandler<ZYLTreeTestObject>;

struct Tree {
  Object _root;
  std::vector<Object> _all;  // every object, the root first
  std::vector<Object> _leaves;
};

Tree MakeTree(int iChildren) {
  Tree tree;
  tree._root = ZYLTreeTestObject::Make("Root");
  tree._all.push_back(tree._root);
  for (int c = 0; c < iChildren; ++c) {
    Object child = ZYLTreeTestObject::Make(("C" + std::to_string(c)).c_str());
    tree._root->AddChild(ZYLBaseUnknown_var(child.Get()));
    tree._all.push_back(child);
    for (int g = 0; g < kGrandchildren; ++g) {
      Object leaf = ZYLTreeTestObject::Make(("G" + std::to_string(c) + "." + std::to_string(g)).c_str());
      child->AddChild(ZYLBaseUnknown_var(leaf.Get()));
      tree._all.push_back(leaf);
      tree._leaves.push_back(leaf);
    }
  }
  return tree;
}

void BM_ModifyAllThenEndTransaction(benchmark::State& state) {
  ZYLApplication app;
  Tree tree = MakeTree(ChildrenFor(state.range(0)));
  ZYLNavigBox box;
  box.GetController()->SetDepth(3);
  box.AddRoot(ZYLBaseUnknown_var(tree._root.Get()));
  if (box.GetGraphContainer()->GetNodeCount() != static_cast<int>(tree._all.size())) {
    state.SkipWithError("the tree does not show every object");
    return;
  }
  for (auto _ : state) {
    for (const Object& object : tree._all) object->Modify();
    app.EndTransaction();
  }
  state.counters["nodes"] = box.GetGraphContainer()->GetNodeCount();
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(tree._all.size()));
}
BENCHMARK(BM_ModifyAllThenEndTransaction)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DeleteAllLeavesThenEndTransaction(benchmark::State& state) {
  ZYLApplication app;
  const int children = ChildrenFor(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Tree tree = MakeTree(children);
    auto box = std::make_unique<ZYLNavigBox>();
    box->GetController()->SetDepth(3);
    box->AddRoot(ZYLBaseUnknown_var(tree._root.Get()));
    state.ResumeTiming();
    for (const Object& leaf : tree._leaves) leaf->Delete();
    app.EndTransaction();
    state.PauseTiming();
    if (box->GetGraphContainer()->GetNodeCount() != 1 + children) state.SkipWithError("leaves left in the tree");
    box.reset();
    tree = Tree();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * children * kGrandchildren);
}
BENCHMARK(BM_DeleteAllLeavesThenEndTransaction)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
