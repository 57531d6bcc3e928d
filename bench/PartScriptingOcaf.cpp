/*
 * Creates sibling labels under one framework's root, then writes a rising real to each and reads
 * it back, summing what was found.
 */
#include "PartScriptingOcaf.h"

#include <TDF_Data.hxx>
#include <TDF_Label.hxx>
#include <TDataStd_Real.hxx>

#include <vector>

struct OcafReals::Data {
  Handle(TDF_Data) _framework = new TDF_Data;
  std::vector<TDF_Label> _labels;
};

OcafReals::OcafReals(int iLabels) : _data(std::make_unique<Data>()) {
  _data->_labels.reserve(static_cast<size_t>(iLabels));
  for (int i = 0; i < iLabels; ++i) _data->_labels.push_back(_data->_framework->Root().NewChild());
}

// Defaulted here, where Data is complete, because the unique_ptr must be able to delete it.
OcafReals::~OcafReals() = default;

double OcafReals::SetAndGetAll(double iFirst) {
  double value = iFirst, sum = 0;
  for (const TDF_Label& label : _data->_labels) {
    TDataStd_Real::Set(label, value);
    Handle(TDataStd_Real) real;
    if (label.FindAttribute(TDataStd_Real::GetID(), real)) sum += real->Get();
    value += 1e-3;
  }
  return sum;
}
