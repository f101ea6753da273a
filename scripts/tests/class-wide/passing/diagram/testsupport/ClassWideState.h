// Saves what a test may change and lists the rest.
//   not saved: COptions::c_listLive  the live objects
struct ClassWideState {
  ~ClassWideState() {
    COptions::c_nSaved = nSaved;
    COptions::c_bBraced = bBraced;
  }
  int nSaved = COptions::c_nSaved;
  BOOL bBraced = COptions::c_bBraced;
  WCHAR szName[64] = Copy(COptions::c_szName);
  void (*pHandler)(int) = COptions::c_pHandler;
  const char* pszText = COptions::c_pszText;
  CPoint start = CInner::c_start;
};
