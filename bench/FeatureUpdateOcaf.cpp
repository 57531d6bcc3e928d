/*
 * Builds a chain of function labels in a data framework and reruns it when the first length
 * changes. The constructor gives each label the same driver and links neighbouring graph nodes in
 * both directions. UpdateAll marks the first label as impacted in the logbook, then walks the
 * functions in dependency order. Each execution marks its own label in turn, which makes the next
 * function due, so the change travels down the chain.
 */
#include "FeatureUpdateOcaf.h"

#include <TDF_Data.hxx>
#include <TDF_Label.hxx>
#include <TDF_LabelList.hxx>
#include <TDataStd_Real.hxx>
#include <TFunction_Driver.hxx>
#include <TFunction_DriverTable.hxx>
#include <TFunction_GraphNode.hxx>
#include <TFunction_IFunction.hxx>
#include <TFunction_Iterator.hxx>
#include <TFunction_Logbook.hxx>
#include <TFunction_Scope.hxx>

#include <vector>

namespace {

const Standard_GUID kOcafDriver("5b2f8d7e-3c41-4f0a-9d62-81e7c4a90b15");
int64_t gExecutions = 0;

// The driver of every function of the chain: a function must run when its
// argument, the function before (the first: itself), was impacted; running
// counts and impacts it in turn.
class ChainDriver : public TFunction_Driver {
 public:
  void Arguments(TDF_LabelList& oArguments) const override {
    const TDF_Label own = Label();
    // NewChild numbers the labels from 1, so the label with tag 3 has label 2 as its argument. The
    // first names itself, so marking it in UpdateAll is enough to make it run. Standard_False
    // looks the label up without creating one.
    oArguments.Append(own.Tag() > 1 ? own.Father().FindChild(own.Tag() - 1, Standard_False) : own);
  }
  void Results(TDF_LabelList& oResults) const override { oResults.Append(Label()); }
  Standard_Integer Execute(Handle(TFunction_Logbook)& ioLog) const override {
    ++gExecutions;
    ioLog->SetImpacted(Label());
    return 0;
  }
};

}  // namespace

struct OcafChain::Data {
  Handle(TDF_Data) _framework = new TDF_Data;
  std::vector<TDF_Label> _labels;
};

OcafChain::OcafChain(int iCount) : _data(std::make_unique<Data>()) {
  // The driver table is global to the process, so a static registers the driver once for all
  // chains.
  static const bool registered = TFunction_DriverTable::Get()->AddDriver(kOcafDriver, new ChainDriver) != 0;
  (void)registered;
  const TDF_Label root = _data->_framework->Root();
  TFunction_Scope::Set(root);
  auto& labels = _data->_labels;
  labels.reserve(static_cast<size_t>(iCount));
  for (int i = 0; i < iCount; ++i) {
    const TDF_Label label = root.NewChild();
    TFunction_IFunction::NewFunction(label, kOcafDriver);
    if (labels.empty()) {
      TDataStd_Real::Set(label, 1.0);
    } else {
      TFunction_GraphNode::Set(label)->AddPrevious(labels.back());
      TFunction_GraphNode::Set(labels.back())->AddNext(label);
    }
    labels.push_back(label);
  }
}

OcafChain::~OcafChain() = default;

// Needs a chain of at least one label, since the length is set on the front one.
int OcafChain::UpdateAll(double iLength) {
  const TDF_Label root = _data->_framework->Root();
  TDataStd_Real::Set(_data->_labels.front(), iLength);
  Handle(TFunction_Logbook) log = TFunction_Logbook::Set(root);
  log->Clear();
  log->SetImpacted(_data->_labels.front());
  TFunction_Iterator functions(root);
  // The loop sets no execution statuses, so the iterator has to go by the graph alone.
  functions.SetUsageOfExecutionStatus(Standard_False);
  for (; functions.More(); functions.Next()) {
    for (TDF_LabelList::Iterator it(functions.Current()); it.More(); it.Next()) {
      Handle(TFunction_Driver) driver = TFunction_IFunction(it.Value()).GetDriver();
      if (driver.IsNull()) return 1;
      // One driver object serves all labels. Init must come first, because MustExecute and Execute
      // work on the label it sets.
      driver->Init(it.Value());
      if (driver->MustExecute(log) && driver->Execute(log) != 0) return 1;
    }
  }
  return 0;
}

int64_t OcafChain::Executions() { return gExecutions; }
