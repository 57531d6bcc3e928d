#include <gtest/gtest.h>

#include <iostream>
#include <unordered_set>

#include "BodyCommandFixture.h"
#include "ZYLKRNJournal.h"

namespace {

class TrimProbe : public BoolCommandTest {};

std::string Where(ZYLGeometry* g, const std::vector<std::pair<const char*, ZYLBody*>>& bodies) {
  std::string s;
  auto* c = dynamic_cast<ZYLCell*>(g);
  if (!c) return "?";
  s += std::to_string(c->GetDimension());
  for (auto& [n, b] : bodies) {
    ZYLListPtrZYLCell cells;
    b->GetAllCells(cells, c->GetDimension());
    for (int i = 1; i <= cells.Size(); ++i)
      if (cells[i] == c) s += n;
  }
  char buf[32];
  snprintf(buf, sizeof buf, "@%p", (void*)c);
  return s + buf;
}

void Walk(const ZYLKRNJournalList* list, const std::vector<std::pair<const char*, ZYLBody*>>& bodies, int level) {
  for (const ZYLKRNJournal* e = list->Next(nullptr); e; e = list->Next(e)) {
    auto* entry = const_cast<ZYLKRNJournal*>(e);
    if (auto* child = entry->CastToReportList()) {
      std::cout << std::string(level * 2, ' ') << "{\n";
      Walk(child, bodies, level + 1);
      std::cout << std::string(level * 2, ' ') << "}\n";
      continue;
    }
    auto* item = entry->CastToReportItem();
    std::cout << std::string(level * 2, ' ') << item->GetType() << (item->IsActive() ? "" : " inactive") << " [";
    for (int i = 1; i <= item->GetOldObjects().Size(); ++i) std::cout << Where(item->GetOldObjects()[i], bodies) << " ";
    std::cout << "] -> [";
    for (int i = 1; i <= item->GetNewObjects().Size(); ++i) std::cout << Where(item->GetNewObjects()[i], bodies) << " ";
    std::cout << "]\n";
  }
}

TEST_F(TrimProbe, Journal) {
  TwoBoxes();
  ZYLIPrtTrimFactory_var trims(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
  ZYLISpecObject_var trim = trims->CreateTrim2(mainBox, other, ZYLPrtSpecList(), ZYLPrtSpecList(), nullptr, nullptr,
                                               nullptr, nullptr);
  ASSERT_TRUE(trim);
  ZYLIPrtBooleanOperation_var op(trim.Get());
  std::cout << "first " << op->GetSpecFirstOperand()->GetName().ConvertToChar() << " second "
            << op->GetSpecSecondOperand()->GetName().ConvertToChar() << " trim " << trim->GetName().ConvertToChar()
            << "\n";
  ZYLISpecObject_var out;
  ZYLIShapeInOutAccess_var(trim.Get())->GetResultOUT(out);
  std::cout << "resultOUT " << (out ? out->GetName().ConvertToChar() : "null") << "\n";
  EXPECT_EQ(ZYLITrim_var(trim.Get())->Union(), 0);
  ZYLMfProcReport* report = part->GetBRepContainer()->Find(trim->GetName().ConvertToChar());
  ASSERT_NE(report, nullptr);
  std::vector<std::pair<const char*, ZYLBody*>> bodies{
      {"A", Result(mainBox.Get())}, {"B", Result(otherBox.Get())}, {"U", report->GetResult()}};
  for (auto& [n, b] : bodies) {
    ZYLListPtrZYLCell cells;
    b->GetAllCells(cells, 2);
    std::cout << n << " faces " << cells.Size() << "\n";
  }
  std::cout << "SecondOperand result? " << (Result(op->GetSpecSecondOperand().Get()) ? "yes" : "no") << "\n";
  Walk(report->GetJournal(), bodies, 0);
}

}  // namespace
