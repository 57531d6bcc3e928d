/*
 * Builds a throwaway label tree, then times one pass over it by steady clock, counting the labels
 * whose name is found.
 */
#include "HoleTreeOcaf.h"

#include <TCollection_ExtendedString.hxx>
#include <TDF_ChildIterator.hxx>
#include <TDF_Data.hxx>
#include <TDF_Label.hxx>
#include <TDataStd_Name.hxx>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

double HoleTreeOcafNamedChildren(int64_t iCount) {
  // The labels live inside this TDF_Data, so the handle must be held until the walk ends.
  Handle(TDF_Data) data = new TDF_Data();
  TDF_Label root = data->Root();
  for (int64_t i = 0; i < iCount; ++i)
    TDataStd_Name::Set(root.NewChild(), TCollection_ExtendedString(("Cst." + std::to_string(i)).c_str()));
  int64_t named = 0;
  const auto start = std::chrono::steady_clock::now();
  Handle(TDataStd_Name) name;
  for (TDF_ChildIterator it(root); it.More(); it.Next())
    if (it.Value().FindAttribute(TDataStd_Name::GetID(), name)) ++named;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Keeps the count observable, so the lookups are not optimised away.
  benchmark::DoNotOptimize(named);
  return seconds;
}
