// RegisteredAnswers: the answers of one kind that a layer above the model
// registers with it when the library loads (ViewLink.h, DialogLink.h,
// ProgressLink.h). The slot is made on first use, so a registration made
// while the library's static objects are built finds it whatever their
// order; a later registration replaces the earlier one.
#pragma once

#include "platform/core/Exceptions.h"

template <class Answers>
class RegisteredAnswers {
 public:
  RegisteredAnswers() = delete;

  static void Register(Answers& answers) { Slot() = &answers; }
  // The registered answers, or null.
  static Answers* Find() { return Slot(); }
  // The registered answers; without, a CNotSupportedException whose reason
  // is `missing`.
  static Answers& Get(LPCWSTR missing) {
    Answers* answers = Slot();
    if (!answers) AfxThrowNotSupportedException(missing);
    return *answers;
  }

 private:
  static Answers*& Slot() {
    static Answers* answers = nullptr;
    return answers;
  }
};
