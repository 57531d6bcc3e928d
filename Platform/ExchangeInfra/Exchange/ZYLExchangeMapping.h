// The mapping of an exchange run: which imported element handles each kind
// of incoming element, and the result recorded for each element.
//
// Entries: an output interface adds one ZYLExchangeInstanceConstructor per
// exchange interface it imports (InitializeMapping). Construct(element)
// takes the first entry added whose interface the element answers, the
// B-spline curve and surface entries last: a circle or a plane that also
// answers a B-spline interface is made by its own entry. Construct(iid)
// takes the first entry of that interface.
//
// Results (PutResult): one record per call, in call order, holding the
// element (counted handler), its persistent tag, the persistent tag of the
// modeler object made for it (0 when none) and the status. A record never
// keeps a pointer to the object: an object removed afterwards leaves a record
// whose tag finds nothing. The object's tag is its modeler object's
// (ZYLKRNObject) or, for another object, its ZYLIExchangeProperty tag.
// GetSpecialStatus answers the status of the last record of an element (0
// when none), in constant time. RemoveResults() clears every record; MarkResults and
// RemoveResults(mark) (ours) clear only the records made since the mark,
// in time proportional to their number (each element's earlier last
// record is its last again).
//
// Lifetime: the mapping owns its constructors (deleted with it or by
// Clear). The run's mapping is StaticMapping(). Not thread-safe.
#ifndef ZYLExchangeMapping_h
#define ZYLExchangeMapping_h

#include "ZYLIExchangeModel.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

// The creation function of an imported element.
using ZYLExchangeCreator = ZYLIExchangeElement_var (*)();

class ZYLExchangeInstanceConstructor {
 public:
  ZYLExchangeInstanceConstructor(const IID& iInterface, ZYLExchangeCreator iCreator);
  const IID& GetInterface() const { return _interface; }
  // A new imported element, or an empty handler.
  ZYLIExchangeElement_var Create() const;

 private:
  IID _interface;
  ZYLExchangeCreator _creator;
};

// One recorded result.
struct ZYLExchangeResult {
  ZYLBaseUnknown_var _element;
  int _elementTag = 0;
  uint32_t _objectTag = 0;
  int _status = 0;
};

class ZYLExchangeMapping {
 public:
  ZYLExchangeMapping() = default;
  ZYLExchangeMapping(const ZYLExchangeMapping&) = delete;
  ZYLExchangeMapping& operator=(const ZYLExchangeMapping&) = delete;
  ~ZYLExchangeMapping();

  // Takes ownership of the constructor (allocated with new); null is ignored.
  void Add(ZYLExchangeInstanceConstructor* iConstructor);
  // The imported element for an element (see above), or an empty handler.
  ZYLIExchangeElement_var Construct(const ZYLBaseUnknown_var& iElement) const;
  // The imported element for an interface, or an empty handler.
  ZYLIExchangeElement_var Construct(const IID& iInterface) const;
  // The number of constructors added.
  int Size() const { return static_cast<int>(_constructors.size()); }

  // Records a result (status 1 done, 4 failed, or the importer's own).
  void PutResult(const ZYLBaseUnknown_var& iElement, const ZYLBaseUnknown_var& iObject, int iStatus);
  // The status of the element's last record; 0 when it has none.
  int GetSpecialStatus(const ZYLBaseUnknown_var& iElement) const;
  // Clears every record.
  void RemoveResults();
  // A mark of the records made so far, and the removal of those made since.
  size_t MarkResults() const { return _results.size(); }
  void RemoveResults(size_t iMark);
  const std::vector<ZYLExchangeResult>& GetResults() const { return _results; }

  // Removes the constructors and the records (a new run).
  void Clear();

 private:
  std::vector<std::unique_ptr<ZYLExchangeInstanceConstructor>> _constructors;
  std::vector<ZYLExchangeResult> _results;
  // The position of each element's last record, by the element's
  // implementation (held by its record).
  std::unordered_map<const ZYLBaseUnknown*, size_t> _lastResult;
  // For each record, the position of its element's record before it
  // (kNoResult when none).
  std::vector<size_t> _previousResult;
};

// The run's mapping.
ZYLExchangeMapping& StaticMapping();
// The persistent tag that the records keep for an object: that of its
// modeler object, else its ZYLIExchangeProperty tag, else 0.
uint32_t ZYLExchangeTagOf(const ZYLBaseUnknown_var& iObject);

#endif
