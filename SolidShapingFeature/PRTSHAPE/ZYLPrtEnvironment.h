// The environment switches of the solid features, read once when the
// library is loaded: 1 when the variable is defined (whatever its value),
// else 0. KEEP_EDGE and THREAD_DEBUG_METHOD are read and not used.
#ifndef ZYLPrtEnvironment_h
#define ZYLPrtEnvironment_h

struct ZYLPrtEnvironment {
  int offsetFromSurface;  // OFFSET_FROM_SURFACE
  int forceOldShape;      // FORCE_OLDSHAPE
  int keepEdge;           // KEEP_EDGE
  int holeThread;         // HOLE_THREAD
  int multiRSur;          // MULTI_RSUR
  int threadDebugMethod;  // THREAD_DEBUG_METHOD
};

const ZYLPrtEnvironment& ZYLPrtSwitches();

#endif
