// Class-wide values the helper misses.
class COptions {
 public:
  static int c_nSaved;
  static int c_nMissing;

  class CInner {
   protected:
    static CPoint c_start;
  };
};
