// The products of a shown work scene:
// - ZYLWorkSceneProduct3DGeoVisu (ZYLIWorkScene3DGeoVisu of "ASMPRODUCT"
//   and "PRODUCT"): a scene's products are drawn by the product's 3D view
//   (ZYLAsmPart3DView::BuildProductRep, flag 1).
// - ZYLWorkSceneMoveSelector (ZYLISelectMoveSelector of a scene): a
//   select-move of a picked path moves the path's product; E_FAIL for a
//   path without product.
// - ZYLWorkSceneResetCmd (made by name, "ZYLWorkSceneResetCmd"): takes the
//   selected scene products (a selection made before it starts counts) and
//   puts each, and each of its children, back at the placement of its
//   instance under the document's root product (a scene's root product at
//   the root product's); then it ends. A product whose instance cannot be
//   found stays where it is; a path without product is skipped.
// - ZYLWorkSceneCounterparts (ours): the counterparts of a scene's products
//   under the document's root product, as ZYLIProduct::FindInstance finds
//   them (the product reached from that root by the same chain of instance
//   names; the first child of a name that is a product) but read once: each
//   counterpart's children are indexed once by the key of their name (a
//   flat array of keys and positions, sorted, first of a name first), and
//   each product is matched once, so the counterparts of all n products of
//   a scene cost n lookups, not a walk of the siblings per product. A
//   lookup first tries the child after the last one matched (a scene lists
//   its products in their counterparts' order), and searches the index only
//   when that child is not the one. Building an index
//   reads only each child's name key, and a lookup compares the names of
//   the children of that key only: a large product is not read whole once
//   more before its products are compared. It works on the products'
//   features: whether a feature is a product is asked of the dictionary
//   once per type (ZYLDictionaryAlwaysAnswers), so a walk over thousands
//   of products reads no cache or forwarder of each (a type whose answer
//   depends on the object asks each object).
//
// Lifetime: the extensions live with their objects; the command, with its
// path agent, from its creation to the end of its one transition. A
// ZYLWorkSceneCounterparts serves one operation, while the products do not
// change; it holds the products it found.
#ifndef ZYLWorkSceneProducts_h
#define ZYLWorkSceneProducts_h

#include "ZYLPathElementAgent.h"
#include "ZYLProduct.h"
#include "ZYLStateCommand.h"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class ZYLMetaClass;
class ZYLSpecObject;

class ZYLWorkSceneProduct3DGeoVisu : public ZYLAsmPart3DView {
  ZYLDeclareClass;

 public:
  ZYLWorkSceneProduct3DGeoVisu();
  ~ZYLWorkSceneProduct3DGeoVisu() override;
  ZYLRep* BuildRep() override;
};

class ZYLWorkSceneMoveSelector : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT GetObjectToMove(ZYLPathElement* iPath, ZYLBaseUnknown** oObject);
};

class ZYLWorkSceneResetCmd : public ZYLStateCommand {
  ZYLDeclareClass;

 public:
  ZYLWorkSceneResetCmd();
  ~ZYLWorkSceneResetCmd() override;
  ZYLWorkSceneResetCmd(const ZYLWorkSceneResetCmd&) = delete;
  ZYLWorkSceneResetCmd& operator=(const ZYLWorkSceneResetCmd&) = delete;
  void BuildGraph() override;
  // The transition's action: always true.
  ZYLBoolean ResetPositions(void* iData);

 private:
  ZYLHandler<ZYLPathElementAgent> _agent;
};

// The look-ahead of a walk over thousands of products, which reads each
// product once, far in memory from the one before: the product
// kWorkScenePrefetchAhead steps ahead is asked for whole, and the blocks of
// its placement (value arrays, slot, value, reals: each found from the one
// before, ZYLSpecObject::PrefetchOwnValue) one by one as it comes nearer,
// so that all of them are on their way while the products before it are
// read instead of being waited for in turn. The placement's key is read
// once, of the first product asked for: the products of a walk share it (a
// product that does not only has its placement asked for in vain).
class ZYLWorkSceneLookAhead {
 public:
  // iAhead(d): the product feature d steps ahead, or null past the end.
  template <class F>
  void Ask(F iAhead) {
    if (const ZYLSpecObject* product = iAhead(kProductAhead)) {
      product->PrefetchObject();
      if (!_key) _key = ZYLProduct::PositionKeyOf(product);
    }
    int step = 0;
    for (int ahead : kPositionAhead) {
      ++step;
      if (const ZYLSpecObject* product = iAhead(ahead)) product->PrefetchOwnValue(_key, step);
    }
  }

 private:
  static constexpr int kProductAhead = 8;
  // How far ahead each block of the placement is asked for, by step.
  static constexpr int kPositionAhead[] = {6, 5, 4, 3};
  const ZYLSpecAttribute* _key = nullptr;
};

class ZYLWorkSceneCounterparts {
 public:
  explicit ZYLWorkSceneCounterparts(const ZYLIProduct_var& iDocumentRoot);
  // Hands the room of its indexes on to the next one (see Spares).
  ~ZYLWorkSceneCounterparts();
  ZYLWorkSceneCounterparts(const ZYLWorkSceneCounterparts&) = delete;
  ZYLWorkSceneCounterparts& operator=(const ZYLWorkSceneCounterparts&) = delete;
  // The counterpart of a scene product's feature (the document's root
  // product for a product without father), or null.
  ZYLSpecObject* Find(ZYLSpecObject* iSceneFeature);
  // The counterpart of iSceneChild, a child of a scene product whose
  // counterpart is iCounterpart: the first child of iCounterpart named like
  // it that is a product, or null.
  ZYLSpecObject* FindChild(ZYLSpecObject* iCounterpart, ZYLSpecObject* iSceneChild);
  // Whether the feature answers ZYLIProduct (false for null).
  bool IsProduct(ZYLSpecObject* iFeature);
  // The document's root product.
  const ZYLIProduct_var& GetRoot() const { return _root; }

 private:
  // The children of a counterpart, indexed by the key of their name.
  struct Children {
    // A child in the counterpart's order: its name key, whether no child
    // before it has that key, its feature.
    struct Child {
      uint32_t _nameKey;
      bool _firstOfKey;
      ZYLSpecObject* _feature;
    };
    std::vector<Child> _inOrder;
    // Each child's name key above its position in _inOrder, sorted: the
    // children of one key follow one another in their order.
    std::vector<uint64_t> _byKey;
    // The position after the last child matched: a scene's products are
    // mostly asked for in their counterparts' order, so that child is tried
    // before the index is searched.
    size_t _next = 0;
  };
  // The first child of iFather named like iFeature that is a product, or
  // null; iFather's children are indexed on first use.
  ZYLSpecObject* ChildNamedLike(ZYLSpecObject* iFather, ZYLSpecObject* iFeature);
  // Emptied indexes of earlier lookups, kept with their room by the thread:
  // a product of 10,000 parts indexes them in blocks of 100 KB and more,
  // which, freed and made again by every comparison, check or reset, set
  // the allocator merging all its small free blocks each time.
  static std::vector<Children>& Spares();

  ZYLIProduct_var _root;
  ZYLSpecObject* _rootFeature = nullptr;
  // Scene product features already matched as the father of another, with
  // their counterparts' features (null: no counterpart).
  std::unordered_map<ZYLSpecObject*, ZYLSpecObject*> _found;
  // The children of each counterpart already indexed.
  std::unordered_map<ZYLSpecObject*, Children> _children;
  // The scene products between a product and the first father matched, the
  // product first: kept from one lookup to the next, so that a lookup
  // allocates nothing of its own.
  std::vector<ZYLSpecObject*> _chain;
  // The look-ahead of the walk over a counterpart's children.
  ZYLWorkSceneLookAhead _lookAhead;
  // The types met, each with whether every feature of it is a product
  // (false: each feature of it is asked). A product holds features of a
  // handful of types.
  std::vector<std::pair<ZYLMetaClass*, bool>> _types;
};

ZYLStateCommand* fctCreateZYLWorkSceneResetCmd();

// Writes the placement of iFrom on iTo (nothing when either is not
// movable). Products' handles have it read and written from their
// features, without a movable forwarder of each.
void ZYLWorkSceneCopyPosition(ZYLBaseUnknown* iFrom, ZYLBaseUnknown* iTo);

#endif
