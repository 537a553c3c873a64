# Builds the fuzz targets and runs each briefly, so that CI stays within its time; scripts/fuzz
# runs them for longer.
set -euo pipefail
exec "$(dirname "$0")/../fuzz" "${CLOCKSHIFT_FUZZ_SMOKE_SECONDS:-5}"
