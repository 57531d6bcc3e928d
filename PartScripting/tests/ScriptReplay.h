// Replays journal records through the scripting objects, as a recorded
// macro runs: the called object and the object arguments named in a record
// (thin dispatch objects of the commands' journals, or objects a replayed
// record returned) are turned into the scripting objects of today's part,
// the method is found by name on the called object and invoked with the
// record's values in their positions; what it returns stands for the
// record's output in the next records, and its feature for the recorded
// output's feature under any other interface a record names it by; a
// sub-object of a recorded output (Trace) is reached through that output
// made again.
#ifndef ScriptReplay_h
#define ScriptReplay_h

#include <algorithm>
#include <map>
#include <vector>

#include "ZYLAutomation.h"
#include "ZYLExecLog.h"
#include "ZYLIPrtContainer.h"
#include "ZYLMOScripting.h"
#include "ZYLPartAutomation.h"
#include "ZYLSpecObject.h"

#include <string>

class ScriptReplay {
 public:
  // S_OK, or the first failing status (a name the object does not know,
  // the call's own).
  HRESULT Run(const std::vector<ZYLICallTrac2_var>& iRecords) {
    for (const ZYLICallTrac2_var& record : iRecords)
      if (const HRESULT hr = Replay(*record); hr != S_OK) return hr;
    return S_OK;
  }
  // Before the features the records made go (as a macro writer does when
  // it writes the records out): each object a record calls that an earlier
  // record's output hands out (a parameter of a feature the macro made) is
  // noted with the call that hands it out (the output's GiveTrace), so the
  // replay reaches it on the output made again.
  void Trace(const std::vector<ZYLICallTrac2_var>& iRecords) {
    for (size_t i = 0; i < iRecords.size(); ++i) {
      ZYLBaseUnknown* called = iRecords[i]->GetObject();
      if (!called || dynamic_cast<ZYLMODispatch*>(called) || _paths.count(called)) continue;
      for (size_t j = 0; j < i; ++j) {
        if (!iRecords[j]->HasResult()) continue;
        ZYLIGenTrac_var journal(iRecords[j]->GetResult()._object.Get());
        if (!journal) continue;
        if (ZYLICallTrac2_var path{journal->GiveTrace(called), ZYLAdopt}; path && path->HasResult()) {
          _paths[called] = path;
          break;
        }
      }
    }
  }
  // What a recorded object stands for now (null: unknown); iInterface, the
  // name a record calls it by, serves for another scripting object of a
  // feature a replayed record made (a pattern journalled as ZYLMOPattern
  // after its creation gave its ZYLMORectPattern).
  ZYLBaseUnknown* Resolve(ZYLBaseUnknown* iRecorded, const std::string& iInterface = std::string()) {
    if (!iRecorded) return nullptr;
    if (auto it = _outputs.find(iRecorded); it != _outputs.end()) return it->second.Get();
    auto* dispatch = dynamic_cast<ZYLMODispatch*>(iRecorded);
    ZYLBaseUnknown* object = nullptr;
    std::string name = iInterface;
    if (dispatch) {
      object = dispatch->GetObject();
      name = dispatch->GetInterfaceName();
      // The commands name the part's factory by its feature container.
      if (ZYLIPrtContainer_var container{object}) object = static_cast<ZYLBaseUnknown*>(container->GetPart());
    } else if (auto made = _made.find(iRecorded->GetImpl(0)); made != _made.end() && !name.empty()) {
      object = made->second.Get();
    } else if (auto path = _paths.find(iRecorded); path != _paths.end()) {
      ZYLBaseUnknown* reached = nullptr;
      if (Invoke(*path->second, &reached) != S_OK || !reached) return nullptr;
      ZYLBaseUnknown_var held(reached, ZYLAdopt);
      _outputs[iRecorded] = held;
      return reached;
    } else {
      return iRecorded;  // a reference, passed as it is
    }
    void* out = nullptr;
    if (!object || !SUCCEEDED(object->QueryInterface(name.c_str(), &out)) || !out) return nullptr;
    ZYLBaseUnknown_var held(static_cast<ZYLBaseUnknown*>(out), ZYLAdopt);
    _outputs[iRecorded] = held;
    return held.Get();
  }

 private:
  HRESULT Replay(const ZYLICallTrac2& iRecord) {
    ZYLBaseUnknown* made = nullptr;
    const HRESULT hr = Invoke(iRecord, &made);
    if (hr == S_OK && made) {
      ZYLBaseUnknown_var held(made, ZYLAdopt);
      ZYLBaseUnknown* recorded = iRecord.GetResult()._object.Get();
      _outputs[recorded] = held;
      if (recorded) _made[recorded->GetImpl(0)] = ZYLBaseUnknown_var(made->GetImpl(0));
    }
    return hr;
  }
  // The record's call on what its object stands for now; oMade: the
  // object it returned (a reference for the caller), when it has a result.
  HRESULT Invoke(const ZYLICallTrac2& iRecord, ZYLBaseUnknown** oMade) {
    ZYLBaseUnknown* called = Resolve(iRecord.GetObject(), iRecord.GetInterfaceName());
    if (!called) return E_FAIL;
    char* names[] = {const_cast<char*>(iRecord.GetMethodName().c_str())};
    int32_t id = -1;
    if (const HRESULT hr = called->GetIDsOfNames(IID_ZYLBaseUnknown, names, 1, 0, &id); hr != S_OK) return hr;
    std::vector<const ZYLCallArgument*> arguments;
    for (int i = 1; i <= iRecord.GetArgumentCount(); ++i) arguments.push_back(iRecord.GetArgument(i));
    std::sort(arguments.begin(), arguments.end(),
              [](const ZYLCallArgument* a, const ZYLCallArgument* b) { return a->_position < b->_position; });
    std::vector<VARIANT> values;
    for (const ZYLCallArgument* a : arguments) {
      switch (a->_kind) {
        case ZYLCallArgument::Object: values.push_back(ZYLMakeVariant(Resolve(a->_object.Get()))); break;
        case ZYLCallArgument::Integer: values.push_back(ZYLMakeVariant(static_cast<int32_t>(a->_integer))); break;
        case ZYLCallArgument::Real: values.push_back(ZYLMakeVariant(a->_real)); break;
        case ZYLCallArgument::Boolean: values.push_back(ZYLMakeBoolVariant(a->_boolean)); break;
      }
    }
    DISPPARAMS params{values.data(), nullptr, static_cast<uint32_t>(values.size()), 0};
    VARIANT result;
    VariantInit(&result);
    const HRESULT hr = called->Invoke(id, IID_ZYLBaseUnknown, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
    for (VARIANT& v : values) VariantClear(&v);
    if (hr == S_OK && iRecord.HasResult() && result.vt == VT_DISPATCH && result.pdispVal) {
      *oMade = result.pdispVal;
      (*oMade)->AddRef();
    }
    VariantClear(&result);
    return hr;
  }

  std::map<ZYLBaseUnknown*, ZYLBaseUnknown_var> _outputs;
  // The implementation of each object a replayed record returned, by the
  // implementation of the object it stands for.
  std::map<ZYLBaseUnknown*, ZYLBaseUnknown_var> _made;
  // The call handing out each recorded sub-object (Trace).
  std::map<ZYLBaseUnknown*, ZYLICallTrac2_var> _paths;
};

#endif
