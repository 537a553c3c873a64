#!/usr/bin/env bash
# clockshift.exe is one file that runs on a bare Windows: it may import system DLLs only (a
# MinGW run-time DLL such as libwinpthread-1.dll or libstdc++-6.dll would be missing there, and
# could be planted beside the program).
# Usage: exe_imports.sh OBJDUMP CLOCKSHIFT_EXE
set -euo pipefail
objdump=$1
exe=$2
allowed='^(KERNEL32|USER32|GDI32|SHELL32|IMM32|COMCTL32|ADVAPI32|msvcrt)\.dll$'
imports=$("$objdump" -p "$exe" | awk '/DLL Name:/ {print $3}')
[ -n "$imports" ] || { echo "exe_imports: no import table in $exe" >&2; exit 1; }
bad=$(grep -viE "$allowed" <<<"$imports" || true)
if [ -n "$bad" ]; then
  echo "exe_imports: $exe imports non-system DLLs:" $bad >&2
  exit 1
fi
echo "exe_imports: $(stat -c %s "$exe") bytes, imports:" $imports
