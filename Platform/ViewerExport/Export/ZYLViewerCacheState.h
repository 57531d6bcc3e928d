// Internal to ViewerExport: the cache's pending entries, dropped by the reset.
#ifndef ZYLViewerCacheState_h
#define ZYLViewerCacheState_h

void ZYLViewerCacheForgetPending();

#endif
