// The cache content dialog: shows, read only, whether the viewer cache is
// active ("status2"), the megabytes its "vrp" entries use ("status4"), its
// maximum size ("status6"), and the cached files of the local cache or of a
// release cache folder chosen in "filterCombo" ("fileList": name, size,
// type). Settings are read from the repository "ZYLMONGXCache" and never
// written; texts come from the message catalog "ZYLDMUCacheContent" (empty
// when it has none).
//
// Settings: "CacheActivation" (int, 0), "CacheSize" (64-bit bytes,
// 104857600), "LocalCacheDir" (text; else the variable ZYLCache; else empty),
// "NbReleaseDir" (unsigned, 0) and "ReleaseCachePath" (texts). The release
// paths shown are those the key holds, at most "NbReleaseDir" of them: the
// count read from the user's file never sizes an allocation.
//
// Lifetime: made by fctCreateZYLDMUCacheContent under the frame's main
// window; Close or Cancel hides it and requests its delayed destruction.
// Failures: a cache listing that fails leaves the list empty.
#ifndef ZYLDMUCacheContent_h
#define ZYLDMUCacheContent_h

#include "ZYLDlgWidgets.h"

class ZYLDMUCacheContent : public ZYLDlgDialog {
  ZYLDeclareClass;

 public:
  explicit ZYLDMUCacheContent(ZYLCommand* iFather);
  ~ZYLDMUCacheContent() override;
  // Level 0 or less: "ZYLDMUCacheContent"; above: the base dialog's (none).
  virtual ZYLString GetResourceFilename(int iLevel = 0) const;

 private:
  void CloseCB(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void FilterCB(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData);
  // Fills the list from the default cache (null) or the cache in iDirectory.
  void ListCache(const char* iDirectory);

  ZYLHandler<ZYLDlgFrame> _frameGeneral, _frameStatus, _frameFilter, _frameFile;
  ZYLHandler<ZYLDlgLabel> _status[6];
  ZYLHandler<ZYLDlgLabel> _filterLabel;
  ZYLHandler<ZYLDlgCombo> _filterCombo;
  ZYLHandler<ZYLDlgMultiList> _fileList;
};

ZYLDlgDialog* fctCreateZYLDMUCacheContent();

#endif
