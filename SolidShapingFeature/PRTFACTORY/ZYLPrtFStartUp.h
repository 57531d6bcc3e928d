// What every startup factory of the solid features shares: finding a
// startup (the container's own, its mirror containers', its catalogs'),
// declaring one, instantiating it under an empty name, registering a
// sub-feature as a descendant, the container's parameter factory, and the
// factories' second trace channel "PRTFACTORY".
//
// ZYLPrtFCreation is the scope of one creation: the features it is told
// about (the new feature first, then its sub-features), with what each
// aggregates (its descendants: a limit's parameters ...), and every other
// feature the container gained since the new feature (startups excepted)
// are removed from the container, and the new feature from the part's
// procedural view, unless
// the creation is kept (Keep) before the scope ends, whatever way it ends.
//
// Lifetime: the helpers keep nothing; a scope lives on its creation's
// stack. Failures: none of their own; the feature modeler's pass through.
#ifndef ZYLPrtFStartUp_h
#define ZYLPrtFStartUp_h

#include <functional>
#include <vector>

#include "ZYLISpecObject.h"
#include "ZYLTrace.h"

class ZYLCkeParmFactory;
class ZYLFeatContainer;
class ZYLSpecAttribute;
class ZYLSpecObject;

// Kinds and qualities of the startups' attributes.
constexpr int ZYLPrtFInput = 1;
constexpr int ZYLPrtFNeutral = 0;

// The startup of that type reachable from the container, or null.
ZYLSpecObject* ZYLPrtFFindStartUp(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType);
// A new startup of that type (named as its type) under iSuper (may be null).
ZYLSpecObject* ZYLPrtFNewStartUp(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType, ZYLSpecObject* iSuper);
// Declares a single-valued attribute (iTypeName: the type its value must
// have, empty for any).
ZYLSpecAttribute* ZYLPrtFDeclare(ZYLSpecObject* iStartUp, const ZYLUnicodeString& iName, int iKind, int iQuality,
                                 const ZYLUnicodeString& iTypeName = ZYLUnicodeString());
// A new instance of the startup in the container, under an empty name.
ZYLSpecObject* ZYLPrtFInstanciate(ZYLSpecObject* iStartUp, ZYLFeatContainer* iContainer);
// Registers the child as a descendant of the feature.
void ZYLPrtFAddDescendant(ZYLSpecObject* iFeature, ZYLSpecObject* iChild);
// The container's parameter factory (null when it has none).
ZYLCkeParmFactory* ZYLPrtFParmFactory(ZYLFeatContainer* iContainer);
// The feature behind a handler (null for an empty one).
ZYLSpecObject* ZYLPrtFFeature(const ZYLISpecObject_var& iFeature);
ZYLISpecObject_var ZYLPrtFHandler(ZYLSpecObject* iFeature);

// The startup factories' detail channel.
ZYLTrace& GetPrtFactoryTrace();

class ZYLPrtFCreation {
 public:
  ZYLPrtFCreation() = default;
  ~ZYLPrtFCreation();
  ZYLPrtFCreation(const ZYLPrtFCreation&) = delete;
  ZYLPrtFCreation& operator=(const ZYLPrtFCreation&) = delete;

  // The new feature (inserted in the procedural view when iInView); a
  // sub-feature told before it (made ahead of it) still goes with it.
  void Begin(ZYLSpecObject* iFeature, int iInView);
  // A sub-feature made for it (false: null, or already told).
  bool Made(ZYLSpecObject* iFeature);
  // The creation succeeded: nothing is undone.
  void Keep() { _features.clear(); }

 private:
  std::vector<ZYLSpecObject*> _features;
  int _inView = 0;
  ZYLFeatContainer* _container = nullptr;
  size_t _firstNew = 0;
};

// Hands the feature and, depth first, its descendants to the scope (a
// sub-feature just made: its descendants are its own, its parameters and
// what was made with it; never a caller's input aggregated later).
void ZYLPrtFMadeWithDescendants(ZYLSpecObject* iFeature, ZYLPrtFCreation& ioCreation);
// A sub-feature made for the creation: an empty one raises
// ZYLPrtInternalError 0x20001 "PrtInt1", else it goes to the scope with its
// descendants.
ZYLSpecObject* ZYLPrtFNeeded(const ZYLISpecObject_var& iFeature, ZYLPrtFCreation& ioCreation);
// The creation step's start: an instance of the startup under an empty
// name, put into the part's procedural view (after iInsert, which may be
// empty) when it has one, and begun in the creation's scope; null without
// startup or instance. iBeforeInsert values the instance before the view
// places it.
ZYLSpecObject* ZYLPrtFNewFeature(ZYLPrtFCreation& ioCreation, ZYLFeatContainer* iContainer, ZYLSpecObject* iStartUp,
                                 const ZYLISpecObject_var& iInsert,
                                 const std::function<void(ZYLSpecObject*)>& iBeforeInsert = nullptr);
// The mechanical base startup of that name (MfFormFeature or
// MfContextualFeature), obtained from the container's mechanical startups
// factory when the container cannot find it; null when neither gives it.
ZYLSpecObject* ZYLPrtFBaseStartUp(ZYLFeatContainer* iContainer, const char* iBase);
// 1 when the element is given and a B-rep feature (answers ZYLIMfBRep);
// then it becomes a descendant of the feature.
int ZYLPrtFAggregateBRep(ZYLSpecObject* iFeature, const ZYLISpecObject_var& iElement);
// The magnitudes of the parameters the creations make.
enum class ZYLPrtFMagnitude { Length, Angle, Real, Integer };

#endif
