// Worker threads of the modeler.
//
// ZYLKRNThread is a worker: derive from it and implement Run.
// ZYLKRNThreadManager::MultiRun(workers, count, simultaneous) runs the Run
// of each of the count workers once and returns when all have ended. At
// most `simultaneous` run at the same time (-1: one per processor), never
// more than the processor count (ZYLThreads::GetProcessorsNumber) nor than
// count. With a single one at a time the workers run one after the other
// on the calling thread; otherwise the calling thread and simultaneous - 1
// threads of their own take the workers in turn, and the multi-thread mode
// is on (_mode > 0) until the last has ended. The class
// pools take their mutex only while the mode is on.
// An error escaping a worker's Run is raised again by MultiRun on the
// calling thread once every worker has ended (the first one, in worker
// order).
#ifndef ZYLKRNThread_h
#define ZYLKRNThread_h

#include <atomic>

class ZYLKRNThread {
 public:
  ZYLKRNThread() = default;
  virtual ~ZYLKRNThread() = default;
  ZYLKRNThread(const ZYLKRNThread&) = delete;
  ZYLKRNThread& operator=(const ZYLKRNThread&) = delete;

  virtual int Run() = 0;
  // What Run answered in the last MultiRun.
  int GetReturnCode() const { return _returnCode; }

 private:
  friend class ZYLKRNThreadManager;
  int _returnCode = 0;
};

class ZYLKRNThreadManager {
 public:
  // Multi-thread mode: 0 when no worker runs on a thread of its own, else
  // the number of such workers running (MultiRun adds its count on entry
  // and takes it back on return). Read by the class pools; a test may set
  // it directly.
  static std::atomic<int> _mode;

  // Null workers are skipped. Answers the number of workers whose Run
  // answered non-zero.
  static int MultiRun(ZYLKRNThread** workers, int count, int simultaneous);

 private:
  static void RunWorker(ZYLKRNThread* worker) { worker->_returnCode = worker->Run(); }
};

#endif
