// Message boxes: shown by the backend, described here for every backend alike.
#include "platform/window/state.h"
#include "platform/window/window.h"

namespace platform {

namespace {

// The answers of each button set, in button order.
std::vector<int> Answers(UINT type) {
  // Button sets without a case count as a plain OK box. MessageBoxButtonsName makes the same
  // choice, so a new set has to be added to both.
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {IDOK, IDCANCEL};
    case MB_YESNOCANCEL:
      return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
      return {IDYES, IDNO};
    default:
      return {IDOK};
  }
}

}  // namespace

int DefaultMessageBoxAnswer(UINT type) {
  std::vector<int> answers = Answers(type);
  // The default button's zero-based index is in bits 8 to 11. MB_YESNOCANCEL with MB_DEFBUTTON2
  // gives index 1, IDNO; MB_YESNO with MB_DEFBUTTON3 gives index 2, which has no button, so the
  // first answer, IDYES, is used.
  std::size_t index = (type & MB_DEFMASK) >> 8;
  return index < answers.size() ? answers[index] : answers.front();
}

// Depends on the button set: IDCANCEL is an answer to MB_YESNOCANCEL but not to MB_YESNO.
bool IsMessageBoxAnswer(UINT type, int answer) {
  for (int each : Answers(type)) {
    if (each == answer) return true;
  }
  return false;
}

std::string MessageBoxButtonsName(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return "OK Cancel";
    case MB_YESNOCANCEL:
      return "Yes No Cancel";
    case MB_YESNO:
      return "Yes No";
    default:
      return "OK";
  }
}

std::string MessageBoxIconName(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
      return "error";
    case MB_ICONQUESTION:
      return "question";
    case MB_ICONEXCLAMATION:
      return "exclamation";
    case MB_ICONINFORMATION:
      return "information";
    default:
      return "";
  }
}

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  if (owner && !model::Find(owner)) owner = nullptr;
  std::string shownCaption = caption ? std::string(caption) : std::string("Error");
  // The box blocks its owner until it is answered, as on Win32: a click on the owner meanwhile
  // reaches nothing.
  const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, 0);
  const int answer = CurrentBackend().ShowMessageBox(owner, detail::TextOrEmpty(text), shownCaption, type);
  if (ownerWasEnabled && IsWindow(owner)) EnableWindow(owner, 1);
  return answer;
}

}  // namespace platform
