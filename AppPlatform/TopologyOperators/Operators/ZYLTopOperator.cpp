/*
 * Stores an operator's factory and journal, refusing a null factory; a null journal is accepted.
 */
#include "ZYLTopOperator.h"

#include "ZYLTopOpErrors.h"

ZYLTopOperator::ZYLTopOperator(ZYLGeoFactory* iFactory, ZYLKRNJournalList* iJournal)
    : _factory(iFactory), _journal(iJournal) {
  if (!iFactory) ZYLTopOpBadInput("ZYLTopOperator", "no geometric factory");
}

ZYLTopOperator::~ZYLTopOperator() = default;
