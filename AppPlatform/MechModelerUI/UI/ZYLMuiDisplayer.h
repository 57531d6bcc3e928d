// A temporary display of an element: Show puts a path of the element into
// the current editor's interactive set; the element leaves it when the
// displayer dies. Display mode: stored.
#ifndef ZYLMuiDisplayer_h
#define ZYLMuiDisplayer_h

#include "ZYLPathElement.h"

class ZYLMuiDisplayer : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  explicit ZYLMuiDisplayer(int iMode = 0);
  ~ZYLMuiDisplayer() override;
  ZYLMuiDisplayer(const ZYLMuiDisplayer&) = delete;
  ZYLMuiDisplayer& operator=(const ZYLMuiDisplayer&) = delete;
  // Shows the element (once; a second call replaces the first element).
  void Show(ZYLBaseUnknown* iElement);
  ZYLBaseUnknown* GetElement() const { return _element.Get(); }
  int GetMode() const { return _mode; }

 private:
  void Hide();
  int _mode;
  ZYLBaseUnknown_var _element;
  ZYLHandler<ZYLPathElement> _path;
};

#endif
