// Processor count of the machine, with an override for tests.
#ifndef ZYLThreads_h
#define ZYLThreads_h

class ZYLThreads {
 public:
  // Number of processors the process may run on (at least 1), or the
  // override when one is set.
  static int GetProcessorsNumber();

  // Makes GetProcessorsNumber answer n (n >= 1); n <= 0 removes the override.
  static void SetProcessorsNumberOverride(int n);
};

#endif
