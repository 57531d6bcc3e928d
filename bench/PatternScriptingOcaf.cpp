/*
 * Flattens each triple into three consecutive integers of one list attribute, held on a child
 * label of a private OCAF data framework.
 */
#include "PatternScriptingOcaf.h"

#include <TDF_Data.hxx>
#include <TDF_Label.hxx>
#include <TDataStd_IntegerList.hxx>

struct OcafTriples::Data {
  Handle(TDF_Data) _framework = new TDF_Data;
  Handle(TDataStd_IntegerList) _list;
};

OcafTriples::OcafTriples() : _data(std::make_unique<Data>()) {
  _data->_list = TDataStd_IntegerList::Set(_data->_framework->Root().NewChild());
}

// Defined here because unique_ptr needs the complete Data type to delete it.
OcafTriples::~OcafTriples() = default;

void OcafTriples::Append(int i, int j, int iState) {
  _data->_list->Append(i);
  _data->_list->Append(j);
  _data->_list->Append(iState);
}

int OcafTriples::Clear() {
  // Read before clearing, which resets it; two triples give 6.
  const int n = _data->_list->Extent();
  _data->_list->Clear();
  return n;
}
