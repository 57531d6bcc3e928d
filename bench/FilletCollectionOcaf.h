// Open CASCADE's application framework for the fillet collection
// benchmark: one TDataStd_IntegerList of n entries, each read in turn, as
// the fillet's object list is (kept apart from the system's headers).
#ifndef FilletCollectionOcaf_h
#define FilletCollectionOcaf_h

#include <memory>

class OcafEntries {
 public:
  explicit OcafEntries(int iCount);
  ~OcafEntries();
  OcafEntries(const OcafEntries&) = delete;
  OcafEntries& operator=(const OcafEntries&) = delete;
  // Every entry read in order; their sum.
  long ReadAll() const;

 private:
  struct Data;
  std::unique_ptr<Data> _data;
};

#endif
