// Two windowless TVaIEdit fields in a form, driven by typed keys at full speed, key-downs,
// selections, pastes, focus changes, picture and cast-mode changes. Properties: no error but
// EOverflow ever reaches the error report; the text of a field that is left reads back without
// falling back, and where its picture has room for the value that it held when it was left, it
// reads as that value and shows it through the picture.
#include "controls/edit_picture.h"
#include "controls/va_edit.h"
#include "decimal_oracle.h"
#include "forms/clipbrd.h"
#include "forms/forms.h"
#include "picture_oracle.h"
#include "rtl/errors.h"
#include "rtl/fpu.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::string_view CurrentInput;
int Overflows = 0;

void RecordError(TObject*, const std::exception& E) {
  if (!dynamic_cast<const EOverflow*>(&E)) Fail(E.what(), CurrentInput);
  ++Overflows;
}

// The input, byte by byte; zeros once it is used up.
struct Reader {
  std::string_view Data;
  std::size_t At = 0;
  bool More() const { return At < Data.size(); }
  std::uint8_t Byte() { return At < Data.size() ? static_cast<std::uint8_t>(Data[At++]) : 0; }
  std::string Text(std::size_t Length) {
    const std::string Result(Data.substr(std::min(At, Data.size()), Length));
    At += Length;
    return Result;
  }
};

// A field that tells which field's loss of the focus an error came from first.
class TField : public TVaIEdit {
public:
  using TVaIEdit::TVaIEdit;
  static inline TField* Origin = nullptr;

protected:
  void WMKillFocus(TMessage& Message) override {
    try {
      TVaIEdit::WMKillFocus(Message);
    } catch (const EOverflow&) {
      if (!Origin) Origin = this;
      throw;
    }
  }
};

// What the native edit does with a character that the control let through, and with the
// editing key-downs: insertion within MaxLength, backspace, delete, caret moves. Each call is an
// entry from the window system, guarded as a backend guards it.
class NativeEdit {
public:
  explicit NativeEdit(TVaIEdit& Edit) : E(Edit) {}

  void Type(char Key) {
    Application->Guarded(&E, [&] { Char(Key); });
  }

  void KeyDown(Word Key, TShiftState Shift) {
    Application->Guarded(&E, [&] { Down(Key, Shift); });
  }

  void Send(unsigned Msg) {
    Application->Guarded(&E, [&] { Perform(Msg); });
  }

private:
  void Char(char Key) {
    const char Left = E.NativeKeyPress(Key);
    switch (Left) {
    case 0:
    case '\r':
    case 27: return;
    case 3: return Perform(WM_COPY);
    case 22: return Perform(WM_PASTE);
    case 24: return Perform(WM_CUT);
    case 8: return Erase(-1);
    default: return Insert(std::string(1, Left));
    }
  }

  void Down(Word Key, TShiftState Shift) {
    if (!E.NativeKeyDown(Key, Shift)) return;
    const int Size = static_cast<int>(E.Text().size());
    const bool Extend = Shift.Contains(ssShift);
    const int Caret = E.SelStart() + E.SelLength();
    int Target = Caret;
    switch (Key) {
    case VK_DELETE: return Erase(+1);
    case VK_LEFT: Target = Caret - 1; break;
    case VK_RIGHT: Target = Caret + 1; break;
    case VK_HOME: Target = 0; break;
    case VK_END: Target = Size; break;
    default: return;
    }
    Target = std::clamp(Target, 0, Size);
    if (Extend) {
      E.SetSelLength(Target - E.SelStart());
    } else {
      E.SetSelStart(Target);
    }
  }

  void Perform(unsigned Msg) {
    TMessage Message{Msg, 0, 0, 0};
    E.NativeMessage(Message);
  }

  void Selection(int& Start, int& Length) const {
    Start = E.SelStart();
    Length = E.SelLength();
    if (Length < 0) {
      Start += Length;
      Length = -Length;
    }
  }

  // Changes of the native text reach the control as the change notification does: guarded.
  void Replace(int Start, int Length, const std::string& With) {
    const std::string Old = E.Text();
    const std::string New = Old.substr(0, Start) + With + Old.substr(Start + Length);
    Application->Guarded(&E, [&] {
      E.SetText(New);
      E.SetSelStart(Start + static_cast<int>(With.size()));
    });
  }

  void Insert(const std::string& Value) {
    int Start = 0, Length = 0;
    Selection(Start, Length);
    const int Room = static_cast<int>(E.Text().size()) - Length;
    if (E.MaxLength() > 0 && Room + static_cast<int>(Value.size()) > E.MaxLength()) return;
    Replace(Start, Length, Value);
  }

  void Erase(int Direction) {
    int Start = 0, Length = 0;
    Selection(Start, Length);
    if (Length == 0) {
      if (Direction < 0 && Start == 0) return;
      if (Direction > 0 && Start == static_cast<int>(E.Text().size())) return;
      if (Direction < 0) --Start;
      Length = 1;
    }
    Replace(Start, Length, {});
  }

  TVaIEdit& E;
};

std::string Trimmed(const std::string& Text) {
  std::size_t Start = 0;
  while (Start < Text.size() && static_cast<unsigned char>(Text[Start]) <= 0x20) ++Start;
  return Text.substr(Start);
}

// Leaves From for To and checks what From shows and reads afterwards.
void Leave(TField& From, TField& To) {
  const std::string Before = From.Text();
  const int OverflowsBefore = Overflows;
  std::int64_t Held = 0;
  Application->Guarded(&From, [&] { Held = From.Suji(); });
  const bool Unreadable = Overflows != OverflowsBefore;
  TField::Origin = nullptr;
  Application->Guarded(&To, [&] { To.SetFocus(); });
  const bool Raised = TField::Origin == &From;

  if (Unreadable) {
    if (!Raised) Fail("an unreadable text left without EOverflow", CurrentInput);
    if (From.Text() != Before) Fail("an unreadable text changed on leaving", CurrentInput);
    return;
  }
  if (Raised) Fail("leaving a readable field raised EOverflow", CurrentInput);
  // Near 2^53 and beyond, a value is formatted through a double and may show another value.
  if (std::llabs(Held) >= 1'000'000'000'000'000) return;
  const std::string Shown = From.Text();
  const int OverflowsLeft = Overflows;
  std::int64_t Again = 0;
  Application->Guarded(&From, [&] { Again = From.Suji(); });
  if (Overflows != OverflowsLeft || From.Text() != Shown) {
    Fail("the text of a field left does not read back", CurrentInput);
  }
  if (!HasRoom(From.Mask(), static_cast<double>(Held))) return;
  if (Again != Held) Fail("the field left reads as another value", CurrentInput);
  if (Shown != Trimmed(FormatByMask(From.Mask(), static_cast<double>(Held)))) {
    Fail("the field left does not show its value through its picture", CurrentInput);
  }
}

constexpr Word kEditKeys[] = {VK_DELETE, VK_LEFT, VK_RIGHT, VK_HOME, VK_END, VK_BACK};
constexpr char kTyped[] = "0123456789-.,/:\\\b";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static const bool Ready = [] {
    InitFloatingPoint();
    Application->OnException = RecordError;
    return true;
  }();
  (void)Ready;
  CurrentInput = std::string_view(reinterpret_cast<const char*>(Data), Size);
  Overflows = 0;
  Clipboard().Clear();

  auto Form = std::make_unique<TForm>(nullptr);
  TField* Fields[2] = {new TField(Form.get()), new TField(Form.get())};
  bool LetGo[2] = {true, true};
  for (int I = 0; I < 2; ++I) {
    TField* Field = Fields[I];
    Field->SetParent(Form.get());
    Field->SetMask(I == 0 ? "-99" : "-999");
    // As the window does: every change reads the value.
    Field->OnChange = [Field](TObject*) { (void)Field->Suji(); };
    Field->OnExitQuery = [&LetGo, I](TObject*, bool& CanClose) { CanClose = LetGo[I]; };
  }
  Form->Show();

  Reader In{CurrentInput};
  while (In.More()) {
    const int Focused = Fields[1]->Focused() ? 1 : 0;
    TField& Field = *Fields[Focused];
    NativeEdit Native(Field);
    const std::uint8_t Op = In.Byte();
    switch (Op % 8) {
    case 0: Native.Type(static_cast<char>(In.Byte())); break;
    case 1: { // a held-down key at full repeat speed
      const int Count = In.Byte();
      const char Key = kTyped[In.Byte() % (sizeof kTyped - 1)];
      for (int I = 0; I < Count; ++I) Native.Type(Key);
      break;
    }
    case 2: {
      const std::uint8_t Key = In.Byte();
      Native.KeyDown(kEditKeys[Key % std::size(kEditKeys)],
                     Key & 0x80 ? TShiftState{ssShift} : TShiftState{});
      break;
    }
    case 3: { // a paste of any text, or of an empty clipboard
      const std::uint8_t Length = In.Byte();
      if (Length == 255)
        Clipboard().Clear();
      else
        Clipboard().SetAsText(In.Text(Length));
      Op & 0x80 ? Native.Type(22) : Native.Send(WM_PASTE);
      break;
    }
    case 4: {
      TField& Other = *Fields[1 - Focused];
      // As on Windows, a field that keeps the focus takes it from the other field first, which
      // is then asked too; two fields that both refuse would ask each other without end.
      LetGo[Focused] = (Op & 0x80) == 0;
      LetGo[1 - Focused] = true;
      if (Field.Focused()) {
        Leave(Field, Other);
      } else {
        Application->Guarded(&Other, [&] { Other.SetFocus(); });
      }
      break;
    }
    case 5: { // a picture of the input's characters, or one long run of a character
      TVaIEdit& Target = *Fields[(Op >> 7) & 1];
      const std::uint8_t Length = In.Byte();
      const std::string Mask =
          Op & 0x40 ? std::string(Length * 2u, static_cast<char>(In.Byte())) : In.Text(Length % 24);
      Application->Guarded(&Target, [&] { Target.SetMask(Mask); });
      break;
    }
    case 6: Fields[(Op >> 7) & 1]->SetCastMode(Op & 0x40 ? cmTrunc : cmRound); break;
    case 7: {
      const std::uint8_t Start = In.Byte();
      Field.SetSelStart(Start % 8);
      Field.SetSelLength(static_cast<int>(In.Byte() % 8) - 4);
      break;
    }
    }
  }
  return 0;
}
