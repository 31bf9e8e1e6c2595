#!/usr/bin/env bash
# Runs a command inside a private D-Bus session with its own unlocked gnome-keyring,
# so the credential tests talk to a real secret service and never to the user's own.
# Usage: scripts/with-keyring.sh COMMAND [ARGS...]
set -euo pipefail
if [ -z "${QM_IN_KEYRING:-}" ]; then
  export QM_IN_KEYRING=1
  exec dbus-run-session -- bash "$0" "$@"
fi
runtime="$(mktemp -d)"
export XDG_RUNTIME_DIR="$runtime"
export HOME_BEFORE="$HOME"
export XDG_DATA_HOME="$runtime/data"
mkdir -p "$XDG_DATA_HOME"
# The daemon prints the variables it wants set; with --unlock it reads the password from stdin.
eval "$(printf 'quillmere-test\n' | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null | sed 's/^/export /')" || true
# The daemon answers before its default collection is ready; wait (at most 10 s) until a
# secret can be stored and read back, so the first test does not race its creation.
for _ in $(seq 1 100); do
  if printf 'ready' | secret-tool store --label=probe quillmere-probe ready 2>/dev/null &&
     [ "$(secret-tool lookup quillmere-probe ready 2>/dev/null)" = "ready" ]; then
    secret-tool clear quillmere-probe ready 2>/dev/null || true
    break
  fi
  sleep 0.1
done
status=0
"$@" || status=$?
# Stop only the daemon started for this run (its environment holds our private runtime folder).
for pid in $(pgrep -x gnome-keyring-d 2>/dev/null || true); do
  if tr '\0' '\n' < "/proc/$pid/environ" 2>/dev/null | grep -qx "XDG_RUNTIME_DIR=$runtime"; then
    kill "$pid" 2>/dev/null || true
  fi
done
rm -rf "$runtime"
exit $status
