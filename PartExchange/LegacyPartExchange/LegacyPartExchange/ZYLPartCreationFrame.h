// ZYLPartCreationFrame: the list of modeler objects one imported element
// makes in the geometric container, and their removal when the element
// fails. Objects are appended as they are made; Release hands the list to
// the caller (null when nothing was appended). A frame destroyed holding
// objects (an error raised through it) removes them from the container and
// clears the results recorded since it was made, so a failed element leaves
// the container as it found it and no record of an object that is gone.
#ifndef ZYLPartCreationFrame_h
#define ZYLPartCreationFrame_h

#include "ZYLBaseUnknown.h"

#include <cstddef>
#include <memory>

class ZYLError;
class ZYLGeoFactory;

class ZYLPartCreationFrame {
 public:
  explicit ZYLPartCreationFrame(ZYLGeoFactory* iFactory);
  ~ZYLPartCreationFrame();
  ZYLPartCreationFrame(const ZYLPartCreationFrame&) = delete;
  ZYLPartCreationFrame& operator=(const ZYLPartCreationFrame&) = delete;

  // Appends a made object (null is ignored).
  void Append(ZYLBaseUnknown* iObject);
  // The list (the caller's), or null when empty; the frame forgets it.
  ZYLListValZYLBaseUnknown_var* Release() { return _list.release(); }
  int Size() const { return _list ? _list->Size() : 0; }

  // Removes from the factory the entries of a list from position iFirst on
  // (1-based), emptying their handlers first; errors of the removal are
  // dropped.
  static void RemoveFrom(ZYLGeoFactory* iFactory, ZYLListValZYLBaseUnknown_var* iList, int iFirst);

 private:
  ZYLGeoFactory* _factory;
  size_t _results;  // the run's results when the frame was made
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> _list;
};

class ZYLPartInterface;

// The catalog of the imports' messages.
constexpr const char* ZYLPartImportCatalog = "ZYLImportIntoSolidShaping";
// The statuses the imports record with PutResult.
constexpr int ZYLPartStatusCreated = 1;
constexpr int ZYLPartStatusRefused = 2;
constexpr int ZYLPartStatusNotBuilt = 3;
constexpr int ZYLPartStatusOutside = 5;

// The identifier with which the platform refuses to make a curve of the
// data given (a circle or an ellipse of a radius within its resolution).
constexpr uint32_t ZYLPartPlatformRefusal = 0x20008;
// True when the error is the factory's refusal of a curve's data: our
// geometry raises ZYLKRNError InvalidInput where the platform raises
// ZYLPartPlatformRefusal, and the imports answer both alike.
bool ZYLPartIsFactoryRefusal(const ZYLError* iError);

// The part interface's factory; without one, records
// "ZYLPartImported.Error.GeomFact" and raises a ZYLPartError.
ZYLGeoFactory* ZYLPartRequireFactory(ZYLPartInterface* iPart);
// Writes the element's label (else its name) with a format holding one %s.
void ZYLPartTraceName(const ZYLBaseUnknown_var& iElement, int iLevel, const char* iFormat);
// Records the key with the element's properties (PutMsgPard) and raises a
// ZYLPartError.
[[noreturn]] void ZYLPartRefuse(const ZYLBaseUnknown_var& iElement, const char* iKey);
// Records the key with the element's properties, when the run has a holder.
void ZYLPartMessage(const ZYLBaseUnknown_var& iElement, const char* iKey);

#endif
