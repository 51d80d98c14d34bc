#!/usr/bin/env bash
# A long unattended run of the game in the sanitizer build (AddressSanitizer, UBSan, leak checks):
# the playthrough's route played in laps, each a whole start and end of the program, for the
# given number of seconds (10 minutes by default). It fails on any sanitizer report, a lap that
# does not reach the finish, or live memory that grows after the first lap.
#   tools/sh/soak.sh [seconds]
set -euo pipefail
VANTOR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
seconds="${1:-600}"
case "$seconds" in
    ''|*[!0-9]*) echo "soak.sh: the run time must be a whole number of seconds, not '$seconds'" >&2; exit 2 ;;
esac
export VANTOR_SOAK_SECONDS="$seconds"
# One lap takes about a minute under the sanitizers; the last one starts before the time is up.
exec "$VANTOR_ROOT/test.sh" --sanitize -R '^Playthrough\.SoakTheRouteInLaps$' --timeout $((seconds * 2 + 900)) -V
