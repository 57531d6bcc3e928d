/*
 * Keeps the numbers 1 to n in an integer list on one label of a data framework, and reads them
 * back in order as a sum.
 */
#include "FilletCollectionOcaf.h"

#include <TColStd_ListIteratorOfListOfInteger.hxx>
#include <TDF_Data.hxx>
#include <TDF_Label.hxx>
#include <TDataStd_IntegerList.hxx>

struct OcafEntries::Data {
  Handle(TDF_Data) _framework = new TDF_Data;
  Handle(TDataStd_IntegerList) _list;
};

OcafEntries::OcafEntries(int iCount) : _data(std::make_unique<Data>()) {
  _data->_list = TDataStd_IntegerList::Set(_data->_framework->Root().NewChild());
  for (int i = 1; i <= iCount; ++i) _data->_list->Append(i);
}

OcafEntries::~OcafEntries() = default;

long OcafEntries::ReadAll() const {
  long sum = 0;
  // For four entries the sum is 1 + 2 + 3 + 4 = 10.
  for (TColStd_ListIteratorOfListOfInteger it(_data->_list->List()); it.More(); it.Next()) sum += it.Value();
  return sum;
}
