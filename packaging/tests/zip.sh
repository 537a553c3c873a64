#!/usr/bin/env bash
# The Windows zip: the program, its README and its licence in one folder. The texts as Windows
# reads them (UTF-8 with a byte order mark, CRLF line ends); the program with this version, a
# copyright line, the UAC request and DPI awareness of its manifest, an icon of every size
# Windows asks for, a header that names the oldest Windows it runs on, no DLL that Windows lacks
# and the stack protector.
#   zip.sh ZIP VERSION
source "$(dirname "$0")/harness.sh"
zip=$1 version=$2

dir=clockshift-$version-win64
exe=$dir/clockshift.exe
listing=$(python3 -c 'import sys, zipfile; print(" ".join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))' "$zip")
same "zip contents" "$listing" "$dir/LICENSE.txt $dir/README.txt $exe"

# windows_text MEMBER PHRASE...: a UTF-8 text with BOM, CRLF line ends only, holding each PHRASE.
windows_text() {
  python3 - "$zip" "$@" <<'PY'
import sys, zipfile
data = zipfile.ZipFile(sys.argv[1]).read(sys.argv[2])
if not data.startswith(b"\xef\xbb\xbf"):
    sys.exit("no UTF-8 byte order mark")
if data.count(b"\n") != data.count(b"\r\n") or data.count(b"\r") != data.count(b"\r\n"):
    sys.exit("line ends other than CRLF")
text = data[3:].decode("utf-8")
for phrase in sys.argv[3:]:
    if phrase not in text:
        sys.exit("no " + repr(phrase))
PY
}
check "README.txt: what it does, how to start it, UAC, a refusal, in both languages" \
  windows_text "$dir/README.txt" "clockshift $version for Windows" "clockshift.exe をダブルクリック" \
  "Double-click clockshift.exe" "ユーザー アカウント制御" "User Account Control" \
  "管理者として実行" "Run as administrator" "時刻を変更できませんでした。" "(エラー 1314)" \
  "Windows 10（バージョン 1607 以降）" "Windows 10 (version 1607 or later)"
check "LICENSE.txt: ours and the notices of the libraries linked in" \
  windows_text "$dir/LICENSE.txt" "MIT License" "Copyright (c) 2026 The clockshift developers" \
  "mingw-w64-libraries/winpthreads" "mingw-w64-crt" "GCC RUNTIME LIBRARY EXCEPTION" "libstdc++"

resource() { python3 packaging/tests/pe_resources.py "$zip" "$exe" "$@"; }
# The version resource holds its strings in UTF-16LE.
same "clockshift.exe: FileVersion" "$(resource version FileVersion)" "$version"
same "clockshift.exe: ProductVersion" "$(resource version ProductVersion)" "$version"
same "clockshift.exe: LegalCopyright is the licence's line" "$(resource version LegalCopyright)" \
  "$(grep -m1 '^Copyright ' LICENSE)"
same "clockshift.exe: subsystem version (Windows 10)" "$(resource subsystem)" "10.0"
manifest=$(resource manifest)
for part in 'requestedExecutionLevel level="highestAvailable" uiAccess="false"' \
  '>PerMonitorV2<' '>true/pm<' 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"'; do
  check "clockshift.exe manifest: $part" grep -qF "$part" <<<"$manifest"
done
# The 16-colour window icon (the only 32 px image), then 32-bit images of every other size.
same "clockshift.exe icon images" "$(resource icons | tr '\n' ' ')" \
  "32x32 4 16x16 32 20x20 32 24x24 32 40x40 32 48x48 32 64x64 32 256x256 32 "

# What the program links against: the DLLs of Windows itself only (libssp, libstdc++ and
# winpthreads are linked in), libssp's stack protector among them.
python3 -c 'import sys, zipfile; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))' \
  "$zip" "$exe" >"$work/clockshift.exe"
imports=$(objdump -p "$work/clockshift.exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort -f)
check "clockshift.exe imports from KERNEL32.dll (the import table is read)" \
  grep -qix KERNEL32.dll <<<"$imports"
same "clockshift.exe imports only DLLs of Windows" "$(grep -vixE \
  '(advapi32|comctl32|comdlg32|gdi32|imm32|kernel32|msvcrt|ole32|oleaut32|shell32|user32|uxtheme)\.dll' \
  <<<"$imports" | paste -sd' ' || true)" ""
check "clockshift.exe has the stack protector" grep -qaF '*** stack smashing detected ***' "$work/clockshift.exe"
