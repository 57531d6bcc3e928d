// What the patterns answer besides their build:
//   ZYLPatternExt (ZYLIPattern, ZYLIPatternAccess): the instances'
//     transformations in instance order (cells of site state 1 left out),
//     the item, the grid's sizes; the cell of instance k matching a cell
//     of the item's result or of the pattern's: found on the pattern's
//     result (or the item's for k = 0) as the cell of the same dimension
//     lying where the given cell, moved from its instance to instance k,
//     lies (null when none, and for a cell of another feature). For a
//     pattern of a pattern the item's cells lie on the union of its chain,
//     made once for the readings until a report history changes: a cell
//     answered on it is read no more once the next build begins.
//   ZYLPrtPattImpl's adapters: ancestry (item and directions), properties
//     (polarity as the build combines: an item removing matter, or adding
//     it in a removing body, gives "Remove"; favourite sketches among the
//     descendants, B-rep directions), copy/paste (never copied), view (the
//     B-rep specifications and the item).
//   ZYLPrtPatternBehavior: the element kinds each input takes.
//   ZYLPrtPatternReplace: "Line1"/"Line2" take lines and planes (a plane
//     sets both directions), "Direction" lines and cylinders,
//     "OriginPoint" points, "SymPlane" planes; an element asking its
//     direction reversed turns the sense of that input.
// Lifetime: data extensions without data.
#ifndef ZYLPrtPattAdapters_h
#define ZYLPrtPattAdapters_h

#include <memory>
#include <vector>

#include "ZYLIPrtPattern.h"
#include "ZYLIReplace.h"
#include "ZYLPrtFeatureImpl.h"
#include "ZYLPrtInputReplace.h"
#include "ZYLSpecReplaceExt.h"

class ZYLGeometry;

// The identifiers of the geometric kinds the pattern inputs take.
extern const IID IID_ZYLPlane;
extern const IID IID_ZYLLine;
extern const IID IID_ZYLCylinder;
extern const IID IID_ZYLPoint;

// The body an item's instances are read or drawn on (ZYLPrtPattern's
// ItemBody): for a pattern of patterns the union of its chain, made once
// until a report history changes and let go (it leaves the part's
// geometry at the next build: read it no more once that build begins).
class ZYLBody;
class ZYLGeoFactory;
ZYLBody* ZYLPrtPatternItemBodyToRead(const ZYLISpecObject_var& iItem, ZYLGeoFactory* iFactory);
// The body a pattern's instances copy of its item, to draw them: as
// ZYLPrtPatternItemBodyToRead, but for a free-form feature item whose
// build state keeps no shape of its own (no build of the pattern has made
// it) that shape, built for the reading over the pattern's input, kept
// until a report history changes and let go alike.
ZYLBody* ZYLPrtPatternCopiedBodyToRead(const ZYLISpecObject_var& iPattern, ZYLGeoFactory* iFactory);

class ZYLPatternExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  int GetTransformations(std::vector<std::unique_ptr<ZYLMathTransformation>>& oTransformations);
  ZYLBaseUnknown_var GetPatternedItem();
  void GetInstanceCounts(int& oFirst, int& oSecond);
  void SetLink(const ZYLBaseUnknown_var&) {}
  ZYLGeometry* GetInstanceCell(ZYLGeometry* iCell, int k);
  void GetAllInstanceCells(ZYLGeometry* iCell, std::vector<ZYLGeometry*>& oCells);
};

class ZYLPrtPattAnc : public ZYLPrtAdapterAnc {
 public:
  using ZYLPrtAdapterAnc::ZYLPrtAdapterAnc;
  ZYLListValZYLBaseUnknown_var GetAncestry() override;
};

class ZYLPrtPattProp : public ZYLPrtAdapterProp {
 public:
  using ZYLPrtAdapterProp::ZYLPrtAdapterProp;
  int IsAContextualFeature() override { return 0; }
  int IsAFreeFormFeature() override { return 1; }
  ZYLUnicodeString GetPolarity() override;
  ZYLListValZYLISpecObject_var GiveMeYourFavoriteSketches() override;
  ZYLListValZYLISpecObject_var GiveMeYourBRepSpecifications() override;
  int HasAnAxis() override { return -1; }
  int CanBePatterned() override { return 1; }
};

class ZYLPrtPattCCP : public ZYLPrtAdapterCCP {
 public:
  using ZYLPrtAdapterCCP::ZYLPrtAdapterCCP;
  int CanBeCopied() override { return 0; }
};

class ZYLPrtPattView : public ZYLPrtAdapterView {
 public:
  using ZYLPrtAdapterView::ZYLPrtAdapterView;
  void GetExternalSpecifications(ZYLListValZYLISpecObject_var& oKnown, ZYLListValZYLISpecObject_var& oOut) override;
};

class ZYLPrtPatternBehavior : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT GetRequestedBehavior(const ZYLUnicodeString& iName, ZYLSpecBehaviorAlternatives*& oAlternatives);
};

class ZYLPrtPatternReplace : public ZYLSpecReplaceExt {
  ZYLDeclareClass;

 public:
  HRESULT IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement, ZYLUnicodeString& oMessage,
                                   int& oValidity, ZYLBaseUnknown* iOther) override;
  HRESULT Replace(const ZYLUnicodeString& iName, ZYLBaseUnknown*& ioNewElement, ZYLBaseUnknown* iOldElement) override;
};

class ZYLPrtPatternReplaceUI : public ZYLPrtAdapterReplUI {
  ZYLDeclareClass;
};

#endif
