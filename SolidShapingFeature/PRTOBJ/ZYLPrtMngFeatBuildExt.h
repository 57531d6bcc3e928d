// The build state every solid feature of the sketch-based, pattern,
// dress-up and surface families answers (ZYLIPrtManageFeatBuild), as the
// part interfaces' state does: a data extension of those late types ("Pad",
// "Shaft", "Rib", ... see the source), made on the first query, dying with
// its feature, held in memory only. While it holds a body (a preview's, a
// pattern's, a pattern's instance bodies) it also keeps its part's
// geometry alive, so that the bodies go before the geometry whatever the
// order in which a closing part releases its features and its geometry.
#ifndef ZYLPrtMngFeatBuildExt_h
#define ZYLPrtMngFeatBuildExt_h

#include <memory>

#include "ZYLPrtManageFeatBuildExt.h"

class ZYLGeoFactory;

class ZYLPrtMngFeatBuildExt : public ZYLPrtManageFeatBuildExt {
  ZYLDeclareClass;

 public:
  ZYLPrtMngFeatBuildExt() = default;
  ZYLPrtMngFeatBuildExt(const ZYLPrtMngFeatBuildExt&) = default;
  ZYLPrtMngFeatBuildExt& operator=(const ZYLPrtMngFeatBuildExt&) = default;
  ~ZYLPrtMngFeatBuildExt() override;
  void SetBody(ZYLBody_var iBody);
  void SetBodyToPattern(ZYLBody_var iBody);
  void SetMultiBody(ZYLListValZYLBaseUnknown_var iBodies);

 private:
  void HoldGeometry();
  std::shared_ptr<ZYLGeoFactory> _geometry;
};

#endif
