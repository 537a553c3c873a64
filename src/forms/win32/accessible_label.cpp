/*
 * Gives a window's client area an accessible name of its own by wrapping the system's standard
 * object. NamedClientObject gets the needed functions from TOleAcc, has the system make its
 * object, and hands it to a TNamedAccessible, which answers the name for the window itself and
 * forwards the other IDispatch and IAccessible calls. Lifetime rests on reference counts: the
 * wrapper owns one reference to the inner object and gives it up when its own last reference goes.
 * Each failure on the way ends in 0, the answer for no object.
 */
#include "forms/win32/accessible_label.h"

#include <oleacc.h>

namespace forms::win32 {

namespace {

// Spelled out: the IID_IAccessible of MinGW's import libraries is refused under Wine.
const IID kIAccessible = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
const IID kIDispatch = {
    0x00020400, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID kIUnknown = {
    0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Loaded on the first question from assistive technology, so that a start-up without any pays
// nothing for it.
struct TOleAcc {
  // decltype takes only the types from the headers; the functions are reached through these
  // pointers, so the program needs no import of either DLL.
  decltype(&CreateStdAccessibleObject) CreateStd = nullptr;
  decltype(&LresultFromObject) FromObject = nullptr;
  decltype(&SysAllocString) AllocString = nullptr;

  static const TOleAcc& Get() {
    // A local static is set up once, even if two threads ask together. The modules are not freed,
    // which keeps the pointers valid, and a failed load is remembered too, not tried again.
    static const TOleAcc Loaded = [] {
      TOleAcc Api;
      HMODULE OleAcc = LoadLibraryW(L"oleacc.dll");
      HMODULE OleAut = LoadLibraryW(L"oleaut32.dll");
      // Leaves all three pointers null, so Usable says no.
      if (!OleAcc || !OleAut) return Api;
      Api.CreateStd = reinterpret_cast<decltype(CreateStd)>(
          reinterpret_cast<void*>(GetProcAddress(OleAcc, "CreateStdAccessibleObject")));
      Api.FromObject = reinterpret_cast<decltype(FromObject)>(
          reinterpret_cast<void*>(GetProcAddress(OleAcc, "LresultFromObject")));
      Api.AllocString = reinterpret_cast<decltype(AllocString)>(
          reinterpret_cast<void*>(GetProcAddress(OleAut, "SysAllocString")));
      return Api;
    }();
    return Loaded;
  }
  // All three are required, because get_accName and NamedClientObject call them without testing
  // each one.
  bool Usable() const { return CreateStd && FromObject && AllocString; }
};

// A child id in any other variant type counts as not the window itself and goes to the system's
// object.
bool IsSelf(const VARIANT& Child) { return Child.vt == VT_I4 && Child.lVal == CHILDID_SELF; }

// The system's object with another name; everything else is the system's.
class TNamedAccessible final : public IAccessible {
public:
  // Takes over the caller's reference to Inner: there is no AddRef here, and the destructor
  // releases it.
  TNamedAccessible(IAccessible* Inner, std::wstring Name) : FInner(Inner), FName(std::move(Name)) {}
  TNamedAccessible(const TNamedAccessible&) = delete;
  TNamedAccessible& operator=(const TNamedAccessible&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Iid, void** Object) override {
    if (!Object) return E_POINTER;
    // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all three.
    // Any other interface is refused instead of being asked of FInner, whose pointer would lead
    // past this wrapper and its name.
    if (IsEqualIID(Iid, kIUnknown) || IsEqualIID(Iid, kIDispatch) ||
        IsEqualIID(Iid, kIAccessible)) {
      *Object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *Object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&FRefs)); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because FRefs is gone after the delete.
    const LONG Refs = InterlockedDecrement(&FRefs);
    if (Refs == 0) delete this;
    return ULONG(Refs);
  }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* Count) override {
    return FInner->GetTypeInfoCount(Count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT Index, LCID Locale, ITypeInfo** Info) override {
    return FInner->GetTypeInfo(Index, Locale, Info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID Iid, LPOLESTR* Names, UINT Count, LCID Locale,
                                          DISPID* Ids) override {
    return FInner->GetIDsOfNames(Iid, Names, Count, Locale, Ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID Id, REFIID Iid, LCID Locale, WORD Flags,
                                   DISPPARAMS* Params, VARIANT* Result, EXCEPINFO* Exception,
                                   UINT* ArgError) override {
    return FInner->Invoke(Id, Iid, Locale, Flags, Params, Result, Exception, ArgError);
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT Child, BSTR* Name) override {
    // Elements inside the window keep the names the system gives them.
    if (!IsSelf(Child)) return FInner->get_accName(Child, Name);
    if (!Name) return E_INVALIDARG;
    *Name = TOleAcc::Get().AllocString(FName.c_str());
    // Each call allocates a new string, which the caller owns and must free. The source pointer is
    // never null, so a null result means that memory ran out.
    return *Name ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** Parent) override {
    return FInner->get_accParent(Parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* Count) override {
    return FInner->get_accChildCount(Count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT Child, IDispatch** Object) override {
    return FInner->get_accChild(Child, Object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT Child, BSTR* Value) override {
    return FInner->get_accValue(Child, Value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT Child, BSTR* Text) override {
    return FInner->get_accDescription(Child, Text);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT Child, VARIANT* Role) override {
    return FInner->get_accRole(Child, Role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT Child, VARIANT* State) override {
    return FInner->get_accState(Child, State);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT Child, BSTR* Help) override {
    return FInner->get_accHelp(Child, Help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* File, VARIANT Child, LONG* Topic) override {
    return FInner->get_accHelpTopic(File, Child, Topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT Child, BSTR* Shortcut) override {
    return FInner->get_accKeyboardShortcut(Child, Shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* Child) override {
    return FInner->get_accFocus(Child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* Children) override {
    return FInner->get_accSelection(Children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT Child, BSTR* Action) override {
    return FInner->get_accDefaultAction(Child, Action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG Flags, VARIANT Child) override {
    return FInner->accSelect(Flags, Child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* Left, LONG* Top, LONG* Width, LONG* Height,
                                        VARIANT Child) override {
    return FInner->accLocation(Left, Top, Width, Height, Child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG Direction, VARIANT Start, VARIANT* End) override {
    return FInner->accNavigate(Direction, Start, End);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG X, LONG Y, VARIANT* Child) override {
    return FInner->accHitTest(X, Y, Child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT Child) override {
    return FInner->accDoDefaultAction(Child);
  }
  // Goes to the system's object and leaves FName alone, so get_accName still returns the name
  // given at construction.
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT Child, BSTR Name) override {
    return FInner->put_accName(Child, Name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT Child, BSTR Value) override {
    return FInner->put_accValue(Child, Value);
  }

private:
  // Private, so that only Release can end the object; it cannot live on the stack or be deleted
  // from outside.
  ~TNamedAccessible() { FInner->Release(); }

  // Starts at one, the creator's reference, which NamedClientObject gives up with Release.
  LONG FRefs = 1;
  IAccessible* FInner;
  std::wstring FName;
};

} // namespace

LRESULT NamedClientObject(HWND Window, WPARAM WParam, LPARAM ObjectId, const std::wstring& Name) {
  // The id is a 32-bit number in a parameter that may be 64 bits wide. Cutting it to LONG makes
  // 0x00000000FFFFFFFC and 0xFFFFFFFFFFFFFFFC both -4, which is OBJID_CLIENT, however the sender
  // widened it.
  if (static_cast<LONG>(ObjectId) != OBJID_CLIENT) return 0;
  const TOleAcc& Api = TOleAcc::Get();
  // Must come before any wrapper is made, since the calls below go through these pointers.
  if (!Api.Usable()) return 0;
  IAccessible* Inner = nullptr;
  if (FAILED(Api.CreateStd(Window, OBJID_CLIENT, kIAccessible, reinterpret_cast<void**>(&Inner))))
    return 0;
  // From here the wrapper owns Inner, so no path below releases it directly.
  auto* Named = new TNamedAccessible(Inner, Name);
  const LRESULT Result = Api.FromObject(kIAccessible, WParam, Named);
  // Only after FromObject, which takes the references it needs itself. If it failed, this was the
  // last reference, and the wrapper and Inner go now.
  Named->Release();
  // A failure comes back as a negative HRESULT, which must not be returned as though it stood for
  // an object.
  return Result < 0 ? 0 : Result;
}

} // namespace forms::win32
