// The trace channel "TechnoDebug" of the techno links, opened when the
// TechnoLinks library is loaded (unless TechnoTrace_Ptr is set already).
// SpecTechnoLinks writes on the same channel through the two exports.
// A trace is written only while the channel's flag is on; each one is
// flushed at once. The free functions of the path services trace at level
// 10, the extensions' methods at level 15.
#ifndef ZYLTechnoTrace_h
#define ZYLTechnoTrace_h

// The on/off flag of the channel (null until the channel is opened).
extern int* TechnoTrace_Ptr;
// The channel's descriptor.
extern int TechnoTrace_Desc;

constexpr int ZYLTechnoTraceServices = 10;
constexpr int ZYLTechnoTraceExtensions = 15;

// 1 when the channel is on.
int ZYLTechnoTraceOn();
// Writes one formatted trace and flushes it (nothing while the channel is
// off).
void ZYLTechnoTracePrint(int iLevel, const char* iFormat, ...) __attribute__((format(printf, 2, 3)));

#endif
