#!/usr/bin/env bash
# Times the README's test command (scripts/test) on a clean clone of this checkout's HEAD: the
# whole run of CLOCKSHIFT_WORKFLOWS (or those named), with the time of each workflow as
# scripts/test reports it (those of CLOCKSHIFT_BESIDE run beside the others, so the times add up
# to more than the whole) and the machine's load (/proc/loadavg) before and after, since a shared
# machine makes them noisy.
#   bench/ci/full_run.sh [--cold] [--keep] [WORKFLOW...]
#   --cold   compile with an empty ccache of its own (a machine that never built the tree);
#            without it the machine's ccache serves (a machine that ran the tests before)
#   --keep   keep the clone (and the cold cache) and print where they are
# A machine that lacks packages installs them within the timed run, in scripts/test, as a fresh
# machine does. The clock never moves: scripts/test and this script run without CAP_SYS_TIME.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
cd "$here"
source scripts/lib/clock_right.sh
source scripts/lib/lanes.sh
drop_clock_right "$0" "$@"

cold=0 keep=0
while [ $# -gt 0 ]; do
  case "$1" in
  --cold) cold=1 ;;
  --keep) keep=1 ;;
  -*) echo "usage: bench/ci/full_run.sh [--cold] [--keep] [WORKFLOW...]" >&2; exit 2 ;;
  *) break ;;
  esac
  shift
done
workflows=("$@")
[ ${#workflows[@]} -gt 0 ] || workflows=("${CLOCKSHIFT_WORKFLOWS[@]}")

work=$(mktemp -d /tmp/clockshift-full-run.XXXXXX)
# Open to other users like any checkout: some end-to-end tests run the program as another user.
chmod 755 "$work"
finish() { [ "$keep" = 1 ] && echo "kept: $work" || rm -rf "$work"; }
trap finish EXIT
if [ "$cold" = 1 ]; then
  export CCACHE_DIR=$work/ccache
fi

now() { date +%s.%N; }
load() { cut -d' ' -f1-3 /proc/loadavg; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", b - a }'; }

start=$(now)
git clone -q --no-local "$here" "$work/clockshift"
cd "$work/clockshift"
echo "clockshift $(git rev-parse --short HEAD), $(nproc) cores, ccache $([ "$cold" = 1 ] && echo cold || echo warm)"
before=$(load) status=0
scripts/test "${workflows[@]}" >"$work/test.log" 2>&1 || status=1
sed -n '/^== scripts\/test: each/,$p' "$work/test.log"
printf 'total %s s with the clone; load %s -> %s\n' "$(seconds "$start" "$(now)")" "$before" "$(load)"
[ "$status" = 0 ] || { tail -n 40 "$work/test.log" >&2; echo "kept: $work/test.log" >&2; keep=1; }
exit $status
