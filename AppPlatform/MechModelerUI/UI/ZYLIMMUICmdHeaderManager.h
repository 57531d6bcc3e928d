// The command headers of an editor's part workbench: a command that leaves
// a part in a new state hands the part to UpdateCmdHeaders, which brings the
// headers shown for it up to date. Headless, the headers' availability is
// read from the part each time a header is shown, so the refresh is kept as
// a record (the parts refreshed, in order) that callers and tests read.
//
// One manager per editor (Of; null for a null editor), made on first use
// and kept until Forget is called for that editor.
#ifndef ZYLIMMUICmdHeaderManager_h
#define ZYLIMMUICmdHeaderManager_h

#include <vector>

#include "ZYLBaseUnknown.h"

class ZYLFrmEditor;

class ZYLIMMUICmdHeaderManager {
 public:
  virtual ~ZYLIMMUICmdHeaderManager() = default;
  virtual void UpdateCmdHeaders(ZYLBaseUnknown* iPart) = 0;
};

class ZYLMMUICmdHeaderManager : public ZYLIMMUICmdHeaderManager {
 public:
  static ZYLMMUICmdHeaderManager* Of(ZYLFrmEditor* iEditor);
  static void Forget(ZYLFrmEditor* iEditor);
  void UpdateCmdHeaders(ZYLBaseUnknown* iPart) override;
  // The parts refreshed so far (identities only, not held).
  const std::vector<const void*>& GetRefreshedParts() const { return _refreshed; }

 private:
  std::vector<const void*> _refreshed;
};

#endif
