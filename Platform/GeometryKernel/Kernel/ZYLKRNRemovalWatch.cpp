/*
 * Keeps, per container, a process-wide table from each watched object to the callbacks waiting for
 * its removal. ZYLKRNWatchRemoval fills it; TellRemovalWatchers moves one object's callbacks into
 * a round on its own stack, then calls them one by one with the lock released, so that a watcher
 * may watch, unwatch or remove further objects from inside its call. The tables point at the
 * running rounds, so an unwatch still reaches callbacks not yet called. A table lives only while
 * it has a watch or a round.
 */
#include "ZYLKRNRemovalWatch.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ZYLKRNContainer.h"
#include "ZYLKRNError.h"
#include "ZYLKRNRemovalWatchTable.h"

namespace {

using Watchers = std::vector<ZYLKRNDeletionCallback*>;

// The watchers of one removal being told: an unwatch meanwhile clears its
// slot. Rounds nest when a watcher removes further objects.
struct Round {
  const ZYLKRNObject* object;
  Watchers watchers;
};

struct Table {
  std::unordered_map<const ZYLKRNObject*, Watchers> watches;
  // The sum of the sizes of the lists in watches; callbacks moved into a round are no longer
  // counted.
  size_t count = 0;
  // Not owned: these point into the stack frames of running TellRemovalWatchers calls.
  std::vector<Round*> rounds;
};

// Containers with watches. The lock guards the tables, never a call to a
// watcher.
std::mutex gLock;
std::unordered_map<const ZYLKRNContainer*, Table> gTables;
// A copy of gTables.size(), stored under gLock, so that RemovalWatchesOn and ForgetRemovalWatches
// can return without the lock when no container has a table.
std::atomic<size_t> gTableCount{0};

// The caller holds gLock and must not use iTable afterwards, as it may be erased. A table with a
// running round stays even at count 0, because an unwatch finds the round through it.
void DropIfIdle(std::unordered_map<const ZYLKRNContainer*, Table>::iterator iTable) {
  if (iTable->second.count == 0 && iTable->second.rounds.empty()) {
    gTables.erase(iTable);
    gTableCount.store(gTables.size());
  }
}

}  // namespace

void ZYLKRNWatchRemoval(ZYLKRNContainer* iContainer, ZYLKRNObject* iObject, ZYLKRNDeletionCallback* iCallback) {
  if (!iContainer || !iObject || !iCallback || iObject->GetContainer() != iContainer)
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "WatchRemoval");
  std::lock_guard<std::mutex> lock(gLock);
  Table& table = gTables[iContainer];
  gTableCount.store(gTables.size());
  Watchers& watchers = table.watches[iObject];
  // Leaving here strands no empty list: one just created holds nothing to find.
  if (std::find(watchers.begin(), watchers.end(), iCallback) != watchers.end()) return;
  watchers.push_back(iCallback);
  ++table.count;
}

int ZYLKRNUnwatchRemoval(ZYLKRNContainer* iContainer, ZYLKRNObject* iObject, ZYLKRNDeletionCallback* iCallback) {
  if (!iCallback) return 0;
  std::lock_guard<std::mutex> lock(gLock);
  const auto table = gTables.find(iContainer);
  if (table == gTables.end()) return 0;
  // Callbacks being told have already left watches, so only their round can still stop them. The
  // nulled slot is passed over by TellRemovalWatchers, and count stays as it is, having been
  // lowered when the round began.
  for (Round* round : table->second.rounds)
    if (round->object == iObject)
      if (const auto at = std::find(round->watchers.begin(), round->watchers.end(), iCallback);
          at != round->watchers.end()) {
        *at = nullptr;
        return 1;
      }
  const auto watched = table->second.watches.find(iObject);
  if (watched == table->second.watches.end()) return 0;
  Watchers& watchers = watched->second;
  const auto at = std::find(watchers.begin(), watchers.end(), iCallback);
  if (at == watchers.end()) return 0;
  watchers.erase(at);
  --table->second.count;
  if (watchers.empty()) table->second.watches.erase(watched);
  DropIfIdle(table);
  return 1;
}

size_t ZYLKRNRemovalWatchCount(const ZYLKRNContainer* iContainer) {
  std::lock_guard<std::mutex> lock(gLock);
  const auto table = gTables.find(iContainer);
  return table == gTables.end() ? 0 : table->second.count;
}

// Also true while a round runs with no watch left, since the round holds the table.
bool RemovalWatchesOn(const ZYLKRNContainer* iContainer) {
  if (gTableCount.load() == 0) return false;
  std::lock_guard<std::mutex> lock(gLock);
  return gTables.count(iContainer) != 0;
}

void TellRemovalWatchers(ZYLKRNContainer* iContainer, ZYLKRNObject* iObject) {
  Round round{iObject, {}};
  {
    std::lock_guard<std::mutex> lock(gLock);
    const auto table = gTables.find(iContainer);
    if (table == gTables.end()) return;
    const auto watched = table->second.watches.find(iObject);
    if (watched == table->second.watches.end()) return;
    // The watch is over before its watchers are told.
    round.watchers = std::move(watched->second);
    table->second.watches.erase(watched);
    table->second.count -= round.watchers.size();
    table->second.rounds.push_back(&round);
  }
  // The round leaves its table on every path, a raising watcher's too.
  struct Leave {
    ZYLKRNContainer* container;
    Round* round;
    ~Leave() {
      std::lock_guard<std::mutex> lock(gLock);
      const auto table = gTables.find(container);
      if (table == gTables.end()) return;
      auto& rounds = table->second.rounds;
      rounds.erase(std::remove(rounds.begin(), rounds.end(), round), rounds.end());
      DropIfIdle(table);
    }
  } leave{iContainer, &round};
  // The size is read again under the lock on each turn, because ForgetRemovalWatches may empty the
  // list from inside a watcher, which ends the loop.
  for (size_t i = 0;; ++i) {
    ZYLKRNDeletionCallback* watcher = nullptr;
    {
      std::lock_guard<std::mutex> lock(gLock);
      if (i >= round.watchers.size()) break;
      // Emptying the slot before the call means that a watcher unwatching itself from inside it
      // finds nothing in this round.
      watcher = std::exchange(round.watchers[i], nullptr);
    }
    if (watcher) watcher->ObjectDeleted(iObject);
  }
}

void ForgetRemovalWatches(const ZYLKRNContainer* iContainer, const ZYLKRNObject* iObject) {
  if (gTableCount.load() == 0) return;
  std::lock_guard<std::mutex> lock(gLock);
  const auto table = gTables.find(iContainer);
  if (table == gTables.end()) return;
  if (!iObject) {
    for (Round* round : table->second.rounds) round->watchers.clear();
    table->second.watches.clear();
    table->second.count = 0;
    // A round still running (the container destroyed from a watcher)
    // finds no table.
    table->second.rounds.clear();
    DropIfIdle(table);
    return;
  }
  // Only waiting watches end here; a round already telling this object's watchers goes on.
  const auto watched = table->second.watches.find(iObject);
  if (watched == table->second.watches.end()) return;
  table->second.count -= watched->second.size();
  table->second.watches.erase(watched);
  DropIfIdle(table);
}
