// The B-rep graph of a part: the cells that features name by label in
// their own bodies (a sketch's edges and points), found by the feature's
// naming number.
//
// A feature that names the cells of its own body answers
// ZYLIMfLabelledCells: its naming report, one node (a label and a cell of
// its current body) per cell it names, each label once. Two features built
// from the same definition (a feature and its copy) give their matching
// cells the same labels. The naming number of a feature
// (ZYLMfGetDiezele) is its number in its feature container (0 for none).
// The part's feature container answers ZYLIMfBrepContainer: its graph,
// whose scope of a naming number is the naming report of the feature of
// that number (empty when there is none, or it names no cell), read from
// that feature as it is at the call.
//
// ZYLMfBRepGraphOf reaches the graph of a feature's part; ZYLMfPairScopes
// pairs the nodes of two scopes whose labels are equal, in the first
// scope's order.
//
// Lifetime: the graph belongs to the container and lives as long as it; the
// cells of a scope belong to the feature's body and hold while it is not
// rebuilt. Failures: none raised; a feature outside a part reaches no graph
// (null).
#ifndef ZYLIMfBrepContainer_h
#define ZYLIMfBrepContainer_h

#include <string>
#include <utility>
#include <vector>

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLISpecObject.h"

class ZYLCell;
class ZYLFeatContainer;

struct ZYLMfBRepNode {
  std::string label;
  ZYLCell* cell = nullptr;
};
using ZYLMfBRepScope = std::vector<ZYLMfBRepNode>;

class ZYLIMfLabelledCells : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIMfLabelledCells);

 public:
  virtual ZYLMfBRepScope GetLabelledCells() = 0;
};
ZYLDeclareHandler(ZYLIMfLabelledCells);

class ZYLMfBRepGraph {
 public:
  explicit ZYLMfBRepGraph(ZYLFeatContainer* iContainer) : _container(iContainer) {}
  ZYLMfBRepScope GetScope(int iNamingNumber) const;

 private:
  ZYLFeatContainer* _container;
};

class ZYLIMfBrepContainer : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIMfBrepContainer);

 public:
  virtual ZYLMfBRepGraph* GetBRepGraph() = 0;
};
ZYLDeclareHandler(ZYLIMfBrepContainer);

int ZYLMfGetDiezele(const ZYLISpecObject_var& iFeature);
ZYLMfBRepGraph* ZYLMfBRepGraphOf(const ZYLISpecObject_var& iFeature);
std::vector<std::pair<ZYLCell*, ZYLCell*>> ZYLMfPairScopes(const ZYLMfBRepScope& iFirst,
                                                           const ZYLMfBRepScope& iSecond);

template <class T>
class TIEZYLIMfLabelledCells : public ZYLTie<ZYLIMfLabelledCells, T> {
 public:
  using ZYLTie<ZYLIMfLabelledCells, T>::ZYLTie;
  ZYLMfBRepScope GetLabelledCells() override { return this->Target()->GetLabelledCells(); }
};

template <class T>
class TIEZYLIMfBrepContainer : public ZYLTie<ZYLIMfBrepContainer, T> {
 public:
  using ZYLTie<ZYLIMfBrepContainer, T>::ZYLTie;
  ZYLMfBRepGraph* GetBRepGraph() override { return this->Target()->GetBRepGraph(); }
};

#endif
