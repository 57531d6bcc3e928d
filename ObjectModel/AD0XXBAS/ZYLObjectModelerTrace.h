// Trace channels, behaviour switches and the crash-report information of the
// object modeler. The channels are made and the switches read once, when the
// library is loaded.
#ifndef ZYLObjectModelerTrace_h
#define ZYLObjectModelerTrace_h

#include "ZYLAbendInfo.h"
#include "ZYLTrace.h"

#include <cstdint>

extern ZYLTrace* TraceCompo;        // "DocComposite"
extern ZYLTrace* TraceRoll;         // "RollSession"
extern ZYLTrace* TraceOMZylmo;      // "OMZylmo"
extern ZYLTrace* TraceLife;         // "LifeCycle"
extern ZYLTrace* TraceOMSdm;        // "OMSdm"
extern ZYLTrace* TraceLinkCount;    // "LinkCount"
extern ZYLTrace* TraceProperty;     // "DocProperty"
extern ZYLTrace* TracePersistence;  // "DocPersistence"
extern ZYLTrace* TraceOMPure;       // "OMPurify"

// State of the older "OMBaseDebug" channel (opened by OMBaseTrace()).
extern int* OMBaseTrace_Ptr;
extern int OMBaseTrace_Desc;

extern int32_t ActiveLinkCount;
extern int32_t ActiveDocEvents;
extern int32_t ActivePreview;
extern int32_t ActiveProperties;
extern int32_t ActivePartialLoad;
extern int32_t ActivePartialLoadBis;
extern int32_t ActiveDocEnv;
extern int32_t AcceptAnyLink;
extern int32_t StoreAppliTimer;
extern int32_t ActiveFlags;
extern int32_t UpgradeVersion;
extern int32_t SymbolicAbendInfo;

// Makes the channels (those not made yet) and reads the switches; answers 0.
int InitObjectModelerTrace();
// Reads the switches again from the environment (for tests).
void ZYLReadObjectModelerSwitches();

// Opens the "OMBaseDebug" channel when needed; 1 when it is on.
int OMBaseTrace();

// Writes on a channel when it is on (printf-style).
void ZYLOMTrace(ZYLTrace* iChannel, const char* iFormat, ...) __attribute__((format(printf, 2, 3)));

// The object modeler's part of the crash report (information kind 3): the
// class names of the object of the last removed symbolic link and of its
// father's object.
class ZYLOMBAbendInfo : public ZYLAbendInfo {
 public:
  ZYLOMBAbendInfo();
  ~ZYLOMBAbendInfo() override;
  ZYLOMBAbendInfo(const ZYLOMBAbendInfo&) = delete;
  ZYLOMBAbendInfo& operator=(const ZYLOMBAbendInfo&) = delete;

  int SetSymbolicLinkRemoveIsA(const char* iClassName);
  int SetFatherSymbolicLinkRemoveIsA(const char* iClassName);
  // A new text (freed with free()).
  char* Dump() override;

 private:
  char* _linkIsA;
  char* _fatherIsA;
};

int GetZYLOMBAbendInfo(ZYLOMBAbendInfo*& oInfo);

// Trace-only report of an exception (writes on "RollSession").
void Raise_Exception(const char* iWhere, const char* iWhat);

#endif
