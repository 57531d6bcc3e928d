// The update of a feature, shared by its two roads: the feature's
// implementation extension (ZYLSpecObjectExt, the default) and the update
// extension every feature answers (ZYLSpecUpdateExt, through ZYLISpecUpdate)
// that takes over while "NEW_UPDATE" is on.
//
// The feature's sp_IN values are brought up to date first (each updating the
// features it points to), then, when the feature is marked for rebuild, it is
// built, then declared up to date unless an input was impacted again
// meanwhile. A feature switches to active mode after an update in which all
// its inputs were active.
#ifndef ZYLSpecFeatureUpdate_h
#define ZYLSpecFeatureUpdate_h

#include <cstdint>
#include <string>
#include <utility>

class ZYLBaseUnknown;
class ZYLSpecObject;
class ZYLSpecAttribute;
class ZYLSpecValRoot;
class ZYLISpecObject;
class ZYLISpecUpdate;

// 1 when "NEW_UPDATE" is on (read once): every update of features and of
// their values goes through ZYLISpecUpdate.
int ZYLSpecNewUpdate();

// Update traces. Every update, up-to-date test and impact enters a trace
// level on entry and leaves it on every way out; its lines go to "SpecError"
// after the indentation of the level, only while update tracing is on
// ("TRACE_FEATURE_UPDATE" defined at the first call of the indentation
// service, or ZYLUpdateSpecActivateTraces) and that channel is on.
//
// The indentation: a 32-byte buffer of spaces ended by a zero at the level
// (levels 0 to 29 are written, deeper ones share the deepest indentation).
// iStep +1 enters a level, -1 leaves one, 0 only reads. Null while update
// tracing is off.
const char* ZYLSpecObjectExtUpdateindentation(int iStep);
// On: tracing on. Off: tracing off, the buffer emptied and the level 0.
void ZYLUpdateSpecActivateTraces(unsigned char iOn);
// Whether update tracing is on, asked inline at every step of an update:
// -1 until the switch is read, then 0 or 1 (kept by the two services above).
extern int gZYLSpecUpdateTracing;
inline bool ZYLSpecUpdateTracing() {
  return gZYLSpecUpdateTracing > 0 ||
         (gZYLSpecUpdateTracing < 0 && ZYLSpecObjectExtUpdateindentation(0) != nullptr);
}
// Writes one trace line of the update (see above).
void ZYLSpecUpdateTraceLine(const char* iFormat, ...) __attribute__((format(printf, 1, 2)));
// The same, its arguments not even worked out while update tracing is off.
#define ZYLSpecUpdateTrace(...) (ZYLSpecUpdateTracing() ? ZYLSpecUpdateTraceLine(__VA_ARGS__) : void())
// A trace level for the life of the object.
class ZYLSpecUpdateTraceLevel {
 public:
  ZYLSpecUpdateTraceLevel() {
    if (ZYLSpecUpdateTracing()) ZYLSpecObjectExtUpdateindentation(1);
  }
  ~ZYLSpecUpdateTraceLevel() {
    if (ZYLSpecUpdateTracing()) ZYLSpecObjectExtUpdateindentation(-1);
  }
  ZYLSpecUpdateTraceLevel(const ZYLSpecUpdateTraceLevel&) = delete;
  ZYLSpecUpdateTraceLevel& operator=(const ZYLSpecUpdateTraceLevel&) = delete;
};

// A name for the update's trace lines, made on its first use while update
// tracing is on; "" while tracing is off (no line is written then), so that
// an update does not spell out names nobody reads.
template <class Make>
class ZYLSpecTraceName {
 public:
  explicit ZYLSpecTraceName(Make iMake) : _make(std::move(iMake)) {}
  const char* c_str() {
    if (!ZYLSpecUpdateTracing()) return "";
    if (!_made) {
      _name = _make();
      _made = true;
    }
    return _name.c_str();
  }

 private:
  Make _make;
  std::string _name;
  bool _made = false;
};

// What a road does its own way.
class ZYLSpecUpdateRoad {
 public:
  virtual ZYLSpecObject* Feature() = 0;
  virtual int Inactive() = 0;
  virtual void MarkUpToDate(unsigned char iUpToDate) = 0;
  // Builds the feature: 0 on success.
  virtual int Build() = 0;
  // The stamp comparison of a passive feature (ZYLSpecInputsUpToDate or an
  // override of the road's extension), with the domain of the test.
  virtual unsigned char Compute(ZYLBaseUnknown* iDomain) = 0;

 protected:
  ~ZYLSpecUpdateRoad() = default;
};

// The update of the road's feature: 0 on success, 1 without feature. A
// re-entered update raises ZYLSpecCycleError (Detected) with the feature's
// full name; the features the error passes on its way out add themselves to
// its cycle and stay out of date, and so does the feature for any error.
// The domain is handed unchanged to the update and test of every input.
int ZYLSpecRunUpdate(ZYLSpecUpdateRoad& iRoad, ZYLBaseUnknown* iDomain = nullptr);
// The stamp comparison of a passive feature with its inputs; switches the
// feature to active mode when all of them are active.
unsigned char ZYLSpecInputsUpToDate(ZYLSpecObject* iFeature, ZYLBaseUnknown* iDomain = nullptr);
// The up-to-date test of a road: an active feature is trusted, a passive one
// compared with its inputs.
unsigned char ZYLSpecRunIsUpToDate(ZYLSpecUpdateRoad& iRoad, ZYLBaseUnknown* iDomain = nullptr);

// The value of iKey an update works on: the feature's own, else the
// inherited one copied for the feature (copy on write), except a component
// value, which is never copied and is worked on where it is. Null when there
// is no value at all.
ZYLSpecValRoot* ZYLSpecValueToWork(ZYLSpecObject* iFeature, ZYLSpecAttribute* iKey);
// What position iPosition of iValue (held by iHolder for iKey) designates,
// a relative entry resolved from the holder: a feature, or the owner of the
// attribute given in oAttribute.
ZYLSpecObject* ZYLSpecElementOf(ZYLSpecObject* iHolder, ZYLSpecValRoot* iValue, ZYLSpecAttribute* iKey,
                                int iPosition, ZYLSpecAttribute** oAttribute);
// Re-arms the impact of a feature that must be rebuilt: declared up to date
// for a moment (a new stamp), then marked for rebuild through the impact, so
// that everything that depends on it learns of it.
void ZYLSpecRunActivate(ZYLSpecUpdateRoad& iRoad);

// The feature as the road in use sees it (ZYLISpecUpdate under "NEW_UPDATE",
// else ZYLISpecObject). A feature that answers neither has nothing to update.
int ZYLSpecHasUpdateRoad(ZYLSpecObject* iFeature);
int ZYLSpecFeatureUpdate(ZYLSpecObject* iFeature, ZYLBaseUnknown* iDomain = nullptr);
unsigned char ZYLSpecFeatureIsUpToDate(ZYLSpecObject* iFeature, ZYLBaseUnknown* iDomain = nullptr);
int ZYLSpecFeatureIsInactive(ZYLSpecObject* iFeature);
void ZYLSpecFeatureSetUpToDate(ZYLSpecObject* iFeature, unsigned char iUpToDate);

// The same calls through the feature's interface of the road in use, asked
// once for all of them (an update visits a feature several times). Empty
// when the feature answers neither; holds the interface for its life.
class ZYLSpecFeatureRoad {
 public:
  explicit ZYLSpecFeatureRoad(ZYLSpecObject* iFeature);
  ~ZYLSpecFeatureRoad();
  ZYLSpecFeatureRoad(const ZYLSpecFeatureRoad&) = delete;
  ZYLSpecFeatureRoad& operator=(const ZYLSpecFeatureRoad&) = delete;
  explicit operator bool() const { return _update || _object; }
  // As ZYLSpecFeatureUpdate, ZYLSpecFeatureIsUpToDate (1 when empty),
  // ZYLSpecFeatureIsInactive and ZYLSpecFeatureSetUpToDate.
  int Update(ZYLBaseUnknown* iDomain = nullptr);
  unsigned char IsUpToDate(ZYLBaseUnknown* iDomain = nullptr);
  int IsInactive();
  void SetUpToDate(unsigned char iUpToDate);

 private:
  // Counted; one of them at most.
  ZYLISpecUpdate* _update = nullptr;
  ZYLISpecObject* _object = nullptr;
};

// iDependent is impacted whenever iInput is (a subscription to iInput's
// update event); the removal ends it. 1 when either is null, else 0.
int ZYLSpecAddINObject(ZYLSpecObject* iDependent, ZYLSpecObject* iInput);
int ZYLSpecRemoveINObject(ZYLSpecObject* iDependent, ZYLSpecObject* iInput);
// The same with an attribute as input (its update event).
int ZYLSpecAddINAttribute(ZYLSpecObject* iDependent, ZYLSpecAttribute* iInput);
int ZYLSpecRemoveINAttribute(ZYLSpecObject* iDependent, ZYLSpecAttribute* iInput);
// iDependent is impacted whenever iInput takes a new update stamp or is
// deleted (two subscriptions); the removal ends both. Nothing happens when
// either is missing or has no feature behind it.
void ZYLSpecAddINExternal(ZYLISpecObject* iDependent, ZYLISpecObject* iInput);
void ZYLSpecRemoveINExternal(ZYLISpecObject* iDependent, ZYLISpecObject* iInput);

#endif
