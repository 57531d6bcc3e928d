// The leak-tracking hooks of the spec objects (features, attributes, values)
// and the interface of the leak tracker they report to.
//
// Settings, read once on first use: "FmiLeaks" (tracking on when defined)
// and "FmiTag" (the serial number of the one object followed closely, read
// as a decimal integer; 0, following none, when undefined or not a number).
// The serial number compared with the tag is the object's creation number
// (ZYLSpecRoot::GetSerialNumber); the comparison is made whether or not
// tracking is on.
//
// The tracker is installed by the library that provides it
// (ZYLSpecSetLeakTracker; not owned here). Without a tracker every hook does
// nothing. With neither setting the cost of a hook is one flag test and one
// integer comparison. The object pointers given to the tracker identify
// objects; the tracker must not keep them past the object's destruction.
#ifndef ZYLSpecLeakTracking_h
#define ZYLSpecLeakTracking_h

#include <cstdint>

class ZYLSpecRoot;

class ZYLSpecLeakTracker {
 public:
  virtual ~ZYLSpecLeakTracker() = default;
  virtual void Init(int32_t iTag) = 0;
  // Run at process exit (the second only when a tag is set).
  virtual void FindLeaks() = 0;
  virtual void FindLeaksOnExclusiveTag() = 0;
  virtual void InitEntry(const ZYLSpecRoot* iObject, const char* iName, const char* iClassName) = 0;
  virtual void AddToCounter(const ZYLSpecRoot* iObject, uint32_t iCount) = 0;
  virtual void AddAddRefOnExclusiveTag(uint32_t iCount) = 0;
  virtual void AddReleaseOnExclusiveTag(uint32_t iCount, const char* iName, const char* iClassName) = 0;
  virtual void DumpExtension(const ZYLSpecRoot* iObject) = 0;
  // True while the library that holds the tracker is being unloaded.
  virtual bool IsUnloadingLib() = 0;
  virtual void DestructionMessage(int32_t iSerial) = 0;
};

// Installs the tracker (null: none); answers the previous one.
ZYLSpecLeakTracker* ZYLSpecSetLeakTracker(ZYLSpecLeakTracker* iTracker);
// Sets the two settings as if read from the environment (processes that set
// themselves up without it, and test programs).
void ZYLSpecSetLeakSettings(int iOn, int32_t iTag);
int ZYLSpecLeakTrackingOn();
int32_t ZYLSpecLeakTag();
// The two settings where every AddRef and Release tests them inline (kept
// by the functions above; _read false until they are read).
struct ZYLSpecLeakSettings {
  bool _read = false;
  int _on = 0;
  int32_t _tag = 0;
};
extern ZYLSpecLeakSettings gZYLSpecLeakSettings;

// The hooks, called by ZYLSpecRoot (and by the removal of features for
// ZYLSpecLeakOnSurvivingRemove: an object still referenced after its
// physical removal).
void ZYLSpecLeakOnCreate(const ZYLSpecRoot* iObject);
void ZYLSpecLeakOnAddRef(const ZYLSpecRoot* iObject, uint32_t iCount);
void ZYLSpecLeakOnRelease(const ZYLSpecRoot* iObject, uint32_t iCount);
void ZYLSpecLeakOnSurvivingRemove(const ZYLSpecRoot* iObject);
void ZYLSpecLeakOnDestroy(int32_t iSerial);

#endif
