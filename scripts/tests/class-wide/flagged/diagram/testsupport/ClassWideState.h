// Saves one of three values, and names one that is none.
//   not saved: COptions::c_nGone  no longer there
struct ClassWideState {
  int saved = COptions::c_nSaved;
};
