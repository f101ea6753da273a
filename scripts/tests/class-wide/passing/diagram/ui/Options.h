// Every class-wide value here is saved or listed; the rest are no values.
#pragma once

#define OPTIONS_STATIC static int
class COptions : public CBase {
 public:
  static int c_nSaved;
  inline static BOOL c_bBraced{TRUE};
  static WCHAR c_szName[64];
  static void (*c_pHandler)(int code);
  static const char* c_pszText;
  // A comment does not declare: static int c_nInComment;

  // No values: functions, constants, types.
  static int Count();
  static const CString& Name();
  static void Set(int value) { c_nSaved = value; }
  static constexpr int kLimit = 3;
  static const int kTable[4];
  static const WCHAR* const kSection;
  enum Mode { modeA, modeB };
  static_assert(sizeof(int) == 4, "int");

  struct CInner {
    static CPoint c_start;
    CInner() : m_n{0} {}
    int m_n;
  };

 private:
  static CPtrList c_listLive;
  int m_nNotStatic = 0;
};
