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
export XDG_DATA_HOME="$runtime/data"
mkdir -p "$XDG_DATA_HOME"
# The daemon prints the variables it wants set; with --unlock it reads the password from stdin.
eval "$(printf 'quillmere-test\n' | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null | sed 's/^/export /')" || true
# The daemon may return before it owns its bus name, and a call to the name before then would
# let D-Bus start a second, locked daemon. Wait (at most 10 s each) until ours owns the name,
# then until its login collection exists, then until a secret can be stored and read back.
has_owner() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'
}
has_login() {
  dbus-send --session --print-reply --dest=org.freedesktop.secrets \
    /org/freedesktop/secrets/collection/login org.freedesktop.DBus.Properties.Get \
    string:org.freedesktop.Secret.Collection string:Locked 2>/dev/null | grep -q 'boolean false'
}
can_store() {
  printf 'ready' | secret-tool store --label=probe quillmere-probe ready 2>/dev/null &&
    [ "$(secret-tool lookup quillmere-probe ready 2>/dev/null)" = "ready" ] &&
    secret-tool clear quillmere-probe ready 2>/dev/null
}
for check in has_owner has_login can_store; do
  ready=0
  for _ in $(seq 1 100); do
    if "$check"; then ready=1; break; fi
    sleep 0.1
  done
  [ "$ready" = 1 ] || echo "with-keyring: the keyring is not ready ($check)" >&2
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
