// ZYLSetOfCrvParams: an ordered set of curve parameters, 0-based, held by
// value. Operations that cut a curve or an edge read it; it checks nothing
// about order (the reader does). An index out of range raises the
// platform's list error.
#ifndef ZYLSetOfCrvParams_h
#define ZYLSetOfCrvParams_h

#include <utility>
#include <vector>

#include "ZYLGeoParams.h"
#include "ZYLLists.h"

class ZYLSetOfCrvParams {
 public:
  ZYLSetOfCrvParams() = default;
  explicit ZYLSetOfCrvParams(std::vector<ZYLCrvParam> params) : _params(std::move(params)) {}

  int GetNumberOfParams() const { return static_cast<int>(_params.size()); }
  const ZYLCrvParam& operator[](int index) const { return _params[Check(index)]; }
  void Append(const ZYLCrvParam& param) { _params.push_back(param); }
  void Append(double param) { _params.emplace_back(param); }
  void RemoveAll() { _params.clear(); }

 private:
  size_t Check(int index) const {
    if (index < 0 || index >= GetNumberOfParams()) ZYLListIndexError(index, GetNumberOfParams());
    return static_cast<size_t>(index);
  }
  std::vector<ZYLCrvParam> _params;
};

#endif
